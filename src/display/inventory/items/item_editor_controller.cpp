#include "display/inventory/items/item_editor_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/async/next_emission.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/widgets/carousel_pictures.h"
#include "display/inventory/widgets/inventory_widgets.h"
#include "display/inventory/items/item_editor_fields.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/scanner_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/kiosk_text_themes.h"
#include "ui_kit/dialogs/color_edit_dialog.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_machine.h"

namespace {

bool endsAWrite(AddUpdateItemStatus status) {
  return status == AddUpdateItemStatus::saved || status == AddUpdateItemStatus::failed ||
         status == AddUpdateItemStatus::deleted;
}

// Hands the event to the machine and waits for the state that ends it, at
// most the forms' wait: a back office that does not answer in time, or a
// machine that closes first, ends in failure.
QCoro::Task<AddUpdateItemState> settled(const FormMachine<AddUpdateItemBloc>& writes, AddUpdateItemEvent event) {
  AddUpdateItemState end = co_await writes.sendOr(std::move(event), [](QString message) {
    AddUpdateItemState unanswered;
    unanswered.status = AddUpdateItemStatus::failed;
    unanswered.message = std::move(message);
    return unanswered;
  });
  if (!endsAWrite(end.status)) {
    end.status = AddUpdateItemStatus::failed;
    end.message = AppLocalizations::instance().text(u"unknownError");
  }
  co_return end;
}

// Passes when the signed-in employee holds the flag, else after the access
// PIN of an employee whose "s_items" holds that same flag.
QCoro::Task<bool> allowed(std::shared_ptr<AccessPinPort> accessPin, RightFlag flag) {
  if (ApplicationRights::sItems.grants(flag)) co_return true;
  if (!accessPin) co_return false;
  AccessPinOptions options;
  options.askPassowrd = true;
  options.flag = flag;
  const RightRefs rights{&ApplicationRights::sItems};
  co_return co_await accessPin->showAccessToFeatureDialog(rights, std::move(options));
}

RowWriteOutcome outcomeOf(const AddUpdateItemState& state) {
  if (state.status == AddUpdateItemStatus::failed) {
    return RowWriteOutcome::refused(state.message, state.stockError.isEmpty() ? QString() : QStringLiteral("stock_quantity"));
  }
  return RowWriteOutcome::storedAs(Json::object());
}

}  // namespace

struct ItemEditorController::Held {
  Services services;
  // The machine's saves and deletes, each waited for at most the forms' wait.
  std::unique_ptr<FormMachine<AddUpdateItemBloc>> writes;
  AddItemRouteArgs args;
  std::optional<SItem> item;
  bool stored = false;
  ModifierGroupEntries groups;  // as the page shows them
  bool groupsChanged = false;
  CarouselPictures pictures;
  bool picturesChanged = false;

  static QCoro::Task<RowWriteOutcome> save(std::shared_ptr<Held> held, AddUpdateItemEvent event, bool creating) {
    const bool mayGo = co_await allowed(held->services.accessPin, creating ? RightFlag::add : RightFlag::edit);
    if (!mayGo) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"inventoryItemNotAllowed"));
    if (!held->writes) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"unknownError"));
    const AddUpdateItemState end = co_await settled(*held->writes, std::move(event));
    if (end.status == AddUpdateItemStatus::saved) {
      held->stored = true;
      if (held->services.snack) {
        held->services.snack(
            AppLocalizations::instance().text(creating ? u"inventoryItemAdded" : u"inventoryItemUpdated"), kAddedMs);
      }
    }
    co_return outcomeOf(end);
  }

  static QCoro::Task<RowWriteOutcome> refuse(QString text) { co_return RowWriteOutcome::refused(std::move(text)); }

  static QCoro::Task<RowWriteOutcome> remove(std::shared_ptr<Held> held, QString itemId) {
    const bool mayGo = co_await allowed(held->services.accessPin, RightFlag::remove);
    if (!mayGo) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"inventoryItemNotAllowed"));
    if (!held->writes) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"unknownError"));
    DeleteItemEvent event;
    event.itemId = itemId;
    const AddUpdateItemState end = co_await settled(*held->writes, std::move(event));
    if (end.status == AddUpdateItemStatus::deleted) {
      held->stored = true;
      if (held->services.snack) held->services.snack(AppLocalizations::instance().text(u"inventoryItemDeleted"), kDeletedMs);
      Json gone = Json::object();
      gone["id"] = json::utf8(itemId);
      co_return RowWriteOutcome::storedAs(std::move(gone));
    }
    co_return outcomeOf(end);
  }
};

ItemEditorController::ItemEditorController(Services services, AddItemRouteArgs args, QObject* parent)
    : QObject(parent), held_(std::make_shared<Held>()) {
  held_->services = std::move(services);
  held_->args = std::move(args);
  if (held_->args.item && held_->args.item->is_object()) {
    try {
      held_->item = SItem::fromJson(*held_->args.item);
    } catch (const std::exception&) {
      held_->item.reset();
    }
  }
  const std::shared_ptr<AddUpdateItemBloc> machine = held_->services.machine;
  if (!machine) return;
  FormMachine<AddUpdateItemBloc>::Ends ends;
  ends.pending = [](const AddUpdateItemState& state) { return !endsAWrite(state.status); };
  ends.stored = [](const AddUpdateItemState& state) {
    return state.status == AddUpdateItemStatus::saved || state.status == AddUpdateItemStatus::deleted;
  };
  held_->writes = std::make_unique<FormMachine<AddUpdateItemBloc>>(machine, std::move(ends));
  subscription_ = machine->onState([this](const AddUpdateItemState& state) { follow(state); });
  if (held_->services.itemsList && held_->services.itemsList->units().empty()) {
    held_->services.itemsList->add(ItemMeasurementLoadEvent{});
  }
  AddItemDefaultDataLoadEvent load;
  load.item = held_->item;
  machine->add(std::move(load));
}

ItemEditorController::~ItemEditorController() {
  *alive_ = false;
  subscription_.cancel();
  if (held_->services.machine) held_->services.machine->add(ItemsScreenDisposeEvent{});
}

void ItemEditorController::follow(const AddUpdateItemState& state) {
  const bool loaded = state.status == AddUpdateItemStatus::addLoaded || state.status == AddUpdateItemStatus::updateLoaded;
  if (loaded && !editor_) {
    held_->groups = state.modifiers;
    showGroups();
    if (held_->item) {
      held_->pictures.load(state.images, held_->item->id);
      emit picturesChanged();
    }
    build(state);
  }
  // A group saved in its editor shows as it now is; the link stays the one loaded.
  if (state.status == AddUpdateItemStatus::modifierGroupAdded && state.modifierGroup) {
    for (ModifierGroupEntry& group : held_->groups) {
      if (!group || group->id != state.modifierGroup->id) continue;
      SModifier fresh = *state.modifierGroup;
      fresh.modifier_id = group->modifier_id;
      group = std::make_shared<const SModifier>(std::move(fresh));
    }
    showGroups();
  }
  if (state.status == AddUpdateItemStatus::failed && !editor_) {
    status_ = Status::Failed;
    emit statusChanged();
  }
  if (state.status == AddUpdateItemStatus::failed && editor_ && !state.itemId.isEmpty()) adoptStored(state);
}

void ItemEditorController::adoptStored(const AddUpdateItemState& state) {
  held_->stored = true;
  const std::optional<SItem>& reloaded = held_->services.machine->loadedItem();
  if (reloaded && reloaded->id == state.itemId) {
    // From now on the page edits the stored item: a second save updates it
    // and compares with the links it now has, so nothing is filed twice.
    held_->item = reloaded;
    held_->groups = state.modifiers;
    held_->groupsChanged = false;
    showGroups();
  }
  held_->pictures.showSaved(state.shownImages);
  emit picturesChanged();
}

void ItemEditorController::build(const AddUpdateItemState& state) {
  const std::vector<SUnitMeasurement> units =
      held_->services.itemsList ? held_->services.itemsList->units() : std::vector<SUnitMeasurement>{};
  const bool fixedCategory = !held_->item && held_->args.categoryId.has_value();
  std::vector<FormFieldSpec> specs = ItemEditorForm::fields(state, units, fixedCategory);
  if (held_->services.priceFactor != 1) {
    for (FormFieldSpec& s : specs) {
      if (s.key == QLatin1String("price")) s.labelKey = QStringLiteral("reportsContentCashPrice");
    }
  }
  auto form = std::make_unique<FormModel>(std::move(specs));
  form->load(ItemEditorForm::openingRow(held_->item, state, held_->args.categoryId, units));
  const std::shared_ptr<Held> held = held_;
  FormModel* shown = form.get();
  form->setSaver([held, shown](Json) -> QCoro::Task<RowWriteOutcome> {
    const AddUpdateItemState& now = held->services.machine->state();
    ItemFormFields fields = ItemEditorForm::formFields(*shown, now, held->services.newId);
    // A copy of a loaded group (the picker's, a fresh read's) is still its
    // loaded link: the save keeps that link instead of linking it anew.
    fields.modifiers.clear();
    for (const ModifierGroupEntry& group : held->groups) {
      ModifierGroupEntry kept = group;
      for (const ModifierGroupEntry& loaded : now.modifiers) {
        if (group && loaded && !loaded->modifier_id.isEmpty() && loaded->id == group->id &&
            loaded->modifier_id == group->modifier_id) {
          kept = loaded;
        }
      }
      fields.modifiers.push_back(kept);
    }
    fields.images = held->pictures.images;
    fields.mainImageIndex = held->pictures.mainIndex;
    if (!held->item) {
      // Stored by an earlier save whose row could not be read back: a
      // create now would file the item twice.
      if (held->stored) return Held::refuse(AppLocalizations::instance().text(u"formsAnsweredLate"));
      CreateNewItemEvent event;
      event.fields = std::move(fields);
      return Held::save(held, std::move(event), true);
    }
    UpdateItemEvent event;
    event.itemId = held->item->id;
    event.stopListId = now.stockData ? std::optional<QString>(now.stockData->id) : held->item->s_stop_list_id;
    event.idout = held->item->idout;
    event.isgroup = held->item->isgroup;
    event.initialImageNames = held->pictures.storedNames;
    event.fields = std::move(fields);
    return Held::save(held, std::move(event), false);
  });
  form->setRemover([held](QString id) { return Held::remove(held, std::move(id)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("reportsContentAddItem");
  options.editTitleKey = QStringLiteral("reportsContentEditItem");
  options.deleteQuestionKey = QStringLiteral("inventoryConfirmDeleteItem");
  options.deletable = held_->item.has_value();
  options.dialogs = held_->services.dialogs;
  options.otherChanges = [held] { return held->groupsChanged || held->picturesChanged; };
  options.close = [held] {
    Navigator* navigator = held->services.navigator;
    if (!navigator) return;
    if (held->stored) {
      navigator->popWithResult(QVariant(true));
    } else {
      navigator->pop();
    }
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  if (held_->writes) linkFormWaits(*held_->writes, *editor_);
  connect(editor_->form(), &FormModel::changed, this, &ItemEditorController::formChanged);
  if (FormField* colour = editor_->form()->field(QStringLiteral("color_button")))
    connect(colour, &FormField::actionAsked, this, &ItemEditorController::chooseColour);
  if (FormField* barcode = editor_->form()->field(QStringLiteral("mainShtrih")))
    connect(barcode, &FormField::actionAsked, this, &ItemEditorController::scanBarcode);
  if (FormField* shown = editor_->form()->field(QStringLiteral("i_useInMenu")))
    connect(shown, &FormField::changed, this, &ItemEditorController::useInMenuChanged);
  openPrice_ = editor_->form()->field(QLatin1String(ItemEditorForm::kOpenPrice))->checked();
  formChanged();
  status_ = Status::Ready;
  emit statusChanged();
}

bool ItemEditorController::useInMenu() const {
  const FormField* shown = editor_ ? editor_->form()->field(QStringLiteral("i_useInMenu")) : nullptr;
  return shown && shown->checked();
}

void ItemEditorController::toggleUseInMenu() {
  if (FormField* shown = editor_ ? editor_->form()->field(QStringLiteral("i_useInMenu")) : nullptr)
    shown->setChecked(!shown->checked());
}

void ItemEditorController::chooseColour() {
  FormField* colour = editor_ ? editor_->form()->field(QStringLiteral("color_button")) : nullptr;
  KitDialogHost* host = held_->services.dialogs ? held_->services.dialogs() : nullptr;
  if (!colour || !host) return;
  const QString stored = colour->text().trimmed();
  std::optional<QColor> start;
  if (!stored.isEmpty() && stored != QLatin1String("null")) start = QColor::fromRgba(HexColor(stored).argb);
  QPointer<FormField> field(colour);
  host->raise(std::make_shared<ColorEditDialog>(AppLocalizations::instance().text(u"orderOrderScreenStopListButtonColor"),
                                                start, [field](QString text) {
                                                  if (field) field->setText(text);
                                                }));
}

void ItemEditorController::scanBarcode() {
  Navigator* navigator = held_->services.navigator;
  if (!navigator || !editor_) return;
  QPointer<FormField> barcode(editor_->form()->field(QStringLiteral("mainShtrih")));
  SimpleBarcodeScannerRouteArgs args;
  args.onScan = [navigator, barcode](const QStringList& codes) {
    if (codes.isEmpty()) return;
    navigator->pop();
    // A page rebuilt meanwhile has a form of its own: the code goes nowhere.
    if (barcode && !codes.first().isEmpty()) barcode->setText(codes.first());
  };
  navigator->push(std::move(args));
}

void ItemEditorController::formChanged() {
  if (!editor_) return;
  FormModel* form = editor_->form();
  FormField* open = form->field(QLatin1String(ItemEditorForm::kOpenPrice));
  FormField* price = form->field(QStringLiteral("price"));
  if (!open || !price) return;
  if (open->checked() != openPrice_) {
    openPrice_ = open->checked();
    // Off again: the price starts from 0, never from what it was before.
    if (!openPrice_) price->setText(ItemEditorForm::priceAfterOpenPriceOff());
  }
  price->setVisible(!openPrice_);
  const QString card =
      openPrice_ ? QString() : InventoryWidgetRules::cardPriceText(price->text(), held_->services.priceFactor);
  if (card == cardPrice_) return;
  cardPrice_ = card;
  emit priceChanged();
}

void ItemEditorController::fewerLabels() {
  if (labelCopies_ <= 1) return;
  --labelCopies_;
  emit labelsChanged();
}

void ItemEditorController::moreLabels() {
  ++labelCopies_;
  emit labelsChanged();
}

void ItemEditorController::printLabels() {
  spawnGuarded([this] { return printLabelsNow(); }, lcDisplayInventory(), QStringLiteral("AddItemScreen"),
               QStringLiteral("printLabels"));
}

QCoro::Task<> ItemEditorController::printLabelsNow() {
  const auto print = held_->services.printLabels;
  if (!editor_ || !print || printing_) co_return;
  const FormModel& form = *editor_->form();
  const QString name = form.field(QStringLiteral("name"))->text().trimmed();
  const QString price = openPrice_ ? AppLocalizations::instance().text(u"reportsContentOpenPrice")
                                   : form.field(QStringLiteral("price"))->text().trimmed();
  const QString barcode = form.field(QStringLiteral("mainShtrih"))->text().trimmed();
  const int copies = labelCopies_;
  const std::shared_ptr<bool> alive = alive_;
  printing_ = true;
  emit labelsChanged();
  co_await print(name, price, barcode, copies);
  if (!*alive) co_return;
  printing_ = false;
  emit labelsChanged();
}

int ItemEditorController::groupCount() const { return static_cast<int>(held_->groups.size()); }

const ModifierGroupEntries& ItemEditorController::modifierGroups() const { return held_->groups; }

bool ItemEditorController::hasChanges() const {
  return held_->groupsChanged || held_->picturesChanged || (editor_ && editor_->form()->dirty());
}

void ItemEditorController::showGroups() {
  groupRows_.updateRecords(LinkedModifierGroups::rows(held_->groups));
  emit groupsChanged();
}

void ItemEditorController::toggleModifiers() {
  modifiersExpanded_ = !modifiersExpanded_;
  emit groupsChanged();
}

void ItemEditorController::addGroups() {
  Navigator* navigator = held_->services.navigator;
  if (!navigator) return;
  QPointer<ItemEditorController> self(this);
  navigator->push(LinkedModifierGroups::pickerArgs(held_->groups, [self](ModifierGroupEntries picked) {
    if (self) self->setModifierGroups(std::move(picked));
  }));
}

void ItemEditorController::setModifierGroups(ModifierGroupEntries groups) {
  held_->groups = std::move(groups);
  held_->groupsChanged = true;
  showGroups();
}

void ItemEditorController::removeGroup(int index) {
  if (!LinkedModifierGroups::remove(held_->groups, index)) return;
  held_->groupsChanged = true;
  showGroups();
  if (held_->services.snack) {
    held_->services.snack(AppLocalizations::instance().text(u"reportsContentModifierDeletedSuccessfully"), kAddedMs);
  }
}

void ItemEditorController::moveGroup(int from, int to) {
  if (!LinkedModifierGroups::move(held_->groups, from, to)) return;
  held_->groupsChanged = true;
  showGroups();
}

void ItemEditorController::openGroup(int index) {
  spawnGuarded([this, index] { return openGroupNow(index); }, lcDisplayInventory(), QStringLiteral("AddItemScreen"),
               QStringLiteral("openGroup"));
}

QCoro::Task<> ItemEditorController::openGroupNow(int index) {
  Navigator* navigator = held_->services.navigator;
  std::optional<AddEditModifierGroupRouteArgs> args = LinkedModifierGroups::editorArgs(held_->groups, index);
  if (!navigator || !args) co_return;
  const QString groupId = held_->groups[static_cast<size_t>(index)]->id;
  const std::shared_ptr<AddUpdateItemBloc> machine = held_->services.machine;
  const std::shared_ptr<bool> alive = alive_;
  co_await navigator->openForResult(PageRouteInfo(routeTo(std::move(*args))));
  // The group may have been saved there: the list shows it as stored now.
  if (*alive && machine && !machine->isClosed()) {
    ModifierGroupUpdated updated;
    updated.groupId = groupId;
    machine->add(std::move(updated));
  }
}

QStringList ItemEditorController::images() const {
  return held_->pictures.addresses();
}

int ItemEditorController::mainImageIndex() const { return held_->pictures.mainIndex; }

const std::vector<CataloguePicture>& ItemEditorController::imageEntries() const { return held_->pictures.images; }

QString ItemEditorController::pictureRefusal() const { return held_->pictures.refusal; }

void ItemEditorController::pickPicture(const QUrl& file) {
  if (held_->pictures.pick(file, held_->services.encoder.get(), kMaxPictureMb)) {
    held_->picturesChanged = true;
  } else {
    qCInfo(lcDisplayInventory).noquote() << "item picture refused:" << file.fileName();
  }
  emit picturesChanged();
}

void ItemEditorController::removePicture(int index) {
  if (!held_->pictures.remove(index)) return;
  held_->picturesChanged = true;
  emit picturesChanged();
}

void ItemEditorController::chooseMainPicture(int index) {
  if (!held_->pictures.chooseMain(index)) return;
  held_->picturesChanged = true;
  emit picturesChanged();
}
