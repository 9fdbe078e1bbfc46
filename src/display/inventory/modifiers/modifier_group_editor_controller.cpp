#include "display/inventory/modifiers/modifier_group_editor_controller.h"

#include "domain/catalogue/modifier_list_bloc.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/widgets/inventory_widgets.h"
#include "display/inventory/modifiers/modifier_editor_controller.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString groupText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// A check of the group form whose message is the one the rule gives.
class GroupFieldProblem : public FieldInputValidationException {
 public:
  explicit GroupFieldProblem(QString text)
      : FieldInputValidationException(std::nullopt), text_(std::move(text)) {}
  QString localize(const AppLocalizations&) const override { return text_; }

 private:
  QString text_;
};

class GroupFieldRule : public FieldInputValidator {
 public:
  explicit GroupFieldRule(std::function<QString(const QString&)> problem) : problem_(std::move(problem)) {}
  void validate(const Value& value) const override {
    const QString found = problem_(value.value_or(QString()));
    if (!found.isEmpty()) throw GroupFieldProblem(found);
  }

 private:
  std::function<QString(const QString&)> problem_;
};

std::optional<double> countNumber(const QString& text) {
  bool number = false;
  const double value = text.trimmed().toDouble(&number);
  if (!number) return std::nullopt;
  return value;
}

QString digitsOnly(const QString& typed) {
  QString kept;
  for (const QChar c : typed) {
    if (c.isDigit()) kept += c;
  }
  return kept;
}

bool sameIds(const std::vector<SItem>& a, const std::vector<SItem>& b) {
  if (a.size() != b.size()) return false;
  return std::all_of(a.begin(), a.end(), [&](const SItem& row) {
    return std::any_of(b.begin(), b.end(), [&](const SItem& other) { return other.id == row.id; });
  });
}

std::vector<GroupLinkRow> linkRows(const std::vector<SItem>& rows) {
  std::vector<GroupLinkRow> shown;
  shown.reserve(rows.size());
  for (const SItem& row : rows)
    shown.push_back(GroupLinkRow{row.id, row.name, row.picture.value_or(QString())});
  return shown;
}

bool endsASave(AddEditModifierGroupStatus status) {
  return status == AddEditModifierGroupStatus::saved || status == AddEditModifierGroupStatus::failed;
}

// Hands the event to the machine and waits for the state that ends it.
QCoro::Task<AddEditModifierGroupState> settledSave(const FormMachine<AddEditModifierGroupBloc>& writes, AddEditModifiersGroupEvent event) {
  AddEditModifierGroupState end = co_await writes.sendOr(std::move(event), [](QString message) {
    AddEditModifierGroupState unanswered;
    unanswered.status = AddEditModifierGroupStatus::failed;
    unanswered.message = std::move(message);
    return unanswered;
  });
  if (!endsASave(end.status)) {
    // The machine closed without an answer.
    end.status = AddEditModifierGroupStatus::failed;
    end.message = groupText(u"unknownError");
  }
  co_return end;
}

std::optional<SModifier> groupOf(const std::optional<Json>& row) {
  if (!row || !row->is_object()) return std::nullopt;
  try {
    return SModifier::fromJson(*row);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

QString ModifierGroupEditorController::countProblem(const QString& minCount, const QString& maxCount) {
  if (minCount.trimmed().isEmpty()) return {};
  const std::optional<double> least = countNumber(minCount);
  const std::optional<double> most = countNumber(maxCount);
  if (!least || !most) return groupText(u"reportsContentPleaseEnterInvalidNumber");
  // A most of 0 sets no bound.
  if (*most != 0 && *least > *most) return groupText(u"reportsContentMinValueMustBeLessThanMax");
  return {};
}

QString ModifierGroupEditorController::capitalizedWords(const QString& text) {
  QString shaped = text;
  bool wordStart = true;
  for (QChar& c : shaped) {
    if (c == QLatin1Char(' ')) {
      wordStart = true;
      continue;
    }
    if (wordStart) c = c.toUpper();
    wordStart = false;
  }
  return shaped;
}

ModifierGroupEditorController::ModifierGroupEditorController(Services services,
                                                             AddEditModifierGroupRouteArgs args,
                                                             QObject* parent)
    : QObject(parent), services_(std::move(services)), showLinks_(args.showAddToItem) {
  group_ = groupOf(args.modifier);
  const std::optional<SModifier> copied = group_ ? std::nullopt : groupOf(args.copiedModifier);

  auto shown = std::make_shared<FormModel*>(nullptr);
  std::vector<FormFieldSpec> specs;
  FormFieldSpec name;
  name.key = QStringLiteral("name");
  name.labelKey = QStringLiteral("reportsContentGroupName");
  name.validator = std::make_shared<GroupFieldRule>([](const QString& text) {
    return text.trimmed().isEmpty() ? groupText(u"reportsContentPleaseEnterName") : QString();
  });
  name.shape = &ModifierGroupEditorController::capitalizedWords;
  specs.push_back(name);
  FormFieldSpec least;
  least.key = QStringLiteral("mincount");
  least.labelKey = QStringLiteral("reportsContentMin");
  least.shape = digitsOnly;
  least.validator = std::make_shared<GroupFieldRule>([shown](const QString& text) {
    const QString most = *shown ? (*shown)->field(QStringLiteral("maxcount"))->text() : QString();
    return countProblem(text, most);
  });
  specs.push_back(least);
  FormFieldSpec most;
  most.key = QStringLiteral("maxcount");
  most.labelKey = QStringLiteral("reportsContentMax");
  most.shape = digitsOnly;
  most.validator = std::make_shared<GroupFieldRule>([](const QString& text) {
    return !text.trimmed().isEmpty() && !countNumber(text)
               ? groupText(u"reportsContentPleaseEnterInvalidNumber")
               : QString();
  });
  specs.push_back(most);
  FormFieldSpec price;
  price.key = QStringLiteral("price");
  price.kind = FormField::Kind::Money;
  price.labelKey = QStringLiteral("reportsContentPrice");
  specs.push_back(price);
  form_ = std::make_unique<FormModel>(std::move(specs));
  *shown = form_.get();

  Json opening = Json::object();
  if (const std::optional<SModifier>& from = group_ ? group_ : copied) {
    const double factor = services_.priceFactor;
    opening["name"] = json::utf8(from->name);
    opening["mincount"] = json::utf8(from->mincount);
    opening["maxcount"] = json::utf8(from->maxcount);
    opening["price"] =
        json::utf8(DecimalExtension::correctDecimal(storedModifierPrice(from->price, factor)));
  }
  if (group_) opening["id"] = json::utf8(group_->id);
  form_->load(opening);
  // The min count was checked before the max count was there.
  form_->field(QStringLiteral("mincount"))->recheck();
  typed_ = copied.has_value();
  wasChanged_ = typed_;
  for (FormField* field : form_->fields()) {
    const QString key = field->key();
    connect(field, &FormField::changed, this, [this, key] { fieldEdited(key); });
  }
  updateCardPrice();

  const std::shared_ptr<AddEditModifierGroupBloc> machine = services_.machine;
  form_->setSaver([this](Json) { return send(); });
  modifierWrites_ = modifierWrites(services_.modifierEditor);
  if (machine) {
    FormMachine<AddEditModifierGroupBloc>::Ends ends;
    ends.pending = [](const AddEditModifierGroupState& state) { return !endsASave(state.status); };
    ends.stored = [](const AddEditModifierGroupState& state) { return state.status == AddEditModifierGroupStatus::saved; };
    writes_ = std::make_unique<FormMachine<AddEditModifierGroupBloc>>(machine, std::move(ends));
    tellLateAnswers(*writes_, form_.get());
    subscription_ = machine->onState([this](const AddEditModifierGroupState& state) { follow(state); });
  }
  if (services_.itemEditor) {
    const std::shared_ptr<AddEditModifierGroupBloc> held = machine;
    itemSubscription_ = services_.itemEditor->onState([held](const AddUpdateItemState& state) {
      if (held && state.status == AddUpdateItemStatus::saved && !state.itemId.isEmpty()) {
        held->add(SItemEditedModifierGroupEvent{state.itemId, false});
      }
    });
  }
  if (group_ && machine) {
    setStatus(Status::Loading);
    machine->add(EdifierModifierFormDataLoadEvent{group_->id, true});
  }
}

ModifierGroupEditorController::~ModifierGroupEditorController() {
  *alive_ = false;
  subscription_.cancel();
  itemSubscription_.cancel();
}

QString ModifierGroupEditorController::title() const {
  if (group_) return groupText(u"reportsContentEdit") + QLatin1Char(' ') + group_->name;
  return groupText(u"reportsContentAddModifierGroup");
}

bool ModifierGroupEditorController::changed() const {
  return typed_ || !sameIds(categories_, openedCategories_) || !sameIds(items_, openedItems_);
}

void ModifierGroupEditorController::noteChanged() {
  const bool now = changed();
  if (now == wasChanged_) return;
  wasChanged_ = now;
  emit changedChanged();
}

void ModifierGroupEditorController::fieldEdited(const QString& key) {
  FormField* field = form_->field(key);
  if (field && !field->text().isEmpty()) typed_ = true;
  // The min count is checked against the max count, so it follows it.
  if (key == QLatin1String("maxcount")) {
    FormField* least = form_->field(QStringLiteral("mincount"));
    if (least) least->recheck();
  }
  if (key == QLatin1String("price")) updateCardPrice();
  noteChanged();
}

void ModifierGroupEditorController::updateCardPrice() {
  const QString card =
      InventoryWidgetRules::cardPriceText(form_->field(QStringLiteral("price"))->text(), services_.priceFactor);
  if (card == cardPrice_) return;
  cardPrice_ = card;
  emit priceChanged();
}

QString ModifierGroupEditorController::shownPrice(double price) const {
  return DecimalExtension::correctWithMark(price);
}

void ModifierGroupEditorController::setStatus(Status status) {
  if (status == status_) return;
  status_ = status;
  emit statusChanged();
}

void ModifierGroupEditorController::setError(const QString& text) {
  if (text == error_) return;
  error_ = text;
  emit errorChanged();
}

void ModifierGroupEditorController::follow(const AddEditModifierGroupState& state) {
  switch (state.status) {
    case AddEditModifierGroupStatus::loaded: {
      storedModifiers_ = state.modifiers;
      showModifiers();
      const bool first = status_ == Status::Loading;
      setCategories(state.categories);
      setItems(state.items);
      if (first) {
        openedCategories_ = categories_;
        openedItems_ = items_;
        noteChanged();
      }
      setStatus(Status::Ready);
      return;
    }
    case AddEditModifierGroupStatus::itemEdited: {
      if (!state.editedRow) return;
      std::vector<SItem> rows = state.editedIsCategory ? categories_ : items_;
      const auto at =
          std::find_if(rows.begin(), rows.end(), [&](const SItem& r) { return r.id == state.editedRow->id; });
      if (at == rows.end()) return;
      *at = *state.editedRow;
      if (state.editedIsCategory) {
        setCategories(std::move(rows));
      } else {
        setItems(std::move(rows));
      }
      return;
    }
    case AddEditModifierGroupStatus::deleting:
      setStatus(Status::Deleting);
      return;
    case AddEditModifierGroupStatus::failed:
      if (state.failedStep == AddEditModifierGroupStep::load) {
        setError(state.message);
        setStatus(Status::Ready);
      }
      return;
    default:
      if (status_ == Status::Deleting) setStatus(Status::Ready);
      return;
  }
}

void ModifierGroupEditorController::showModifiers() {
  std::vector<GroupModifierRow> rows;
  for (const SModifier& m : storedModifiers_) {
    // Read raised by the price increase: shown as stored, as its editor shows it.
    rows.push_back(GroupModifierRow{m.id, m.name, m.mincount, m.maxcount,
                                    shownPrice(storedModifierPrice(m.price, services_.priceFactor))});
  }
  modifierRows_.updateRecords(std::move(rows));
}

void ModifierGroupEditorController::showPending() {
  std::vector<GroupModifierRow> rows;
  for (const NewSModifiersModel& m : pending_) {
    rows.push_back(GroupModifierRow{QString(), m.name, m.minCount, m.maxCount,
                                    shownPrice(AddEditModifierGroupBloc::typedPrice(m.price))});
  }
  pendingRows_.updateRecords(std::move(rows));
}

void ModifierGroupEditorController::setCategories(std::vector<SItem> rows) {
  categories_ = std::move(rows);
  categoryRows_.updateRecords(linkRows(categories_));
  noteChanged();
}

void ModifierGroupEditorController::setItems(std::vector<SItem> rows) {
  items_ = std::move(rows);
  itemRows_.updateRecords(linkRows(items_));
  noteChanged();
}

void ModifierGroupEditorController::toggleModifiers() {
  modifiersShown_ = !modifiersShown_;
  emit modifiersChanged();
}

void ModifierGroupEditorController::addModifier() {
  if (group_) {
    if (services_.links.openModifier) services_.links.openModifier(*group_, std::nullopt);
    return;
  }
  if (!services_.links.editPending) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.editPending(std::nullopt, [this, alive](NewSModifiersModel added) {
    if (!*alive) return;
    pending_.push_back(std::move(added));
    typed_ = true;
    showPending();
    noteChanged();
  });
}

void ModifierGroupEditorController::openModifier(int row) {
  if (!group_ || row < 0 || row >= static_cast<int>(storedModifiers_.size())) return;
  if (services_.links.openModifier)
    services_.links.openModifier(*group_, storedModifiers_[static_cast<size_t>(row)]);
}

void ModifierGroupEditorController::deleteModifier(int row) {
  if (!group_ || row < 0 || row >= static_cast<int>(storedModifiers_.size()) || status_ == Status::Saving) return;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return;
  const SModifier modifier = storedModifiers_[static_cast<size_t>(row)];
  const std::shared_ptr<bool> alive = alive_;
  host->raise(confirmDeleteDialog(groupText(u"inventoryWordModifier"), [this, alive, modifier] {
    if (!*alive) return;
    spawnGuarded([this, modifier] { return deleteModifierNow(modifier); }, lcDisplayInventory(),
                 QStringLiteral("AddEditModifierGroupScreen"), QStringLiteral("deleteModifier"));
  }));
}

QCoro::Task<bool> ModifierGroupEditorController::deleteModifierNow(SModifier modifier) {
  if (!group_ || status_ == Status::Saving) co_return false;
  const std::shared_ptr<bool> alive = alive_;
  const Services s = services_;
  const QString groupId = group_->id;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool allowed = s.accessPin && co_await s.accessPin->showAccessToFeatureDialog(
                                          RightRefs{&ApplicationRights::sModifier}, options);
  if (!*alive) co_return false;
  if (!allowed || !s.modifierEditor) {
    setError(groupText(u"inventoryModifierNotAllowed"));
    co_return false;
  }
  setError(QString());
  setStatus(Status::Saving);
  const AddUpdateModifierState end = co_await settledModifierWrite(
      *modifierWrites_, DeleteModifiersEvent{modifier.id, modifier.modifier_id, groupId});
  if (!*alive) co_return false;
  setStatus(Status::Ready);
  if (end.status != AddUpdateModifierStatus::success) {
    setError(end.message.isEmpty() ? groupText(u"unknownError") : end.message);
    co_return false;
  }
  co_return true;
}

void ModifierGroupEditorController::editPending(int row) {
  if (row < 0 || row >= static_cast<int>(pending_.size()) || !services_.links.editPending) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.editPending(pending_[static_cast<size_t>(row)],
                              [this, alive, row](NewSModifiersModel edited) {
                                if (!*alive || row >= static_cast<int>(pending_.size())) return;
                                pending_[static_cast<size_t>(row)] = std::move(edited);
                                showPending();
                              });
}

void ModifierGroupEditorController::removePending(int row) {
  if (row < 0 || row >= static_cast<int>(pending_.size())) return;
  pending_.erase(pending_.begin() + row);
  typed_ = true;
  showPending();
  noteChanged();
}

void ModifierGroupEditorController::addCategory() {
  if (!services_.links.pickCategories) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.pickCategories(categories_, [this, alive](std::vector<SItem> picked) {
    if (*alive) setCategories(std::move(picked));
  });
}

void ModifierGroupEditorController::addItem() {
  if (!services_.links.pickItems) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.pickItems(items_, [this, alive](std::vector<SItem> picked) {
    if (*alive) setItems(std::move(picked));
  });
}

void ModifierGroupEditorController::removeCategory(int row) {
  if (row < 0 || row >= static_cast<int>(categories_.size())) return;
  const QString id = categories_[static_cast<size_t>(row)].id;
  std::vector<SItem> rows = categories_;
  std::erase_if(rows, [&](const SItem& r) { return r.id == id; });
  setCategories(std::move(rows));
}

void ModifierGroupEditorController::removeItem(int row) {
  if (row < 0 || row >= static_cast<int>(items_.size())) return;
  const QString id = items_[static_cast<size_t>(row)].id;
  std::vector<SItem> rows = items_;
  std::erase_if(rows, [&](const SItem& r) { return r.id == id; });
  setItems(std::move(rows));
}

void ModifierGroupEditorController::back() {
  Navigator* navigator = services_.navigator;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  showDiscardDialog(host, changed(), [navigator] {
    if (navigator) navigator->pop();
  });
}

void ModifierGroupEditorController::save() {
  if (status_ == Status::Saving) return;
  spawnGuarded([this] { return saveNow(); }, lcDisplayInventory(),
               QStringLiteral("AddEditModifierGroupScreen"), QStringLiteral("save"));
}

QCoro::Task<bool> ModifierGroupEditorController::saveNow() {
  if (status_ == Status::Saving) co_return false;
  co_return co_await form_->saveNow();
}

AddEditModifiersGroupEvent ModifierGroupEditorController::saveEvent() const {
  const FormModel& f = *form_;
  const QString name = f.field(QStringLiteral("name"))->text().trimmed();
  const QString minCount = f.field(QStringLiteral("mincount"))->text().trimmed();
  const QString maxCount = f.field(QStringLiteral("maxcount"))->text().trimmed();
  const double price = AddEditModifierGroupBloc::typedPrice(f.field(QStringLiteral("price"))->text());
  if (group_) {
    UpdateModifiersGroupEvent update;
    update.groupId = group_->id;
    update.name = name;
    update.minCount = minCount;
    update.maxCount = maxCount;
    update.price = price;
    update.modifiers = storedModifiers_;
    update.categories = categories_;
    update.items = items_;
    update.newModifiers = pending_;
    return update;
  }
  AddModifiersGroupEvent create;
  create.name = name;
  create.minCount = minCount;
  create.maxCount = maxCount;
  create.price = price;
  // Without the linked section a new group is offered nowhere yet.
  if (showLinks_) {
    create.items = items_;
    create.categories = categories_;
  }
  create.newModifiers = pending_;
  create.modifiers = storedModifiers_;
  return create;
}

QCoro::Task<RowWriteOutcome> ModifierGroupEditorController::send() {
  const std::shared_ptr<bool> alive = alive_;
  const Services s = services_;
  AddEditModifiersGroupEvent event = saveEvent();
  // Two live groups of one name cannot be told apart on the order page; a
  // stored group that keeps its name is left as it is.
  const QString name = form_->field(QStringLiteral("name"))->text();
  if (s.machine && (!group_ || !FieldInputValidator::String::Unique::same(name, group_->name))) {
    const QStringList taken = co_await s.machine->otherGroupNames(group_ ? group_->id : QString());
    if (!*alive) co_return RowWriteOutcome::refused(QString());
    if (const std::optional<QString> refusal =
            FieldInputValidator::String::Unique(taken).refusal(name, AppLocalizations::instance()))
      co_return RowWriteOutcome::refused(*refusal, QStringLiteral("name"));
  }
  AccessPinOptions options;
  options.flag = group_ ? RightFlag::edit : RightFlag::add;
  const bool allowed = s.accessPin && co_await s.accessPin->showAccessToFeatureDialog(
                                          RightRefs{&ApplicationRights::sModifier}, options);
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  if (!allowed || !s.machine)
    co_return RowWriteOutcome::refused(groupText(u"inventoryModifierGroupNotAllowed"));
  setStatus(Status::Saving);
  const AddEditModifierGroupState end = co_await settledSave(*writes_, std::move(event));
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  // The form comes back with its edits, whatever the end.
  setStatus(Status::Ready);
  if (end.status != AddEditModifierGroupStatus::saved) {
    co_return RowWriteOutcome::refused(end.message.isEmpty() ? groupText(u"unknownError") : end.message);
  }
  if (s.navigator) s.navigator->pop();
  co_return RowWriteOutcome::storedAs(Json::object());
}
