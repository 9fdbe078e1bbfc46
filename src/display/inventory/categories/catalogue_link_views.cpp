/*
 * Turns the linked rows a caller hands in into display rows, and sends add, edit and remove
 * requests outward through the navigator or the caller's callbacks. `setRows` is where `list_` is
 * replaced and the model refilled from it, so an index coming from the page refers to the same row
 * in both. Adding and removing leave `list_` untouched. Editing runs as a coroutine because a
 * category may have to be waited for, and it checks `alive_` after that wait.
 */
#include "display/inventory/categories/catalogue_link_views.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "display/inventory/inventory_logging.h"
#include "display/inventory/widgets/picked_records.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "domain/catalogue/categories_list_bloc.h"
#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"

CatalogueLinkView::CatalogueLinkView(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

// A waiting `editNow` holds its own copy of this pointer, so it can still read the flag once the
// view is gone.
CatalogueLinkView::~CatalogueLinkView() {
  *alive_ = false;
}

void CatalogueLinkView::setRows(std::vector<SItem> rows) {
  list_ = std::move(rows);
  std::vector<CatalogueLinkRow> shown;
  for (const SItem& row : list_) {
    shown.push_back(CatalogueLinkRow{row.name, row.picture.value_or(QString()), json::doubleText(row.price)});
  }
  rows_.updateRecords(std::move(shown));
  emit rowsChanged();
}

void CatalogueLinkView::add() {
  Navigator* navigator = services_.navigator;
  if (!navigator || !services_.addShown) return;
  // Copied into the picker's arguments, so that Apply does not reach through this view, which may
  // have been destroyed by then.
  const std::function<void(std::vector<SItem>)> apply = services_.onApply;
  if (services_.kind == Kind::categories) {
    CategoriesSelectionRouteArgs args;
    args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddToCategories");
    for (const SItem& row : list_)
      args.selectedCategories.push_back(AddUpdateCategoryBloc::modelJson(CategoryModel{row, {}}));
    args.onApply = [apply](const Json& chosen) {
      if (apply) apply(PickedRecords::rows(chosen));
    };
    navigator->push(std::move(args));
    return;
  }
  ItemSelectionRouteArgs args;
  args.appBarTitle = services_.selectionTitle;
  args.selectedItems = PickedRecords::json(list_);
  // The picker empties its list as it closes: the rows are read at once.
  args.onApply = [apply](const Json& chosen) {
    if (apply) apply(PickedRecords::rows(chosen));
  };
  navigator->push(std::move(args));
}

void CatalogueLinkView::edit(int index) {
  spawnGuarded([this, index] { return editNow(index); }, lcDisplayInventory(),
               QStringLiteral("CategoryViewWidget"), QStringLiteral("edit"));
}

QCoro::Task<> CatalogueLinkView::editNow(int index) {
  if (index < 0 || index >= count() || !services_.navigator) co_return;
  // A copy, since `setRows` may replace `list_` during the wait below.
  const SItem row = list_[static_cast<size_t>(index)];
  Navigator* navigator = services_.navigator;
  if (services_.kind == Kind::items) {
    AddItemRouteArgs args;
    args.item = row.toJson();
    navigator->push(std::move(args));
    co_return;
  }
  const std::shared_ptr<CategoriesListBloc> list = services_.categoriesList;
  if (!list) co_return;
  const std::shared_ptr<bool> alive = alive_;
  // An empty list is taken as not loaded yet. After the pause the search runs on whatever has
  // arrived; without a match nothing opens.
  if (list->allCategories().empty()) {
    list->add(CategoriesLoadEvent{});
    if (services_.clock) co_await services_.clock->sleep(kCategoriesWaitMs);
    if (!*alive) co_return;
  }
  for (const CategoryModel& model : list->allCategories()) {
    if (model.category.id != row.id) continue;
    AddCategoryRouteArgs args;
    args.categoryModel = AddUpdateCategoryBloc::modelJson(model);
    navigator->push(std::move(args));
    co_return;
  }
}

void CatalogueLinkView::remove(int index) {
  // The row stays until the caller shows its new list.
  if (index >= 0 && index < count() && services_.onDelete) services_.onDelete(index);
}
