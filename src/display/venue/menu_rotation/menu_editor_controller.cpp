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
#include "ui_kit/forms/form_editor.h"

namespace {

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
  Json rows = Json::array();
  if (chosen.is_array()) {
    for (const Json& entry : chosen) {
      const bool record = entry.is_object() && entry.contains("category") && entry["category"].is_object();
      rows.push_back(record ? entry["category"] : entry);
    }
  }
  return pickedItems(rows);
}

std::vector<MenuEntryRow> entryRows(const std::vector<SItem>& entries) {
  std::vector<MenuEntryRow> rows;
  for (const SItem& entry : entries) rows.push_back({entry.id, entry.name, QString::number(entry.price, 'f', 2)});
  return rows;
}

}  // namespace

MenuEditorController::MenuEditorController(MenuEditorServices services, std::optional<SMenu> menu, QObject* parent)
    : QObject(parent), s_(std::move(services)), menu_(std::move(menu)) {
  following_ = s_.machine->onState([this](const AddMenuRotationState& state) { follow(state); });
  connect(s_.machine.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  FormMachine<AddMenuRotationBloc>::Ends ends;
  ends.pending = [](const AddMenuRotationState& state) { return !menuWriteAnswered(state.status); };
  ends.stored = [](const AddMenuRotationState& state) { return menuWriteAnswered(state.status) && state.status != AddMenuRotationStatus::failed; };
  writes_ = std::make_unique<FormMachine<AddMenuRotationBloc>>(s_.machine, std::move(ends));
  // A save that timed out and was stored after all: the page says so.
  writes_->onLateAnswer([this](const QString& said, bool stored) {
    if (stored && status_ == Status::Form && !saving_) setStatus(Status::Form, said, true);
  });
  if (s_.itemEditor) {
    followingItemEditor_ = s_.itemEditor->onState([this](const AddUpdateItemState& state) {
      // A new menu has no stored entries to read: its chosen items stay.
      // A save or first load under way answers with the items of its own.
      if (state.status != AddUpdateItemStatus::saved || !menu_ || status_ != Status::Form || saving_) return;
      loadSentAt_ = *emitted_;
      s_.machine->add(EditMenuDataLoadEvent{menu_->id, false});
    });
  }
  if (restore()) return;
  if (menu_) {
    name_ = menu_->name;
    status_ = Status::Loading;
    loadSentAt_ = *emitted_;
    s_.machine->add(EditMenuDataLoadEvent{menu_->id, true});
  }
}

MenuEditorController::~MenuEditorController() {
  following_.cancel();
  followingItemEditor_.cancel();
  if (childOpen_ && s_.draft) *s_.draft = draftOf();
}

MenuEditorDraft MenuEditorController::draftOf() const {
  MenuEditorDraft d;
  d.menuId = menu_ ? menu_->id : QString();
  d.name = name_;
  d.nameTouched = nameTouched_;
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
  MenuEditorDraft d = std::move(**s_.draft);
  s_.draft->reset();
  if (d.menuId != (menu_ ? menu_->id : QString())) return false;
  name_ = d.name;
  nameTouched_ = d.nameTouched;
  listsChanged_ = d.listsChanged;
  itemsOpen_ = d.itemsOpen;
  categoriesOpen_ = d.categoriesOpen;
  schedulesOpen_ = d.schedulesOpen;
  items_ = std::move(d.items);
  categories_ = std::move(d.categories);
  schedules_ = std::move(d.schedules);
  showLists();
  if (d.editedScheduleId) s_.machine->add(ScheduleEditedEvent{*d.editedScheduleId});
  return true;
}

QString MenuEditorController::titleKey() const {
  return menu_ ? QStringLiteral("venueEditMenuRotation") : QStringLiteral("venueAddMenuRotation");
}

QString MenuEditorController::nameError() const {
  if (!triedSave_ && !nameTouched_) return QString();
  return name_.isEmpty() ? AppLocalizations::instance().text(u"reportsContentPleaseEnterName") : QString();
}

bool MenuEditorController::changed() const {
  if (listsChanged_) return true;
  return menu_ ? name_ != menu_->name : !name_.isEmpty();
}

void MenuEditorController::setName(const QString& name) {
  if (name == name_ && nameTouched_) return;
  name_ = name;
  nameTouched_ = true;
  emit formChanged();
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
  for (const SItem& item : items_) args.selectedItems.push_back(item.toJson());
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
  Navigator* navigator = s_.navigator;
  std::shared_ptr<AddMenuRotationBloc> machine = s_.machine;
  AddScheduleRouteArgs args;
  args.schedule = schedule;
  childOpen_ = true;
  editedScheduleId_ = schedule.id;
  if (!navigator || !co_await navigator->open(routeTo(std::move(args)))) co_return;
  co_await navigator->closed(QString::fromLatin1(AddScheduleRouteArgs::kRoute));
  if (!self) co_return;
  self->childOpen_ = false;
  self->editedScheduleId_.reset();
  machine->add(ScheduleEditedEvent{schedule.id});
}

void MenuEditorController::stopWaiting() {
  if (writes_ && status_ == Status::Processing) writes_->stopWaiting();
}

void MenuEditorController::setStatus(Status status, QString failure, bool notice) {
  status_ = status;
  failure_ = std::move(failure);
  notice_ = notice;
  emit statusChanged();
}

void MenuEditorController::follow(const AddMenuRotationState& state) {
  if (state.status == AddMenuRotationStatus::scheduleUpdated && state.schedule) {
    for (STimePrice& schedule : schedules_) {
      if (schedule.id == state.schedule->id) schedule = *state.schedule;
    }
    showLists();
    return;
  }
  // Only the answer to this page's load is taken.
  if (state.status != AddMenuRotationStatus::editLoaded || loadSentAt_ < 0 || *emitted_ <= loadSentAt_) return;
  loadSentAt_ = -1;
  items_ = state.items;
  if (state.firstLoad) {
    categories_ = state.categories;
    schedules_ = state.schedules;
  }
  showLists();
  setStatus(Status::Form);
}

void MenuEditorController::save() {
  // A second tap while the first save asks or writes makes no second menu.
  if (saving_ || status_ != Status::Form) return;
  triedSave_ = true;
  emit formChanged();
  if (name_.isEmpty()) return;
  saving_ = true;
  QPointer<MenuEditorController> self(this);
  spawnGuarded(
      [self]() -> QCoro::Task<> {
        if (self) co_await self->saveChecked();
      },
      lcDisplayVenue(), QStringLiteral("AddMenuRotationScreen"), QStringLiteral("save"));
}

QCoro::Task<> MenuEditorController::saveChecked() {
  QPointer<MenuEditorController> self(this);
  AddMenuRotationEvent event;
  if (menu_) {
    event = OnUpdateMenuItemEvent{menu_->id, name_, items_, categories_, schedules_};
  } else {
    event = OnAddNewMenuItemEvent{name_, categories_, items_, schedules_};
  }
  AccessPinOptions options;
  options.flag = menu_ ? RightFlag::edit : RightFlag::add;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  if (!self) co_return;
  if (!granted) {
    saving_ = false;
    setStatus(Status::Form, AppLocalizations::instance().text(u"venueAccessRefused"));
    co_return;
  }
  setStatus(Status::Processing);
  const AddMenuRotationState after = co_await answerTo(*writes_, std::move(event));
  if (!self) co_return;
  saving_ = false;
  if (after.status == AddMenuRotationStatus::added || after.status == AddMenuRotationStatus::updated) {
    setStatus(Status::Form);
    if (s_.snack)
      s_.snack(AppLocalizations::instance().text(after.status == AddMenuRotationStatus::added ? u"venueMenuAdded"
                                                                                                : u"venueMenuUpdated"));
    if (s_.navigator) s_.navigator->pop();
    co_return;
  }
  setStatus(Status::Form, after.error);
}

void MenuEditorController::remove() {
  if (!menu_ || saving_) return;
  QPointer<MenuEditorController> self(this);
  askMenuRotation(s_.dialogs, QStringLiteral("venueConfirmDeleteMenu"), [self] {
    spawnGuarded(
        [self]() -> QCoro::Task<> {
          if (self) co_await self->removeConfirmed();
        },
        lcDisplayVenue(), QStringLiteral("AddMenuRotationScreen"), QStringLiteral("delete"));
  });
}

QCoro::Task<> MenuEditorController::removeConfirmed() {
  QPointer<MenuEditorController> self(this);
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted = co_await menuRightGranted(s_.accessPin, options);
  if (!self || !menu_) co_return;
  if (!granted) {
    setStatus(Status::Form, AppLocalizations::instance().text(u"venueAccessRefused"));
    co_return;
  }
  setStatus(Status::Processing);
  const AddMenuRotationState after =
      co_await answerTo(*writes_, OnDeleteMenuItemEvent{menu_->id});
  if (!self) co_return;
  if (after.status == AddMenuRotationStatus::deleted) {
    setStatus(Status::Form);
    if (s_.navigator) s_.navigator->pop();
    co_return;
  }
  setStatus(Status::Form, after.error);
}

void MenuEditorController::back() {
  if (status_ == Status::Processing) return;
  QPointer<MenuEditorController> self(this);
  const auto leave = [self] {
    if (self && self->s_.navigator) self->s_.navigator->pop();
  };
  KitDialogHost* host = s_.dialogs ? s_.dialogs() : nullptr;
  if (!changed() || !host || !host->raise(formLeaveQuestion(leave))) leave();
}
