/*
 * Feeds the category picker: the caller's JSON becomes ticks, the list machine's records become
 * rows, and chosen categories go back out as JSON. The constructor sets the ticks first, then
 * subscribes and shows what the machine already holds, and last asks for a load whose states
 * redraw the rows. A search goes to the same machine, while the ticks are kept apart in `ticks_`.
 */
#include "display/inventory/categories/categories_selection_controller.h"

#include "display/inventory/categories/category_list_views.h"
#include "display/inventory/items/catalogue_item_cells.h"
#include "domain/catalogue/add_update_category_bloc.h"
#include "domain/navigation/navigator.h"

namespace {

QString categoryIdOf(const CategoryModel& model) { return model.category.id; }

// A preselected category as the caller hands it: a category record or a
// bare row. Its rows are not known here; equality goes by id.
std::optional<CategoryModel> preselectedOne(const Json& entry) {
  if (std::optional<CategoryModel> model = AddUpdateCategoryBloc::modelOf(entry)) {
    // Cleared so that both accepted shapes give the same result, a category without rows.
    model->items.clear();
    return model;
  }
  if (!entry.is_object()) return std::nullopt;
  // An object that cannot be read as a row gives no category, and `preselectedOf` goes on with the
  // remaining entries.
  try {
    return CategoryModel{SItem::fromJson(entry), {}};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::vector<CategoryModel> preselectedOf(const Json& list) {
  std::vector<CategoryModel> models;
  if (!list.is_array()) return models;
  for (const Json& entry : list) {
    if (std::optional<CategoryModel> model = preselectedOne(entry)) models.push_back(std::move(*model));
  }
  return models;
}

// `shown` returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<CategoryModel> kNoCategories;

}  // namespace

CategoriesSelectionController::CategoriesSelectionController(Services services, CategoriesSelectionRouteArgs args,
                                                             QObject* parent)
    : CataloguePickerOf(categoryIdOf, {}, services.navigator, QString(), std::move(args.onApply), parent),
      services_(std::move(services)) {
  // Handed in twice, a category is ticked once.
  for (CategoryModel& model : preselectedOf(args.selectedCategories)) ticks_.choose(std::move(model));
  // Without a list machine `loading` stays true and `shown` stays empty.
  if (!services_.list) return;
  listed_ = services_.list->onState([this](const CategoriesListState&) { showRows(); });
  showRows();
  services_.list->add(CategoriesLoadEvent{});
}

// The callback captures `this`, and the list machine outlives the page.
CategoriesSelectionController::~CategoriesSelectionController() { listed_.cancel(); }

bool CategoriesSelectionController::loading() const {
  return !services_.list || services_.list->state().status == RecordListStatus::loading;
}

const std::vector<CategoryModel>& CategoriesSelectionController::shown() const {
  return services_.list ? services_.list->state().records : kNoCategories;
}

CategoryPickRow CategoriesSelectionController::rowOf(const CategoryModel& model, bool ticked) const {
  return CategoryPickRow{model.category.id, CatalogueItemCells::shownName(model.category.name),
                         CategoryListViews::shownPicture(model.category.picture), ticked};
}

Json CategoriesSelectionController::jsonOf(const CategoryModel& model) const {
  return AddUpdateCategoryBloc::modelJson(model);
}

void CategoriesSelectionController::search(const QString& text) {
  if (services_.list) services_.list->add(CategoriesSearchEvent{text});
}

void CategoriesSelectionController::add() {
  if (services_.navigator) services_.navigator->push(AddCategoryRouteArgs{});
}
