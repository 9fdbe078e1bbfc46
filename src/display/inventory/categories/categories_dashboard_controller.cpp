/*
 * Passes the page's gestures on to the list machine and the navigator, and asks for a load once at
 * construction. `searchText_` keeps the last text sent, so typing the same text again sends no
 * event.
 */
#include "display/inventory/categories/categories_dashboard_controller.h"

#include "domain/navigation/inventory_routes.h"
#include "domain/navigation/navigator.h"

// The list and the navigator are copied before `views_` moves their source away, so `views_` must
// stay declared after them.
CategoriesDashboardController::CategoriesDashboardController(Services services, QObject* parent)
    : QObject(parent),
      list_(services.views.list),
      navigator_(services.views.navigator),
      canPop_(services.canPop),
      openDrawer_(std::move(services.openDrawer)),
      views_(std::move(services.views)) {
  if (list_) list_->add(CategoriesLoadEvent{});
}

void CategoriesDashboardController::search(const QString& text) {
  if (text == searchText_) return;
  searchText_ = text;
  emit searchChanged();
  if (list_) list_->add(CategoriesSearchEvent{text});
}

void CategoriesDashboardController::clearSearch() {
  if (searchText_.isEmpty()) return;
  search(QString());
}

void CategoriesDashboardController::add() {
  if (navigator_) navigator_->push(AddCategoryRouteArgs{});
}

void CategoriesDashboardController::back() {
  if (navigator_) navigator_->pop();
}

void CategoriesDashboardController::openDrawer() {
  if (openDrawer_) openDrawer_();
}
