/*
 * Runs the page of a modifier group: its form, its stored and pending modifiers, and the
 * categories and items linked to it. A stored group is loaded through the machine, whose states
 * arrive in follow and refill the lists; a new group starts empty or from a copy. Edits to the
 * lists stay on the page until Save gathers them with the form row into one event, checks the name
 * and asks for the PIN. Deleting a stored modifier is the exception, as it is written at once
 * through a second machine. Callbacks and coroutines that may return late test a shared flag
 * before touching the page.
 */
#include "display/inventory/modifiers/modifier_group_editor_controller.h"

#include "domain/catalogue/modifier_list_bloc.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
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
#include "ui_kit/forms/form_machine.h"

namespace {

QString groupText(QStringView key) {
  return AppLocalizations::instance().text(key);
}

// Gives none for blank text as well as for text that is not a number, so callers can tell an empty
// count from 0.
std::optional<double> countNumber(const QString& text) {
  bool number = false;
  const double value = text.trimmed().toDouble(&number);
  if (!number) return std::nullopt;
  return value;
}

// Compares ids only: another order, or a new name or picture on the same row, does not count as a
// change.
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

// An unreadable row gives none instead of an error, and the page then opens as for a new group.
std::optional<SModifier> groupOf(const std::optional<Json>& row) {
  if (!row || !row->is_object()) return std::nullopt;
  try {
    return SModifier::fromJson(*row);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// An empty minimum passes whatever the maximum is. Otherwise both must be numbers: 2 with an empty
// maximum is invalid, 3 with 2 is refused, while 2 with 2 and 3 with 0 pass.
QString ModifierGroupEditorController::countProblem(const QString& minCount, const QString& maxCount) {
  if (minCount.trimmed().isEmpty()) return {};
  const std::optional<double> least = countNumber(minCount);
  const std::optional<double> most = countNumber(maxCount);
  if (!least || !most) return groupText(u"reportsContentPleaseEnterInvalidNumber");
  // A most of 0 sets no bound.
  if (*most != 0 && *least > *most) return groupText(u"reportsContentMinValueMustBeLessThanMax");
  return {};
}

// Only a space starts a new word, and the other letters stay as typed: "iced TEA-mix" becomes
// "Iced TEA-mix". The text keeps its length.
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

std::vector<FormFieldSpec> ModifierGroupEditorController::fields() {
  return modifierFormFields(ModifierFieldsOptions{QStringLiteral("reportsContentGroupName"), true, true}, nullptr);
}

ModifierGroupEditorController::ModifierGroupEditorController(Services services,
                                                             AddEditModifierGroupRouteArgs args,
                                                             QObject* parent)
    : QObject(parent), services_(std::move(services)), showLinks_(args.showAddToItem) {
  group_ = groupOf(args.modifier);
  // A group to edit wins over one to copy, so the copy is read only when there is none to edit.
  const std::optional<SModifier> copied = group_ ? std::nullopt : groupOf(args.copiedModifier);
  std::unique_ptr<FormModel> form =
      modifierFormModel(ModifierFieldsOptions{QStringLiteral("reportsContentGroupName"), true, true});

  Json opening = Json::object();
  if (const std::optional<SModifier>& from = group_ ? group_ : copied) {
    const double factor = services_.priceFactor;
    opening["name"] = json::utf8(from->name);
    opening["mincount"] = json::utf8(from->mincount);
    opening["maxcount"] = json::utf8(from->maxcount);
    // The price was read with the increase in it, so the form opens on the stored price and the
    // increase is not saved back into it.
    opening["price"] =
        json::utf8(DecimalExtension::correctDecimal(storedModifierPrice(from->price, factor)));
  }
  // A copy gets no id, so it is saved as a new group.
  if (group_) opening["id"] = json::utf8(group_->id);
  form->load(opening);
  // The min count was checked before the max count was there.
  form->field(QStringLiteral("mincount"))->recheck();
  // A copy counts as changed from the start, so the editor sees unsaved work before anything is
  // typed.
  pendingChanged_ = copied.has_value();
  form->setSaver([this](Json row) { return send(std::move(row)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("reportsContentAddModifierGroup");
  options.deletable = false;
  options.dialogs = services_.dialogs;
  options.otherChanges = [this] { return otherChanges(); };
  Navigator* navigator = services_.navigator;
  options.close = [navigator] {
    if (navigator) navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  // Connected after the load and after editor_ is set, because fieldEdited reads the form through
  // the editor. The opening price therefore triggers nothing, and updateCardPrice is called once
  // by hand below.
  for (FormField* field : editor_->form()->fields()) {
    const QString key = field->key();
    connect(field, &FormField::changed, this, [this, key] { fieldEdited(key); });
  }
  updateCardPrice();

  const std::shared_ptr<AddEditModifierGroupBloc> machine = services_.machine;
  // Single modifiers are deleted through their own machine, apart from the group's saves; this
  // stays null when no such machine was given.
  modifierWrites_ = modifierWrites(services_.modifierEditor);
  if (machine) {
    FormMachine<AddEditModifierGroupBloc>::Ends ends;
    ends.pending = [](const AddEditModifierGroupState& state) { return !endsASave(state.status); };
    ends.stored = [](const AddEditModifierGroupState& state) { return state.status == AddEditModifierGroupStatus::saved; };
    ends.refusal = [](const AddEditModifierGroupState& state) { return RowWriteOutcome::refused(state.message); };
    writes_ = std::make_unique<FormMachine<AddEditModifierGroupBloc>>(machine, std::move(ends));
    linkFormWaits(*writes_, *editor_);
    subscription_ = machine->onState([this](const AddEditModifierGroupState& state) { follow(state); });
  }
  if (services_.itemEditor) {
    // The closure holds the group machine and not the page. The machine answers with an itemEdited
    // state, and follow then replaces the row.
    const std::shared_ptr<AddEditModifierGroupBloc> held = machine;
    itemSubscription_ = services_.itemEditor->onState([held](const AddUpdateItemState& state) {
      if (held && state.status == AddUpdateItemStatus::saved && !state.itemId.isEmpty()) {
        held->add(SItemEditedModifierGroupEvent{state.itemId, false});
      }
    });
  }
  // Only a stored group has something to read. Loading must be set before the request, since
  // follow uses it to recognise the first load, and the subscription above is already in place for
  // the answer.
  if (group_ && machine) {
    setStatus(Status::Loading);
    machine->add(EdifierModifierFormDataLoadEvent{group_->id, true});
  }
}

// Ends the subscriptions that point at this page, and clears the flag that pickers, dialogs and
// suspended coroutines test when they return.
ModifierGroupEditorController::~ModifierGroupEditorController() {
  *alive_ = false;
  subscription_.cancel();
  itemSubscription_.cancel();
}

QString ModifierGroupEditorController::title() const {
  // Shows the name the group was opened with, not the one being typed.
  if (group_) return groupText(u"reportsContentEdit") + QLatin1Char(' ') + group_->name;
  return groupText(u"reportsContentAddModifierGroup");
}

bool ModifierGroupEditorController::otherChanges() const {
  // The opened lists are set by the first load. For a new group they stay empty, so one linked
  // item is already a change, and removing it again undoes that change. pendingChanged_ is never
  // taken back.
  return pendingChanged_ || !sameIds(categories_, openedCategories_) || !sameIds(items_, openedItems_);
}

void ModifierGroupEditorController::fieldEdited(const QString& key) {
  FormModel* form = editor_->form();
  // The min count is checked against the max count, so it follows it.
  if (key == QLatin1String("maxcount")) {
    FormField* least = form->field(QStringLiteral("mincount"));
    if (least) least->recheck();
  }
  if (key == QLatin1String("price")) updateCardPrice();
}

void ModifierGroupEditorController::updateCardPrice() {
  const QString card =
      InventoryWidgetRules::cardPriceText(editor_->form()->field(QStringLiteral("price"))->text(), services_.priceFactor);
  // Announced only when the text differs, so retyping the same amount does not redraw the card.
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

// Turns the machine's states into what the page shows. The result of a save is not handled here
// but by writes_, which waits on the same machine.
void ModifierGroupEditorController::follow(const AddEditModifierGroupState& state) {
  switch (state.status) {
    case AddEditModifierGroupStatus::loaded: {
      storedModifiers_ = state.modifiers;
      showModifiers();
      // Read before the status becomes Ready. Only the first load sets the lists that later
      // changes are measured against; a reload refills the shown lists but keeps that starting
      // point.
      const bool first = status_ == Status::Loading;
      setCategories(state.categories);
      setItems(state.items);
      if (first) {
        openedCategories_ = categories_;
        openedItems_ = items_;
        // setCategories and setItems already announced a change while the opened lists were still
        // empty, so the editor has to look again now that they match.
        emit editor_->changed();
      }
      setStatus(Status::Ready);
      return;
    }
    case AddEditModifierGroupStatus::itemEdited: {
      if (!state.editedRow) return;
      // Works on a copy that is handed back through the setter, so the list, its rows and the
      // editor stay in step. A row that is not listed changes nothing.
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
      // Only a failed load is told here, and the page becomes usable again with whatever it holds.
      // Other failures return to the code that waits for the write.
      if (state.failedStep == AddEditModifierGroupStep::load) {
        editor_->form()->tell(state.message);
        setStatus(Status::Ready);
      }
      return;
    default:
      // Any status not named above ends a running deletion but leaves Loading and Saving as they
      // are.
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
    // A pending modifier has no id yet. Its price is typed text that never had the increase in it,
    // so it is converted but not divided by the factor.
    rows.push_back(GroupModifierRow{QString(), m.name, m.minCount, m.maxCount,
                                    shownPrice(AddEditModifierGroupBloc::typedPrice(m.price))});
  }
  pendingRows_.updateRecords(std::move(rows));
}

// Every change of the categories goes through here, so the list, the rows on show and the editor's
// view of unsaved changes are updated together. The editor must already exist.
void ModifierGroupEditorController::setCategories(std::vector<SItem> rows) {
  categories_ = std::move(rows);
  categoryRows_.updateRecords(linkRows(categories_));
  emit editor_->changed();
}

void ModifierGroupEditorController::setItems(std::vector<SItem> rows) {
  items_ = std::move(rows);
  itemRows_.updateRecords(linkRows(items_));
  emit editor_->changed();
}

void ModifierGroupEditorController::toggleModifiers() {
  modifiersShown_ = !modifiersShown_;
  emit modifiersChanged();
}

void ModifierGroupEditorController::addModifier() {
  // A stored group can take a modifier directly in the modifier's own editor. A new group has no
  // id to attach one to, so its modifiers are collected in pending_ and travel with the group's
  // save.
  if (group_) {
    if (services_.links.openModifier) services_.links.openModifier(*group_, std::nullopt);
    return;
  }
  if (!services_.links.editPending) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.editPending(std::nullopt, [this, alive](NewSModifiersModel added) {
    if (!*alive) return;
    pending_.push_back(std::move(added));
    pendingChanged_ = true;
    showPending();
    emit editor_->changed();
  });
}

void ModifierGroupEditorController::openModifier(int row) {
  // The row is a position in storedModifiers_; it fits the shown rows because showModifiers adds
  // one for each modifier in the same order.
  if (!group_ || row < 0 || row >= static_cast<int>(storedModifiers_.size())) return;
  if (services_.links.openModifier)
    services_.links.openModifier(*group_, storedModifiers_[static_cast<size_t>(row)]);
}

void ModifierGroupEditorController::deleteModifier(int row) {
  if (!group_ || row < 0 || row >= static_cast<int>(storedModifiers_.size()) || status_ == Status::Saving) return;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return;
  // Copied now, since a reload may change the list while the question is open and the row could
  // then mean another modifier.
  const SModifier modifier = storedModifiers_[static_cast<size_t>(row)];
  const std::shared_ptr<bool> alive = alive_;
  host->raise(confirmDeleteDialog(groupText(u"inventoryWordModifier"), [this, alive, modifier] {
    if (!*alive) return;
    spawnGuarded([this, modifier] { return deleteModifierNow(modifier); }, lcDisplayInventory(),
                 QStringLiteral("AddEditModifierGroupScreen"), QStringLiteral("deleteModifier"));
  }));
}

QCoro::Task<bool> ModifierGroupEditorController::deleteModifierNow(SModifier modifier) {
  // Tested again because a save may have started while the question was open.
  if (!group_ || status_ == Status::Saving || editor_->form()->saving()) co_return false;
  const std::shared_ptr<bool> alive = alive_;
  const std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  // Kept as a local, so the id sent is the one from before the PIN dialog.
  const QString groupId = group_->id;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool allowed =
      pin && co_await pin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sModifier}, options);
  if (!*alive) co_return false;
  if (!allowed || !modifierWrites_) {
    editor_->form()->tell(groupText(u"inventoryModifierNotAllowed"));
    co_return false;
  }
  editor_->form()->tell(QString());
  // While this is set, deleteModifier and another run of this coroutine refuse to start.
  setStatus(Status::Saving);
  const RowWriteOutcome done =
      co_await modifierWrites_->write(DeleteModifiersEvent{modifier.id, modifier.modifier_id, groupId, modifier.dtedit},
                                      AddUpdateModifierStatus::success, Json::object());
  if (!*alive) co_return false;
  // Set back before the outcome is looked at, so a refused deletion does not leave the page
  // blocked. The deleted row is not taken out here: storedModifiers_ changes only when the group
  // machine reports a loaded state.
  setStatus(Status::Ready);
  if (!done.ok) {
    editor_->form()->tell(done.refusal.isEmpty() ? groupText(u"unknownError") : done.refusal);
    co_return false;
  }
  co_return true;
}

void ModifierGroupEditorController::editPending(int row) {
  if (row < 0 || row >= static_cast<int>(pending_.size()) || !services_.links.editPending) return;
  const std::shared_ptr<bool> alive = alive_;
  services_.links.editPending(pending_[static_cast<size_t>(row)],
                              [this, alive, row](NewSModifiersModel edited) {
                                // The list may have become shorter while the entry was being
                                // edited, so the row is tested again. pendingChanged_ needs no
                                // setting, as addModifier did that when the entry was added.
                                if (!*alive || row >= static_cast<int>(pending_.size())) return;
                                pending_[static_cast<size_t>(row)] = std::move(edited);
                                showPending();
                              });
}

void ModifierGroupEditorController::removePending(int row) {
  if (row < 0 || row >= static_cast<int>(pending_.size())) return;
  pending_.erase(pending_.begin() + row);
  pendingChanged_ = true;
  showPending();
  emit editor_->changed();
}

void ModifierGroupEditorController::addCategory() {
  if (!services_.links.pickCategories) return;
  const std::shared_ptr<bool> alive = alive_;
  // The picker starts from the current list and its answer replaces that list as a whole, so a row
  // missing from the answer is unlinked.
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
  // The id is copied out first and the rows are removed by it, so a category listed twice
  // disappears completely.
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

AddEditModifiersGroupEvent ModifierGroupEditorController::saveEvent(const Json& row) const {
  const ModifierRowTexts typed = modifierRowTexts(row);
  // A stored group sends its links regardless of showLinks_, because the machine's load filled
  // them and leaving them out would send empty lists.
  if (group_) {
    UpdateModifiersGroupEvent update;
    update.groupId = group_->id;
    update.name = typed.name;
    update.minCount = typed.minCount;
    update.maxCount = typed.maxCount;
    update.price = typed.price;
    update.modifiers = storedModifiers_;
    update.categories = categories_;
    update.items = items_;
    update.newModifiers = pending_;
    return update;
  }
  AddModifiersGroupEvent create;
  create.name = typed.name;
  create.minCount = typed.minCount;
  create.maxCount = typed.maxCount;
  create.price = typed.price;
  // Without the linked section a new group is offered nowhere yet.
  if (showLinks_) {
    create.items = items_;
    create.categories = categories_;
  }
  create.newModifiers = pending_;
  create.modifiers = storedModifiers_;
  return create;
}

QCoro::Task<RowWriteOutcome> ModifierGroupEditorController::send(Json row) {
  const std::shared_ptr<bool> alive = alive_;
  // The services are copied, so the machine and the PIN port stay alive through the waits even if
  // the page does not.
  const Services s = services_;
  // Built before the first wait, so the save holds the lists as they were when Save was pressed.
  AddEditModifiersGroupEvent event = saveEvent(row);
  // Two live groups of one name cannot be told apart on the order page; a
  // stored group that keeps its name is left as it is.
  const QString name = json::optText(row, "name").value_or(QString());
  // The name is checked before the PIN is asked for, so nobody enters a PIN for a save that a
  // taken name would stop. The refusal is tied to the "name" field. Without a machine the check is
  // skipped, and the save is refused further down.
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
  // The page may have closed during the PIN dialog, so the flag is tested before writes_ is read.
  if (!*alive) co_return RowWriteOutcome::refused(QString());
  if (!allowed || !writes_)
    co_return RowWriteOutcome::refused(groupText(u"inventoryModifierGroupNotAllowed"));
  co_return co_await writes_->write(std::move(event), AddEditModifierGroupStatus::saved, Json::object());
}
