/*
 * Holds the edits of one menu: the name in a form and three lists beside it, whose changes are all
 * shown through showLists. Writes go from the form editor to saveRow or removeMenu, pass the
 * access PIN and wait on the shared machine for a closing state. Loads and schedule updates come
 * back through follow, which uses a count of emitted states to tell its own load's answer from
 * earlier ones. When a page opened from here replaces this one, the destructor leaves a draft, and
 * the next controller takes it back in its constructor instead of loading.
 */
#include "display/venue/menu_rotation/menu_editor_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/menu_rotation/menu_rotation_support.h"
#include "display/venue/menu_rotation/schedule_picker_controller.h"
#include "display/venue/venue_logging.h"
#include "domain/catalogue/add_update_item_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "display/venue/venue_questions.h"

namespace {

// These four statuses end a write. Any other leaves it pending, so a scheduleUpdated or editLoaded
// state that arrives during a save does not end the wait.
bool menuWriteAnswered(AddMenuRotationStatus status) {
  return status == AddMenuRotationStatus::added || status == AddMenuRotationStatus::updated ||
         status == AddMenuRotationStatus::deleted || status == AddMenuRotationStatus::failed;
}

template <typename Record>
void dropId(std::vector<Record>& records, const QString& id) {
  std::erase_if(records, [&](const Record& r) { return r.id == id; });
}

// The picker's rows are `s_items` rows; one it cannot read is left out.
std::vector<SItem> pickedItems(const Json& chosen) {
  std::vector<SItem> rows;
  if (!chosen.is_array()) return rows;
  for (const Json& row : chosen) {
    try {
      rows.push_back(SItem::fromJson(row));
    } catch (const std::exception&) {
      continue;
    }
  }
  return rows;
}

// The category picker hands each category with the rows filed under it;
// the menu keeps the category row only.
std::vector<SItem> pickedCategories(const Json& chosen) {
  // An entry {"category": {"id": "5"}, "items": [...]} adds only its inner object, while an entry
  // that is already a bare row goes unchanged to pickedItems, which drops it if it cannot be read.
  Json rows = Json::array();
  if (chosen.is_array()) {
    for (const Json& entry : chosen) {
      const bool record = entry.is_object() && entry.contains("category") && entry["category"].is_object();
      rows.push_back(record ? entry["category"] : entry);
    }
  }
  return pickedItems(rows);
}

const QString kMenuName = QStringLiteral("name");

// A menu's write ends in its stored state or in its failure, which the
// form shows on the field it names, else on its banner.
FormMachine<AddMenuRotationBloc>::Ends menuWriteEnds() {
  FormMachine<AddMenuRotationBloc>::Ends ends;
  ends.pending = [](const AddMenuRotationState& state) { return !menuWriteAnswered(state.status); };
  ends.refusal = [](const AddMenuRotationState& state) { return RowWriteOutcome::refused(state.error); };
  ends.stored = [](const AddMenuRotationState& state) {
    return menuWriteAnswered(state.status) && state.status != AddMenuRotationStatus::failed;
  };
  return ends;
}

Json menuRow(const std::optional<SMenu>& menu) {
  Json row = Json::object();
  if (!menu) return row;
  row["id"] = json::utf8(menu->id);
  row["name"] = json::utf8(menu->name);
  return row;
}

std::vector<MenuEntryRow> entryRows(const std::vector<SItem>& entries) {
  std::vector<MenuEntryRow> rows;
  for (const SItem& entry : entries) rows.push_back({entry.id, entry.name, QString::number(entry.price, 'f', 2)});
  return rows;
}

}  // namespace

std::vector<FormFieldSpec> MenuEditorController::fields() {
  FormFieldSpec name;
  name.key = kMenuName;
  name.labelKey = QStringLiteral("venueMenuName");
  name.check = [](const QString& text) -> std::optional<QString> {
    if (!text.isEmpty()) return std::nullopt;
    return AppLocalizations::instance().text(u"reportsContentPleaseEnterName");
  };
  return {name};
}

MenuEditorController::MenuEditorController(MenuEditorServices services, std::optional<SMenu> menu, QObject* parent)
    : QObject(parent), s_(std::move(services)), menu_(std::move(menu)) {
  following_ = s_.machine->onState([this](const AddMenuRotationState& state) { follow(state); });
  connect(s_.machine.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  writes_ = std::make_unique<FormMachine<AddMenuRotationBloc>>(s_.machine, menuWriteEnds());

  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString) { return removeMenu(); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("venueAddMenuRotation");
  options.editTitleKey = QStringLiteral("venueEditMenuRotation");
  options.dialogs = s_.dialogs;
  options.deleteQuestion = venueQuestionOf(u"venueConfirmDeleteMenu");
  // The lists lie outside the form, so the form alone would not notice their changes when the page
  // is left.
  options.otherChanges = [this] { return listsChanged_; };
  options.close = [this] {
    if (s_.navigator) s_.navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  // A save that timed out and was stored after all: the page says so.
  linkFormWaits(*writes_, *editor_);
  // followForm reaches the form through editor_, so this is connected once editor_ is set. The
  // stored row is loaded before restore() runs below, since loading it later would put the stored
  // name over the draft's.
  connect(editor_->form(), &FormModel::changed, this, &MenuEditorController::followForm);
  editor_->form()->load(menuRow(menu_));

  if (s_.itemEditor) {
    followingItemEditor_ = s_.itemEditor->onState([this](const AddUpdateItemState& state) {
      // A new menu has no stored entries to read: its chosen items stay.
      // A save or first load under way answers with the items of its own.
      if (state.status != AddUpdateItemStatus::saved || !menu_ || status() != Status::Form) return;
      loadSentAt_ = *emitted_;
      // An answer that is not a first load makes follow replace the items only, so unsaved
      // categories and schedules stay on the page.
      s_.machine->add(EditMenuDataLoadEvent{menu_->id, false});
    });
  }
  // A restored draft brings its own lists, which a load would overwrite. A new menu has nothing to
  // load either: loaded_ keeps its initial true, and the form shows at once.
  if (restore()) return;
  if (menu_) {
    loaded_ = false;
    loadSentAt_ = *emitted_;
    s_.machine->add(EditMenuDataLoadEvent{menu_->id, true});
  }
}

MenuEditorController::~MenuEditorController() {
  // The subscriptions end first, so no state reaches follow during teardown. A draft is left only
  // while childOpen_ is set; on any other leave the edits end with the page.
  following_.cancel();
  followingItemEditor_.cancel();
  if (childOpen_ && s_.draft) *s_.draft = draftOf();
}

MenuEditorDraft MenuEditorController::draftOf() const {
  MenuEditorDraft d;
  d.menuId = menu_ ? menu_->id : QString();
  d.name = name();
  // restore() puts the name back only when it was touched; otherwise the name loaded from the menu
  // stands.
  d.nameTouched = form()->field(kMenuName)->dirty();
  d.listsChanged = listsChanged_;
  d.itemsOpen = itemsOpen_;
  d.categoriesOpen = categoriesOpen_;
  d.schedulesOpen = schedulesOpen_;
  d.items = items_;
  d.categories = categories_;
  d.schedules = schedules_;
  d.editedScheduleId = editedScheduleId_;
  return d;
}

bool MenuEditorController::restore() {
  if (!s_.draft || !*s_.draft) return false;
  // The draft is taken and cleared before its menu is compared, so it serves at most once: one
  // left for menu 7 is dropped when menu 9 opens, and the false sends the constructor on to its
  // load. A new menu matches by the empty id.
  MenuEditorDraft d = std::move(**s_.draft);
  s_.draft->reset();
  if (d.menuId != (menu_ ? menu_->id : QString())) return false;
  if (d.nameTouched) setName(d.name);
  listsChanged_ = d.listsChanged;
  itemsOpen_ = d.itemsOpen;
  categoriesOpen_ = d.categoriesOpen;
  schedulesOpen_ = d.schedulesOpen;
  items_ = std::move(d.items);
  categories_ = std::move(d.categories);
  schedules_ = std::move(d.schedules);
  showLists();
  // The page that opened the schedule editor went before it closed, so its coroutine ended without
  // sending this event; it is sent here in its place.
  if (d.editedScheduleId) s_.machine->add(ScheduleEditedEvent{*d.editedScheduleId});
  return true;
}

QString MenuEditorController::name() const { return form()->field(kMenuName)->text(); }

QString MenuEditorController::nameError() const { return form()->field(kMenuName)->shownError(); }

void MenuEditorController::setName(const QString& name) { form()->field(kMenuName)->setText(name); }

MenuEditorController::Status MenuEditorController::status() const {
  if (!loaded_) return Status::Loading;
  return form()->saving() ? Status::Processing : Status::Form;
}

void MenuEditorController::followForm() {
  if (form()->saving() == wasSaving_) return;
  wasSaving_ = form()->saving();
  emit statusChanged();
}

void MenuEditorController::toggleSection(int section) {
  if (section == 0) categoriesOpen_ = !categoriesOpen_;
  if (section == 1) itemsOpen_ = !itemsOpen_;
  if (section == 2) schedulesOpen_ = !schedulesOpen_;
  emit formChanged();
}

void MenuEditorController::showLists() {
  itemRows_.setRecords(entryRows(items_));
  // A category has no price of its own to show.
  std::vector<MenuEntryRow> categoryRows = entryRows(categories_);
  for (MenuEntryRow& row : categoryRows) row.price.clear();
  categoryRows_.setRecords(std::move(categoryRows));
  std::vector<SchedulePickerRow> rows;
  for (const STimePrice& schedule : schedules_)
    rows.push_back(SchedulePickerController::rowOf(schedule, s_.dateFormat, s_.timeFormat));
  scheduleRows_.setRecords(std::move(rows));
  emit formChanged();
}

void MenuEditorController::removeItem(const QString& id) {
  dropId(items_, id);
  listsChanged_ = true;
  showLists();
}

void MenuEditorController::removeCategory(const QString& id) {
  dropId(categories_, id);
  listsChanged_ = true;
  showLists();
}

void MenuEditorController::removeSchedule(const QString& id) {
  dropId(schedules_, id);
  listsChanged_ = true;
  showLists();
}

// The answer is the whole new choice, not an addition. childOpen_ is cleared because this page
// lived through the picker, so its later destruction must leave no draft.
void MenuEditorController::chooseSchedules(const std::vector<STimePrice>& chosen) {
  schedules_ = chosen;
  listsChanged_ = true;
  childOpen_ = false;
  showLists();
}

void MenuEditorController::chooseItems(const Json& chosen) {
  items_ = pickedItems(chosen);
  listsChanged_ = true;
  childOpen_ = false;
  showLists();
}

void MenuEditorController::addItems() {
  if (!s_.navigator) return;
  ItemSelectionRouteArgs args;
  args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddItemsToMenu");
  // The picker starts from the current items: its answer replaces the list, so items it was not
  // told of would be lost.
  for (const SItem& item : items_) args.selectedItems.push_back(item.toJson());
  // The callback can run after this controller is gone, so it holds a QPointer, which then reads
  // null, and its own share of the draft holder instead of this.
  QPointer<MenuEditorController> self(this);
  MenuEditorDraftHolder draft = s_.draft;
  // The picker empties its list as it closes: the rows are read at once.
  args.onApply = [self, draft](const Json& chosen) {
    if (self) {
      self->chooseItems(chosen);
      return;
    }
    // This page went while the picker lay over it: the choice waits in its draft.
    if (!draft || !*draft) return;
    (*draft)->items = pickedItems(chosen);
    (*draft)->listsChanged = true;
  };
  // Set before the push, because the push can lead to this controller's destruction, and the
  // destructor decides by this flag whether to write the draft.
  childOpen_ = true;
  s_.navigator->push(std::move(args));
}

void MenuEditorController::chooseCategories(const Json& chosen) {
  categories_ = pickedCategories(chosen);
  listsChanged_ = true;
  childOpen_ = false;
  showLists();
}

void MenuEditorController::addCategories() {
  if (!s_.navigator) return;
  CategoriesSelectionRouteArgs args;
  args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddToCategories");
  for (const SItem& category : categories_) args.selectedCategories.push_back(category.toJson());
  QPointer<MenuEditorController> self(this);
  MenuEditorDraftHolder draft = s_.draft;
  args.onApply = [self, draft](const Json& chosen) {
    if (self) {
      self->chooseCategories(chosen);
      return;
    }
    // This page went while the picker lay over it: the choice waits in its draft.
    if (!draft || !*draft) return;
    (*draft)->categories = pickedCategories(chosen);
    (*draft)->listsChanged = true;
  };
  // As in addItems, the flag must stand before this page can be replaced.
  childOpen_ = true;
  s_.navigator->push(std::move(args));
}

void MenuEditorController::addSchedules() {
  if (!s_.navigator) return;
  ScheduleSelectionRouteArgs args;
  args.selectedSchedules = schedules_;
  QPointer<MenuEditorController> self(this);
  MenuEditorDraftHolder draft = s_.draft;
  args.onApply = [self, draft](const std::vector<STimePrice>& chosen) {
    if (self) {
      self->chooseSchedules(chosen);
      return;
    }
    // This page went while the picker lay over it: the choice waits in its draft.
    if (!draft || !*draft) return;
    (*draft)->schedules = chosen;
    (*draft)->listsChanged = true;
  };
  if (s_.freshPicker) s_.freshPicker();
  childOpen_ = true;
  s_.navigator->push(std::move(args));
}

void MenuEditorController::editSchedule(const QString& id) {
  for (const STimePrice& schedule : schedules_) {
    if (schedule.id != id) continue;
    QPointer<MenuEditorController> self(this);
    spawnGuarded(
        [self, schedule]() -> QCoro::Task<> {
          if (self) co_await self->editScheduleThenReload(schedule);
        },
        lcDisplayVenue(), QStringLiteral("AddMenuRotationScreen"), QStringLiteral("editSchedule"));
    return;
  }
}

QCoro::Task<> MenuEditorController::editScheduleThenReload(STimePrice schedule) {
  QPointer<MenuEditorController> self(this);
  // Local copies, since the page may be destroyed during either wait below, and its members cannot
  // be read after that.
  Navigator* navigator = s_.navigator;
  std::shared_ptr<AddMenuRotationBloc> machine = s_.machine;
  AddScheduleRouteArgs args;
  args.schedule = schedule;
  childOpen_ = true;
  editedScheduleId_ = schedule.id;
  if (!navigator || !co_await navigator->open(routeTo(std::move(args)))) co_return;
  co_await navigator->closed(QString::fromLatin1(AddScheduleRouteArgs::kRoute));
  // If this page went, its draft carries the schedule's id and the next controller sends the event
  // from restore(); sending it here as well would ask twice.
  if (!self) co_return;
  self->childOpen_ = false;
  self->editedScheduleId_.reset();
  machine->add(ScheduleEditedEvent{schedule.id});
}

// Does nothing outside a save or delete: back() calls the same editor_->cancel(), which would then
// act as the way out of the page.
void MenuEditorController::stopWaiting() {
  if (status() == Status::Processing) editor_->cancel();
}

void MenuEditorController::follow(const AddMenuRotationState& state) {
  // Taken whenever it comes, without the load check below. listsChanged_ stays as it was, so a
  // schedule's new values do not by themselves count as an unsaved change.
  if (state.status == AddMenuRotationStatus::scheduleUpdated && state.schedule) {
    for (STimePrice& schedule : schedules_) {
      if (schedule.id == state.schedule->id) schedule = *state.schedule;
    }
    showLists();
    return;
  }
  // Only the answer to this page's load is taken.
  if (state.status != AddMenuRotationStatus::editLoaded || loadSentAt_ < 0 || *emitted_ <= loadSentAt_) return;
  // -1 means that no load is awaited, so one load is answered once and later editLoaded states
  // leave the edits alone. For a load sent at count 4, an editLoaded state seen while the count is
  // still 4 is passed over as older, and one seen at 5 or more is taken.
  loadSentAt_ = -1;
  items_ = state.items;
  if (state.firstLoad) {
    categories_ = state.categories;
    schedules_ = state.schedules;
  }
  showLists();
  if (!loaded_) {
    loaded_ = true;
    emit statusChanged();
  }
}

void MenuEditorController::save() {
  // Nothing is saved before the menu is read.
  if (status() != Status::Form) return;
  editor_->save();
}

void MenuEditorController::remove() {
  if (status() != Status::Form) return;
  editor_->remove();
}

QCoro::Task<RowWriteOutcome> MenuEditorController::saveRow(Json row) {
  QPointer<MenuEditorController> self(this);
  const QString name = json::text(row, "name");
  AddMenuRotationEvent event;
  // The two events take items and categories in opposite order, and both lists have the same type,
  // so the compiler would not catch a swap. They are copied before the PIN is asked, so the write
  // carries the lists as they stood when the form handed over its row.
  if (menu_) {
    event = OnUpdateMenuItemEvent{menu_->id, name, items_, categories_, schedules_};
  } else {
    event = OnAddNewMenuItemEvent{name, categories_, items_, schedules_};
  }
  const AddMenuRotationStatus done = menu_ ? AddMenuRotationStatus::updated : AddMenuRotationStatus::added;
  AccessPinOptions options;
  options.flag = menu_ ? RightFlag::edit : RightFlag::add;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  // The page may have gone during the PIN dialog, so self is checked before writes_ is used. That
  // refusal has no text, while a refused PIN gives the form a message.
  if (!self) co_return RowWriteOutcome::refused(QString());
  if (!granted) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"venueAccessRefused"));
  RowWriteOutcome outcome = co_await writes_->write(std::move(event), done, std::move(row));
  // The write was awaited as well, so self is checked again before s_ is read.
  if (outcome.ok && self && s_.snack)
    s_.snack(AppLocalizations::instance().text(done == AddMenuRotationStatus::added ? u"venueMenuAdded"
                                                                                    : u"venueMenuUpdated"));
  co_return outcome;
}

QCoro::Task<RowWriteOutcome> MenuEditorController::removeMenu() {
  QPointer<MenuEditorController> self(this);
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  // self is tested first, since menu_ belongs to a controller that may be gone. Without a stored
  // menu there is no id to delete by.
  if (!self || !menu_) co_return RowWriteOutcome::refused(QString());
  if (!granted) co_return RowWriteOutcome::refused(AppLocalizations::instance().text(u"venueAccessRefused"));
  co_return co_await writes_->write(OnDeleteMenuItemEvent{menu_->id}, AddMenuRotationStatus::deleted,
                                    Json(json::utf8(menu_->id)));
}
