#include "display/inventory/categories/categories_selection_controller.h"

#include <algorithm>

#include "display/inventory/categories/category_list_views.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "domain/navigation/navigator.h"

namespace {

QString categoryIdOf(const CategoryModel& model) { return model.category.id; }

// A preselected category as the caller hands it: a category record or a
// bare row. Its rows are not known here; equality goes by id.
std::optional<CategoryModel> preselectedOf(const Json& entry) {
  if (std::optional<CategoryModel> model = AddUpdateCategoryBloc::modelOf(entry)) {
    model->items.clear();
    return model;
  }
  if (!entry.is_object()) return std::nullopt;
  try {
    return CategoryModel{SItem::fromJson(entry), {}};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

CategoriesSelectionController::CategoriesSelectionController(Services services, CategoriesSelectionRouteArgs args,
                                                             QObject* parent)
    : QObject(parent), services_(std::move(services)), args_(std::move(args)), ticks_(categoryIdOf) {
  if (args_.selectedCategories.is_array()) {
    for (const Json& entry : args_.selectedCategories) {
      if (std::optional<CategoryModel> model = preselectedOf(entry)) ticks_.choose(std::move(*model));
    }
  }
  if (!services_.list) return;
  listed_ = services_.list->onState([this](const CategoriesListState&) { showRows(); });
  showRows();
  services_.list->add(CategoriesLoadEvent{});
}

CategoriesSelectionController::~CategoriesSelectionController() { listed_.cancel(); }

bool CategoriesSelectionController::loading() const {
  return !services_.list || services_.list->state().status == RecordListStatus::loading;
}

bool CategoriesSelectionController::allTicked() const {
  if (!services_.list) return false;
  return ticks_.allShown(services_.list->state().records, categoryIdOf);
}

void CategoriesSelectionController::showRows() {
  std::vector<CategoryPickRow> rows;
  if (services_.list) {
    for (const CategoryModel& model : services_.list->state().records) {
      rows.push_back(CategoryPickRow{model.category.id, CatalogueItemCells::shownName(model.category.name),
                                     CategoryListViews::shownPicture(model.category.picture),
                                     ticks_.has(model.category.id)});
    }
  }
  rows_.updateRecords(std::move(rows));
  emit selectionChanged();
}

void CategoriesSelectionController::search(const QString& text) {
  if (services_.list) services_.list->add(CategoriesSearchEvent{text});
}

void CategoriesSelectionController::setTicked(int row, bool ticked) {
  if (!services_.list) return;
  const std::vector<CategoryModel>& shown = services_.list->state().records;
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  const CategoryModel& model = shown[static_cast<size_t>(row)];
  if (ticked) {
    ticks_.choose(model);
  } else {
    ticks_.drop(model.category.id);
  }
  showRows();
}

void CategoriesSelectionController::setAllTicked(bool ticked) {
  if (!services_.list) return;
  ticks_.setShown(services_.list->state().records, ticked, categoryIdOf,
                  [](const CategoryModel& model) { return model; });
  showRows();
}

void CategoriesSelectionController::add() {
  if (services_.navigator) services_.navigator->push(AddCategoryRouteArgs{});
}

void CategoriesSelectionController::apply() {
  Json chosenModels = Json::array();
  for (const CategoryModel& model : ticks_.chosen())
    chosenModels.push_back(AddUpdateCategoryBloc::modelJson(model));
  if (args_.onApply) args_.onApply(chosenModels);
  if (services_.navigator) services_.navigator->pop();
}

void CategoriesSelectionController::back() {
  if (services_.navigator) services_.navigator->pop();
}
