/*
 * Builds the form shared by modifiers and modifier groups, and runs the two pages that edit one
 * modifier. The stored modifier's page turns the form row into an event, asks for the access PIN
 * and then waits for the machine's answer, while the pending page only hands the texts to a
 * callback. The machine's states also bring the mirror item, which is read when the page opens and
 * again after that item is saved elsewhere. Group and mirror live beside the form, so changes to
 * them are announced separately.
 */
#include "display/inventory/modifiers/modifier_editor_controller.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "display/inventory/modifiers/modifier_group_editor_controller.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "domain/catalogue/add_edit_modifier_group_bloc.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_machine.h"

namespace {

QString modifierText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// Carries a text that is already localized, so localize ignores the localizations it is given.
class ModifierFieldProblem : public FieldInputValidationException {
 public:
  explicit ModifierFieldProblem(QString text)
      : FieldInputValidationException(std::nullopt), text_(std::move(text)) {}
  QString localize(const AppLocalizations&) const override { return text_; }

 private:
  QString text_;
};

// Adapts a function that returns a problem text to the validator interface, which reports by
// throwing. An empty text means the value passes, and a missing value is checked as an empty one.
class ModifierFieldRule : public FieldInputValidator {
 public:
  explicit ModifierFieldRule(std::function<QString(const QString&)> problem) : problem_(std::move(problem)) {}
  void validate(const Value& value) const override {
    const QString found = problem_(value.value_or(QString()));
    if (!found.isEmpty()) throw ModifierFieldProblem(found);
  }

 private:
  std::function<QString(const QString&)> problem_;
};

// Drops everything but digits, signs and points included, so "-1.5" becomes "15" and a count can
// never be typed negative or fractional.
QString countDigits(const QString& typed) {
  QString kept;
  for (const QChar c : typed) {
    if (c.isDigit()) kept += c;
  }
  return kept;
}

// Digits with at most one decimal point: what else is typed is not taken.
QString priceDigits(const QString& typed) {
  QString kept;
  bool point = false;
  for (const QChar c : typed) {
    if (c.isDigit()) {
      kept += c;
    } else if (c == QLatin1Char('.') && !point) {
      // Only the first point is kept: "1.2.3" becomes "1.23".
      point = true;
      kept += c;
    }
  }
  return kept;
}

// A missing, empty or unreadable row gives none, which the editor treats as a modifier not stored
// yet or as no group chosen.
std::optional<SModifier> modifierOf(const std::optional<Json>& row) {
  if (!row || !row->is_object() || row->empty()) return std::nullopt;
  try {
    return SModifier::fromJson(*row);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The shortest decimal text that keeps one digit after the point: 2.0, 1.5.
QString priceText(double price) {
  // Two decimals are written first and then trimmed: "2.00" loses one zero and stops at "2.0",
  // "1.50" becomes "1.5", and "1.25" stays.
  QString text = QString::number(DecimalExtension::correct(price), 'f', 2);
  while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0"))) text.chop(1);
  return text;
}

bool endsAModifierWrite(AddUpdateModifierStatus status) {
  return status == AddUpdateModifierStatus::success || status == AddUpdateModifierStatus::failed;
}

}  // namespace

// Without a machine there is nothing to wait for and the result is null, so callers test it before
// writing. Every status other than success and failed counts as still pending.
std::unique_ptr<FormMachine<AddUpdateModifierBloc>> modifierWrites(std::shared_ptr<AddUpdateModifierBloc> machine) {
  if (!machine) return nullptr;
  FormMachine<AddUpdateModifierBloc>::Ends ends;
  ends.pending = [](const AddUpdateModifierState& state) { return !endsAModifierWrite(state.status); };
  ends.stored = [](const AddUpdateModifierState& state) { return state.status == AddUpdateModifierStatus::success; };
  ends.refusal = [](const AddUpdateModifierState& state) { return RowWriteOutcome::refused(state.message); };
  return std::make_unique<FormMachine<AddUpdateModifierBloc>>(std::move(machine), std::move(ends));
}

ModifierRowTexts modifierRowTexts(const Json& row) {
  // A missing or null-read field becomes empty text, so the counts can be sent empty; only the
  // price is turned into a number.
  const auto text = [&row](const char* key) { return json::optText(row, key).value_or(QString()).trimmed(); };
  return {text("name"), text("mincount"), text("maxcount"), AddEditModifierGroupBloc::typedPrice(text("price"))};
}

std::vector<FormFieldSpec> modifierFormFields(const ModifierFieldsOptions& options,
                                              std::shared_ptr<FormModel* const> shown) {
  std::vector<FormFieldSpec> specs;
  FormFieldSpec name;
  name.key = QStringLiteral("name");
  name.labelKey = options.nameLabelKey;
  name.validator = std::make_shared<ModifierFieldRule>([](const QString& text) {
    return text.trimmed().isEmpty() ? modifierText(u"reportsContentPleaseEnterName") : QString();
  });
  if (options.capitalize) name.shape = &ModifierGroupEditorController::capitalizedWords;
  specs.push_back(name);
  FormFieldSpec least;
  least.key = QStringLiteral("mincount");
  least.labelKey = QStringLiteral("reportsContentMin");
  least.shape = countDigits;
  // The maximum is looked up at each check, not captured, so the current text is compared. While
  // `shown` is null or not filled in yet the maximum reads as empty, and a filled minimum is then
  // reported as an invalid number; the minimum has to be checked again once the form is complete.
  least.validator = std::make_shared<ModifierFieldRule>([shown](const QString& text) {
    const QString most = shown && *shown ? (*shown)->field(QStringLiteral("maxcount"))->text() : QString();
    return ModifierGroupEditorController::countProblem(text, most);
  });
  specs.push_back(least);
  FormFieldSpec most;
  most.key = QStringLiteral("maxcount");
  most.labelKey = QStringLiteral("reportsContentMax");
  most.shape = countDigits;
  most.validator = std::make_shared<ModifierFieldRule>([](const QString& text) {
    bool number = false;
    text.trimmed().toDouble(&number);
    // An empty maximum passes here. If the minimum is filled, the minimum's own rule refuses the
    // pair.
    return !text.trimmed().isEmpty() && !number ? modifierText(u"reportsContentPleaseEnterInvalidNumber")
                                                : QString();
  });
  specs.push_back(most);
  FormFieldSpec price;
  price.key = QStringLiteral("price");
  price.labelKey = QStringLiteral("reportsContentPrice");
  if (options.moneyPrice) {
    price.kind = FormField::Kind::Money;
  } else {
    price.shape = priceDigits;
  }
  specs.push_back(price);
  return specs;
}

std::unique_ptr<FormModel> modifierFormModel(const ModifierFieldsOptions& options) {
  // The fields are needed to make the form, yet the minimum's rule needs the form. The shared cell
  // breaks that circle: it starts null and is filled once the form exists. Moving the unique_ptr
  // later does not move the form, so the pointer in the cell stays right for as long as the form
  // lives.
  auto shown = std::make_shared<FormModel*>(nullptr);
  auto form = std::make_unique<FormModel>(modifierFormFields(options, shown));
  *shown = form.get();
  return form;
}

namespace {

// Opens the form on `opening` and follows what is typed: `typed` runs after
// each change that leaves text in its field, and the minimum is checked
// again with the maximum.
void openModifierForm(QObject* owner, FormModel* form, const Json& opening, const std::function<void()>& typed) {
  form->load(opening);
  // The minimum depends on the maximum, so it is checked once more when both have been loaded.
  form->field(QStringLiteral("mincount"))->recheck();
  for (FormField* field : form->fields()) {
    const QString key = field->key();
    QObject::connect(field, &FormField::changed, owner, [form, key, typed] {
      FormField* f = form->field(key);
      if (f && !f->text().isEmpty()) typed();
      if (key == QLatin1String("maxcount")) form->field(QStringLiteral("mincount"))->recheck();
    });
  }
}

}  // namespace

// --- the stored modifier's editor ---

std::vector<FormFieldSpec> ModifierEditorController::fields() {
  // With no form to look into, the minimum's rule in these specs sees an empty maximum. A working
  // form comes from modifierFormModel instead.
  return modifierFormFields(ModifierFieldsOptions{}, nullptr);
}

// The order matters: the form is loaded before the editor takes it over, the editor exists before
// any subscription can reach it, and the first mirror read comes last.
ModifierEditorController::ModifierEditorController(Services services, AddUpdateModifierRouteArgs args,
                                                   QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  modifier_ = modifierOf(args.modifier);
  group_ = modifierOf(std::optional<Json>(args.modifierGroup));
  std::unique_ptr<FormModel> form = modifierFormModel(ModifierFieldsOptions{});

  Json opening = Json::object();
  if (modifier_) {
    // The stored price is read raised by the venue's increase; the form
    // edits the base price, so an unchanged save keeps it.
    const double factor = services_.priceFactor;
    opening["name"] = json::utf8(modifier_->name);
    opening["mincount"] = json::utf8(modifier_->mincount);
    opening["maxcount"] = json::utf8(modifier_->maxcount);
    // With a factor of 1.2, a price read as 12 is divided back to 10. A factor of 1 skips the
    // division.
    opening["price"] = json::utf8(priceText(factor != 1 ? modifier_->price / factor : modifier_->price));
    opening["id"] = json::utf8(modifier_->id);
  }
  openModifierForm(this, form.get(), opening, [] {});
  // The event is built from the row when Save is pressed, together with the group chosen at that
  // moment; whether a modifier was opened decides between the edit and the add right.
  form->setSaver([this](Json row) {
    return send(saveEvent(row), modifier_ ? RightFlag::edit : RightFlag::add, AddUpdateModifierStatus::success);
  });
  // modifier_ is read without a test here, which relies on `deletable` below being set only when
  // there is a stored modifier. The group sent is the one now selected, and its id is empty when
  // there is none.
  form->setRemover([this](QString) {
    return send(DeleteModifiersEvent{modifier_->id, modifier_->modifier_id, selectedGroupId(), modifier_->dtedit},
                RightFlag::remove, AddUpdateModifierStatus::success);
  });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("reportsContentAddModifier");
  options.editTitleKey = QStringLiteral("reportsContentEditModifier");
  options.deletable = modifier_.has_value();
  options.dialogs = services_.dialogs;
  // The chosen group is not a form field, so the form alone would not notice that it changed.
  options.otherChanges = [this] { return groupPicked_; };
  options.deleteQuestion = [](std::function<void()> confirmed) -> std::shared_ptr<KitOverlayDialog> {
    return confirmDeleteDialog(modifierText(u"inventoryWordModifier"), std::move(confirmed));
  };
  Navigator* navigator = services_.navigator;
  options.close = [navigator] {
    if (navigator) navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));

  if (services_.groups) {
    // The list is read once at the start for what is already loaded, and the subscription then
    // keeps it current.
    groups_ = services_.groups->modifiers();
    groupsSubscription_ = services_.groups->onState([this](const ModifierGroupListState&) {
      groups_ = services_.groups->modifiers();
      emit groupsChanged();
    });
  }
  if (services_.itemEditor) {
    itemSubscription_ = services_.itemEditor->onState([this](const AddUpdateItemState& state) {
      // Only a save of the very item shown as the mirror causes another read; saves of other items
      // are ignored.
      if (state.status == AddUpdateItemStatus::saved && mirror_ && state.itemId == mirror_->id &&
          services_.machine)
        loadMirror();
    });
  }
  if (services_.machine) {
    writes_ = modifierWrites(services_.machine);
    linkFormWaits(*writes_, *editor_);
    // Subscribed before loadMirror, so the loaded state that ends Loading cannot be missed.
    subscription_ =
        services_.machine->onState([this](const AddUpdateModifierState& state) { follow(state); });
    loadMirror();
  } else {
    // Nothing will be read without a machine, so the page must not wait in Loading.
    status_ = Status::Ready;
  }
}

ModifierEditorController::~ModifierEditorController() {
  *alive_ = false;
  // The callbacks capture this page while the machine and the blocs can outlive it, so each
  // subscription ends here. The cleared flag covers a send that is still suspended.
  subscription_.cancel();
  groupsSubscription_.cancel();
  itemSubscription_.cancel();
}

// Loading is set before the request because follow accepts a loaded state only while the page is
// Loading. An empty modifier_id is sent as no id, and the machine's answer still brings the page
// to Ready.
void ModifierEditorController::loadMirror() {
  setStatus(Status::Loading);
  std::optional<QString> itemId;
  if (modifier_ && !modifier_->modifier_id.isEmpty()) itemId = modifier_->modifier_id;
  services_.machine->add(LoadModifierDataEvenet{itemId});
}

QStringList ModifierEditorController::groupNames() const {
  QStringList names;
  for (const SModifier& g : groups_) names << g.name;
  return names;
}

// Matched by id, since group_ is a copy and may differ from the listed row. The result is -1 when
// no group is chosen or the list does not hold it, for instance before the list has loaded.
int ModifierEditorController::groupIndex() const {
  if (!group_) return -1;
  for (size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].id == group_->id) return static_cast<int>(i);
  }
  return -1;
}

QString ModifierEditorController::mirrorPrice() const {
  if (!mirror_) return {};
  // The item's price is divided by the same factor as the modifier's, so the two can be compared
  // on the page.
  const double factor = services_.priceFactor;
  const double base = mirror_->price;
  return DecimalExtension::correctWithMark(factor != 1 ? base / factor : base);
}

void ModifierEditorController::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  emit statusChanged();
}

void ModifierEditorController::follow(const AddUpdateModifierState& state) {
  // The machine is shared, so a loaded state that this page is not waiting for is left alone.
  if (state.status != AddUpdateModifierStatus::loaded || status_ != Status::Loading) return;
  const bool had = mirror_.has_value();
  mirror_ = state.item;
  // Announced even when a mirror replaces a mirror, as its name or price may have changed; going
  // from none to none stays silent.
  if (had || mirror_) emit mirrorChanged();
  setStatus(Status::Ready);
}

void ModifierEditorController::pickGroup(int index) {
  if (index < 0 || index >= static_cast<int>(groups_.size())) return;
  // The group is copied, so the choice survives a later refresh of groups_. Picking counts as a
  // change from then on, even if the same group is picked again, and the editor is told because
  // the form did not change.
  group_ = groups_[static_cast<size_t>(index)];
  groupPicked_ = true;
  emit groupsChanged();
  emit editor_->changed();
}

void ModifierEditorController::openMirror() {
  if (!mirror_ || !services_.openItem) return;
  services_.openItem(*mirror_);
}

AddUpdateModifiersEvent ModifierEditorController::saveEvent(const Json& row) const {
  const ModifierRowTexts typed = modifierRowTexts(row);
  // A modifier without a group is sent with group id "0". An update also carries the stored id,
  // modifier_id and dtedit as they were read when the page opened.
  const QString groupId = group_ ? group_->id : QStringLiteral("0");
  if (modifier_) {
    return UpdateModifiersEvent{typed.name, typed.minCount, typed.maxCount, typed.price, groupId, modifier_->id,
                                modifier_->modifier_id, modifier_->dtedit};
  }
  return AddModifiersEvent{typed.name, typed.minCount, typed.maxCount, typed.price, groupId};
}

QCoro::Task<RowWriteOutcome> ModifierEditorController::send(AddUpdateModifiersEvent event, RightFlag flag,
                                                            AddUpdateModifierStatus done) {
  // The page can be destroyed while the PIN dialog is open. The flag and the port are therefore
  // held by the coroutine itself, and no member is touched after the wait until the flag is
  // tested. A page that is gone gets a refusal with no text, since nobody is there to read it.
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  AccessPinOptions options;
  options.flag = flag;
  const bool allowed =
      pin && co_await pin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sModifier}, options);
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  // A missing PIN port counts as not allowed, and a missing machine ends with the same message.
  if (!allowed || !writes_) co_return RowWriteOutcome::refused(modifierText(u"inventoryModifierNotAllowed"));
  co_return co_await writes_->write(std::move(event), done, Json::object());
}

// --- the page of a modifier not stored yet ---

PendingModifierController::PendingModifierController(Services services, AddNewModifiersIntoRouteArgs args,
                                                     QObject* parent)
    : QObject(parent) {
  std::unique_ptr<FormModel> form =
      modifierFormModel(ModifierFieldsOptions{QStringLiteral("visibleFieldsSettingsName"), false, false});
  Json opening = Json::object();
  if (args.newSItem && args.newSItem->is_object()) {
    // Only these four keys are taken over, so anything else in the entry never reaches the form.
    for (const char* key : {"name", "mincount", "maxcount", "price"})
      opening[key] = json::utf8(json::text(*args.newSItem, key));
  }
  openModifierForm(this, form.get(), opening, [] {});
  // The presence of newSItem alone selects the edit callback; an entry that is not an object still
  // counts as editing but opens empty fields.
  const bool editing = args.newSItem.has_value();
  const std::function<void(const Json&)> done = editing ? args.onEditNew : args.onAddNew;
  // The callback is captured by value and the page is not captured at all. The entry is handed
  // over before the row is reported as stored, so the receiver has it before the editor acts on
  // the outcome. The price stays text here and is not converted.
  form->setSaver([done](Json row) -> QCoro::Task<RowWriteOutcome> {
    Json entry = Json::object();
    for (const char* key : {"name", "mincount", "maxcount", "price"})
      entry[key] = json::utf8(json::optText(row, key).value_or(QString()));
    if (done) done(entry);
    co_return RowWriteOutcome::storedAs(std::move(row));
  });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("reportsContentAddModifier");
  options.deletable = false;
  options.dialogs = std::move(services.dialogs);
  Navigator* navigator = services.navigator;
  options.close = [navigator] {
    if (navigator) navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
}

PendingModifierController::~PendingModifierController() = default;
