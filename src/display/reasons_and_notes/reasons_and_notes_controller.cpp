/*
 * Drives a page of note categories, the items of the chosen category and a placeholder pane for
 * adding and editing. open() is the centre: it replaces the items bloc, sends the new bloc's
 * states to showItems() and asks for the category's items. pane_ holds the current pane, and wide_
 * tells whether the list and the items stand side by side, which changes what back() does. The
 * constructor fills the categories alone; start() reads the layout and, when wide, opens the first
 * items.
 */
#include "display/reasons_and_notes/reasons_and_notes_controller.h"

#include "core/l10n/app_localizations.h"
#include "display/reasons_and_notes/reasons_and_notes_logging.h"

// message_ reads the clock from services_, so services_ must be declared before it in the class:
// members are initialised in order of declaration.
ReasonsAndNotesController::ReasonsAndNotesController(ReasonsAndNotesScreenServices services, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      message_(services_.clock, kMessageMs, [this] { emit messageChanged(); },
               QStringLiteral("ReasonsAndNotesCategoryItemsScreen")) {
  refreshCategories();
}

// The subscription is cancelled before the bloc is closed, so closing can't call showItems() on an
// object being destroyed.
ReasonsAndNotesController::~ReasonsAndNotesController() {
  following_.cancel();
  if (bloc_) bloc_->close();
}

// A failure counts as shown, with an empty list, because its text goes out through message_.
// Having no bloc yet counts as loading.
ReasonsAndNotesController::Items ReasonsAndNotesController::itemsStatus() const {
  if (!bloc_) return Items::Loading;
  const ReasonsAndNotesCategoryItemsStatus status = bloc_->state().status;
  return status == ReasonsAndNotesCategoryItemsStatus::success || status == ReasonsAndNotesCategoryItemsStatus::failure
             ? Items::Shown
             : Items::Loading;
}

// Emits even when the pane stays the same, because wide_ may have changed and setPane() stays
// silent without a move.
void ReasonsAndNotesController::start() {
  wide_ = services_.wide && services_.wide();
  if (wide_) open(NoteCategory::notesForItems);
  emit paneChanged();
}

// Turning narrow keeps the current pane. Turning wide with the category list open fetches the last
// selected category again, or the notes for items if none was selected.
void ReasonsAndNotesController::updateLayout() {
  const bool wide = services_.wide && services_.wide();
  if (wide == wide_) return;
  wide_ = wide;
  // Wide again with only the list open: the first category shows beside it.
  if (wide_ && pane_ == Pane::Categories) open(selected_.value_or(NoteCategory::notesForItems));
  emit paneChanged();
}

void ReasonsAndNotesController::chooseCategory(int position) {
  if (position < 0 || position >= static_cast<int>(kNoteCategories.size())) return;
  open(kNoteCategories[static_cast<std::size_t>(position)]);
}

void ReasonsAndNotesController::open(NoteCategory category) {
  // Another category is another page with a machine of its own.
  following_.cancel();
  // The old subscription is already cancelled here, so a late state of the previous category can't
  // land in the new list.
  if (bloc_) bloc_->close();
  selected_ = category;
  bloc_ = std::make_shared<ReasonsAndNotesCategoryItemsBloc>(services_.repository);
  // Subscribed before the fetch is added at the end, so none of the states it causes is missed.
  following_ = bloc_->onState([this](const ReasonsAndNotesCategoryItemsState& state) { showItems(state); });
  // Emptied at once, so the previous category's items don't stand under the new one while it
  // loads.
  items_.setRecords({});
  // Must follow the change of selected_, which decides the row marked as chosen.
  refreshCategories();
  setPane(Pane::Items);
  emit itemsChanged();
  bloc_->add(ReasonsAndNotesCategoryItemsFetch{category});
}

// Each state replaces the whole list, and any status but success leaves it empty. Only notes for
// items get a subtitle: the name of their item category, or the text for all when they have none.
void ReasonsAndNotesController::showItems(const ReasonsAndNotesCategoryItemsState& state) {
  std::vector<NoteItemListRow> rows;
  if (state.status == ReasonsAndNotesCategoryItemsStatus::success) {
    const QString forAll = AppLocalizations::instance().text(QStringLiteral("reasonsAndNotesForAll"));
    for (const NoteItem& item : state.categories) {
      NoteItemListRow row{item.id, item.name, QString()};
      if (item.category == NoteCategory::notesForItems)
        row.subtitle = item.itemCategory ? item.itemCategory->name : forAll;
      rows.push_back(std::move(row));
    }
  }
  items_.setRecords(std::move(rows));
  if (state.status == ReasonsAndNotesCategoryItemsStatus::failure) message_.show(state.error);
  emit itemsChanged();
}

void ReasonsAndNotesController::refreshCategories() {
  std::vector<NoteCategoryListRow> rows;
  for (NoteCategory category : kNoteCategories)
    rows.push_back({NoteCategories::localize(category), selected_ == category});
  categories_.setRecords(std::move(rows));
}

void ReasonsAndNotesController::setPane(Pane pane) {
  if (pane == pane_) return;
  pane_ = pane;
  emit paneChanged();
}

void ReasonsAndNotesController::add() {
  setPane(Pane::Placeholder);
}

void ReasonsAndNotesController::edit(int position) {
  if (position < 0 || position >= static_cast<int>(items_.records().size())) return;
  qCDebug(lcDisplayReasonsAndNotes).noquote() << "edit" << items_.records()[static_cast<std::size_t>(position)].id;
  setPane(Pane::Placeholder);
}

// Goes back one step at a time: from the placeholder to the items and, in the narrow layout, from
// the items to the categories. In the wide layout the items are the last stop, since the
// categories already stand beside them.
void ReasonsAndNotesController::back() {
  if (pane_ == Pane::Placeholder) {
    setPane(Pane::Items);
  } else if (!wide_ && pane_ == Pane::Items) {
    setPane(Pane::Categories);
  }
}

void ReasonsAndNotesController::openDrawer() {
  if (services_.openDrawer) services_.openDrawer();
}
