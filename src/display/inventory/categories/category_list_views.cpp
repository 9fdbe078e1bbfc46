/*
 * Backs the category list page: two sheets that edit a local copy of the list's filter, sort and
 * visible fields, and a view that turns list state into card rows and the rows of the one open
 * card. State flows one way, from the shared list bloc through a subscription into the row models,
 * and changes go back only as events added to that bloc. The open card is remembered by id, so its
 * row is looked up again whenever it is needed. Reorders and deletes first ask for the right
 * through the access PIN, and the code after that wait must allow for the view being gone or the
 * list having changed.
 */
#include "display/inventory/categories/category_list_views.h"

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "display/inventory/widgets/inventory_dialogs.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/kiosk_text_themes.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/theme/role_palette.h"

namespace {

// Index of the unsorted choice, which is also the highest index setOrder accepts; orders() must
// keep its labels in the same sequence.
constexpr int kDefaultOrder = 2;

// These keys identify the rows of the fields sheet, and toggle() compares against them, so both
// sides must go through this function.
const char* categoryFieldKey(CategoriesListFields field) {
  switch (field) {
    case CategoriesListFields::name:
      return "name";
    case CategoriesListFields::items:
      return "items";
    case CategoriesListFields::image:
      return "image";
  }
  // Reached only by a value outside the enumerators; it falls back to the name field.
  return "name";
}

// An absent sort and an explicit clear both end at index 2, because an empty optional compares
// unequal to asc and dsc.
int orderIndexOf(const std::optional<CategoriesListSortState>& sort) {
  if (sort == CategoriesListSortState::asc) return 0;
  if (sort == CategoriesListSortState::dsc) return 1;
  return kDefaultOrder;
}

CategoriesListSortState sortOfIndex(int index) {
  if (index == 0) return CategoriesListSortState::asc;
  if (index == 1) return CategoriesListSortState::dsc;
  return CategoriesListSortState::clear;
}

// Returns the first match, or -1 when the id is not among the shown records, for instance once a
// filter has hidden it.
int shownIndexOf(const CategoriesListState& state, const QString& id) {
  for (size_t i = 0; i < state.records.size(); ++i) {
    if (state.records[i].category.id == id) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

CategoriesFilterSheet::CategoriesFilterSheet(std::shared_ptr<CategoriesListBloc> list, QObject* parent)
    : QObject(parent), list_(std::move(list)) {
  if (!list_) return;
  followed_ = list_->onState([this](const CategoriesListState& state) { takeState(state); });
  takeState(list_->state());
}

// Runs on each list state and rereads everything from the bloc, so a state arriving while the
// sheet is open replaces picks not yet applied.
void CategoriesFilterSheet::takeState(const CategoriesListState&) {
  choices_ = list_->allCategories();
  choices_.push_back(CategoriesListBloc::allCategoriesEntry());
  order_ = orderIndexOf(list_->sortState());
  // The entry for all categories is last and is the fallback. With three categories choices_ holds
  // four entries and category_ starts at 3; a filter equal to the second category moves it to 1,
  // and a filter no longer in the list leaves it at 3.
  category_ = static_cast<int>(choices_.size()) - 1;
  if (const std::optional<CategoryModel> filter = list_->filterCategory()) {
    const auto found = std::find(choices_.begin(), choices_.end(), *filter);
    if (found != choices_.end()) category_ = static_cast<int>(found - choices_.begin());
  }
  emit changed();
}

QStringList CategoriesFilterSheet::orders() const {
  const AppLocalizations& tr = AppLocalizations::instance();
  return {tr.text(u"inventoryFilterAscendingByName"), tr.text(u"inventoryFilterDescendingByName"),
          tr.text(u"inventoryFilterDefault")};
}

QStringList CategoriesFilterSheet::categories() const {
  QStringList names;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty vector. The last
  // entry is left out and labelled as the default below, which keeps each label at the index of
  // its choice.
  for (size_t i = 0; i + 1 < choices_.size(); ++i) names << choices_[i].category.name;
  names << AppLocalizations::instance().text(u"inventoryFilterDefault");
  return names;
}

void CategoriesFilterSheet::setOrder(int index) {
  if (index < 0 || index > kDefaultOrder || index == order_) return;
  order_ = index;
  emit changed();
}

// The range check keeps category_ a valid index into choices_, which apply() relies on when it
// subscripts without checking.
void CategoriesFilterSheet::setCategory(int index) {
  if (index < 0 || index >= static_cast<int>(choices_.size()) || index == category_) return;
  category_ = index;
  emit changed();
}

void CategoriesFilterSheet::apply() {
  if (!list_ || choices_.empty()) return;
  // Unsubscribing comes first, so the states that the event brings about no longer reach this
  // sheet and reset its selection.
  followed_.cancel();
  list_->add(CategoryListFilterEvent{choices_[static_cast<size_t>(category_)], sortOfIndex(order_)});
}

CategoriesFieldsSheet::CategoriesFieldsSheet(std::shared_ptr<CategoriesListBloc> list, QObject* parent)
    : QObject(parent), list_(std::move(list)) {
  if (list_) {
    working_ = list_->visibleFields();
    followed_ = list_->onState([this](const CategoriesListState&) {
      working_ = list_->visibleFields();
      showChoices();
    });
  }
  showChoices();
}

void CategoriesFieldsSheet::showChoices() {
  const AppLocalizations& tr = AppLocalizations::instance();
  std::vector<ItemsColumnChoice> choices;
  // The rows keep this fixed order whatever the order inside working_, where a field switched off
  // and on again moves to the end.
  for (const CategoriesListFields field :
       {CategoriesListFields::name, CategoriesListFields::items, CategoriesListFields::image}) {
    const QString label = field == CategoriesListFields::name    ? tr.text(u"visibleFieldsSettingsName")
                          : field == CategoriesListFields::items ? tr.text(u"reportsContentItems")
                                                                 : tr.text(u"visibleFieldsSettingsImage");
    // The last value is true for the name row alone, matching toggle(), which never changes that
    // field.
    choices.push_back(ItemsColumnChoice{QLatin1String(categoryFieldKey(field)), label,
                                        std::find(working_.begin(), working_.end(), field) != working_.end(),
                                        field == CategoriesListFields::name});
  }
  rows_.updateRecords(std::move(choices));
}

void CategoriesFieldsSheet::toggle(const QString& key) {
  // The name is missing from this loop on purpose: its key, like an unknown one, matches nothing
  // and leaves working_ as it was.
  for (const CategoriesListFields field : {CategoriesListFields::items, CategoriesListFields::image}) {
    if (key != QLatin1String(categoryFieldKey(field))) continue;
    const auto held = std::find(working_.begin(), working_.end(), field);
    if (held != working_.end()) {
      working_.erase(held);
    } else {
      working_.push_back(field);
    }
  }
  showChoices();
}

void CategoriesFieldsSheet::apply() {
  if (!list_) return;
  followed_.cancel();
  list_->add(CategoriesListVisibleSettingsEvent{working_});
}

CategoryListViews::CategoryListViews(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
  if (!services_.list) return;
  // Taking the current count as the starting point keeps a removal that failed before this view
  // existed from being announced again.
  shownFailures_ = services_.list->state().removeFailures;
  listed_ = services_.list->onState([this](const CategoriesListState& state) { listed(state); });
  listed(services_.list->state());
}

// Flows waiting on the PIN and the delete dialog's callback hold their own copy of the alive_
// pointer, so they can still read the flag after this object is destroyed and stop before touching
// members.
CategoryListViews::~CategoryListViews() {
  *alive_ = false;
  listed_.cancel();
}

// Without a list the page counts as loading rather than empty.
bool CategoryListViews::loading() const {
  return !services_.list || services_.list->state().status == RecordListStatus::loading;
}

bool CategoryListViews::shows(CategoriesListFields field) const {
  if (!services_.list) return field == CategoriesListFields::name;
  const std::vector<CategoriesListFields> fields = services_.list->visibleFields();
  return std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Gives -1 both when no card is open and when the open one is not shown. The id is kept in the
// second case, so the card is open again if it returns to the list.
int CategoryListViews::expandedRow() const {
  if (!services_.list || expandedId_.isEmpty()) return -1;
  return shownIndexOf(services_.list->state(), expandedId_);
}

QColor CategoryListViews::barColour(const std::optional<QString>& stored) {
  // A missing or empty stored colour takes the palette's row mark role; other text is parsed as a
  // hex colour.
  const ShownColour shown = (!stored || stored->isEmpty()) ? ShownColour(ColorRole::catalogueRowMark)
                                                           : ShownColour(static_cast<QRgb>(HexColor(*stored).argb));
  return RolePalette::color(shown, ThemeFamily::velmar, true);
}

QString CategoryListViews::shownPicture(const std::optional<QString>& stored) {
  // The stored text can be the literal word null, which is treated like an absent picture instead
  // of being passed on as an address.
  if (!stored || *stored == QLatin1String("null")) return QString();
  return *stored;
}

std::vector<CategoryListRow> CategoryListViews::rowsOf(const CategoriesListState& state, const QString& expandedId) {
  std::vector<CategoryListRow> rows;
  rows.reserve(state.records.size());
  for (const CategoryModel& model : state.records) {
    const SItem& c = model.category;
    // The check for an empty expandedId stops a record whose own id is empty from appearing open
    // when no card is.
    rows.push_back(CategoryListRow{c.id, CatalogueItemCells::shownName(c.name), barColour(c.color_button),
                                   shownPicture(c.picture),
                                   static_cast<int>(model.items.size()), !expandedId.isEmpty() && c.id == expandedId});
  }
  return rows;
}

void CategoryListViews::listed(const CategoriesListState& state) {
  // The count, not the message, tells a new failure from a repeated state: going from 2 to 3 shows
  // one snack, and later states still carrying 3 show none.
  if (state.removeFailures != shownFailures_) {
    shownFailures_ = state.removeFailures;
    if (services_.snack) services_.snack(state.removeFailure);
  }
  rows_.updateRecords(rowsOf(state, expandedId_));
  std::vector<CategoryFiledRow> children;
  // The filed rows are rebuilt from the same state as the cards; with no open card, or one that is
  // not shown, the child model is emptied.
  const int open = expandedId_.isEmpty() ? -1 : shownIndexOf(state, expandedId_);
  if (open >= 0) {
    for (const SItem& item : state.records[static_cast<size_t>(open)].items) {
      children.push_back(CategoryFiledRow{item.id, item.name, shownPicture(item.picture),
                                          CatalogueItemCells::shownPrice(item.price)});
    }
  }
  children_.updateRecords(std::move(children));
  emit rowsChanged();
}

void CategoryListViews::toggle(int row) {
  if (!services_.list || row < 0 || row >= static_cast<int>(services_.list->state().records.size())) return;
  const QString id = services_.list->state().records[static_cast<size_t>(row)].category.id;
  // Tapping the open card closes it, and tapping another replaces the id, so at most one card is
  // open.
  expandedId_ = expandedId_ == id ? QString() : id;
  // The list itself has not changed and will send no state for this, so the rows are rebuilt by
  // hand.
  listed(services_.list->state());
}

// Without a PIN port the answer is a refusal, so a missing service blocks the change. The port is
// held in a local because the wait may outlast this view.
QCoro::Task<bool> CategoryListViews::mayChange(RightFlag flag) {
  const std::shared_ptr<AccessPinPort> accessPin = services_.accessPin;
  if (!accessPin) co_return false;
  AccessPinOptions options;
  options.flag = flag;
  co_return co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sItems}, options);
}

void CategoryListViews::reorder(int oldIndex, int newIndex) {
  spawnGuarded([this, oldIndex, newIndex] { return reorderFlow(oldIndex, newIndex); }, lcDisplayInventory(),
               QStringLiteral("CategoriesHeaderListView"), QStringLiteral("reorder"));
}

QCoro::Task<> CategoryListViews::reorderFlow(int oldIndex, int newIndex) {
  // The list and the flag are copied before the wait; after it, members may be used only once the
  // flag has been checked.
  const std::shared_ptr<CategoriesListBloc> list = services_.list;
  const std::shared_ptr<bool> alive = alive_;
  if (!list || oldIndex == newIndex) co_return;
  const bool allowed = co_await mayChange(RightFlag::edit);
  if (!*alive) co_return;
  if (!allowed) {
    // The dragged card goes back to its place.
    rows_.setRecords(rowsOf(list->state(), expandedId_));
    co_return;
  }
  list->add(CategoryListReorderEvent{oldIndex, newIndex});
}

void CategoryListViews::reorderItems(int oldIndex, int newIndex) {
  spawnGuarded([this, oldIndex, newIndex] { return reorderItemsFlow(oldIndex, newIndex); }, lcDisplayInventory(),
               QStringLiteral("CategoryListItemWidget"), QStringLiteral("reorderItems"));
}

QCoro::Task<> CategoryListViews::reorderItemsFlow(int oldIndex, int newIndex) {
  const std::shared_ptr<CategoriesListBloc> list = services_.list;
  const std::shared_ptr<bool> alive = alive_;
  if (!list || oldIndex == newIndex) co_return;
  // Remembers which card the drag happened in, since another card may be opened or this one closed
  // while the PIN is asked.
  const QString categoryId = expandedId_;
  const bool allowed = co_await mayChange(RightFlag::edit);
  if (!*alive) co_return;
  // The card may have moved while the PIN was asked: its place is looked up now.
  const int categoryIndex = categoryId.isEmpty() ? -1 : shownIndexOf(list->state(), categoryId);
  if (!allowed || categoryIndex < 0) {
    // Refused, or the card is no longer shown: the model is set again from a copy of its own
    // records, whose order the drag has not changed, to undo the move on screen.
    children_.setRecords(std::vector<CategoryFiledRow>(children_.records()));
    co_return;
  }
  list->add(CategoryItemListReorderEvent{oldIndex, newIndex, categoryIndex});
}

void CategoryListViews::edit(int row) {
  if (!services_.list || !services_.navigator) return;
  const std::vector<CategoryModel>& shown = services_.list->state().records;
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  AddCategoryRouteArgs args;
  // The editor receives the category as JSON inside the route arguments, so it does not depend on
  // this row or on the list's records staying in place.
  args.categoryModel = AddUpdateCategoryBloc::modelJson(shown[static_cast<size_t>(row)]);
  services_.navigator->push(std::move(args));
}

void CategoryListViews::remove(int row) {
  if (!services_.list) return;
  const std::vector<CategoryModel>& shown = services_.list->state().records;
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  KitDialogHost* host = services_.dialogs ? services_.dialogs() : nullptr;
  if (!host) return;
  // The id is taken now because the row number may point at another category by the time the
  // dialog is confirmed.
  const QString id = shown[static_cast<size_t>(row)].category.id;
  const std::shared_ptr<bool> alive = alive_;
  host->raise(confirmDeleteDialog(AppLocalizations::instance().text(u"inventoryWordCategory"), [this, alive, id] {
    if (!*alive) return;
    spawnGuarded([this, id] { return deleteFlow(id); }, lcDisplayInventory(),
                 QStringLiteral("CategoryListItemWidget"), QStringLiteral("delete"));
  }));
}

// The id is passed by value so it lives in the coroutine's own frame. No alive check follows the
// wait because only locals are used after it. A removal that fails is reported through the failure
// count in listed().
QCoro::Task<> CategoryListViews::deleteFlow(QString categoryId) {
  const std::shared_ptr<CategoriesListBloc> list = services_.list;
  const bool allowed = co_await mayChange(RightFlag::remove);
  if (!allowed || !list) co_return;
  list->add(CategoriesDeleteEvent{categoryId});
}

void CategoryListViews::openItem(int childRow) {
  spawnGuarded([this, childRow] { return openItemFlow(childRow); }, lcDisplayInventory(),
               QStringLiteral("CategoryListItemChildView"), QStringLiteral("open"));
}

QCoro::Task<> CategoryListViews::openItemFlow(int childRow) {
  const std::shared_ptr<CategoriesListBloc> list = services_.list;
  Navigator* navigator = services_.navigator;
  if (!list || !navigator || expandedId_.isEmpty()) co_return;
  const int open = shownIndexOf(list->state(), expandedId_);
  if (open < 0) co_return;
  // This reference into the bloc's state is used only before the wait below; the item is converted
  // to JSON first, as the records may be replaced while the editor is open.
  const std::vector<SItem>& items = list->state().records[static_cast<size_t>(open)].items;
  if (childRow < 0 || childRow >= static_cast<int>(items.size())) co_return;
  AddItemRouteArgs args;
  args.item = items[static_cast<size_t>(childRow)].toJson();
  PageRouteInfo route(routeTo(std::move(args)));
  co_await navigator->openForResult(std::move(route));
  // Whatever the editor answered, the list is the app's and is read again.
  list->add(CategoriesLoadEvent{});
}

void CategoryListViews::openFilter() {
  sheets_.openFilter(services_.list, this);
  emit sheetsChanged();
}

void CategoryListViews::openFields() {
  sheets_.openColumns(services_.list, this);
  emit sheetsChanged();
}

void CategoryListViews::closeSheets() {
  // Unlike opening, closing signals only when close() reports true.
  if (sheets_.close()) emit sheetsChanged();
}
