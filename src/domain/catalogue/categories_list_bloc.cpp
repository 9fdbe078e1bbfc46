#include "domain/catalogue/categories_list_bloc.h"

#include <QHash>

#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "core/forms/row_write.h"
#include "core/l10n/app_localizations.h"
#include "domain/catalogue/manual_order.h"
#include "domain/catalogue/sort_index.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

bool sameModels(const std::vector<CategoryModel>& a, const std::vector<CategoryModel>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CategoryModel& x, const CategoryModel& y) {
    return x.category == y.category && x.items == y.items;
  });
}

bool inCategoryOrder(const SItem& a, const SItem& b) { return sortIndexValue(a.sortindex) < sortIndexValue(b.sortindex); }

std::vector<SItem> categoryRowsOf(const std::vector<CategoryModel>& models) {
  std::vector<SItem> rows;
  rows.reserve(models.size());
  for (const CategoryModel& model : models) rows.push_back(model.category);
  return rows;
}

// The models in the order of `rows`, their category rows taken from `rows`.
std::vector<CategoryModel> modelsInOrderOf(const std::vector<SItem>& rows, const std::vector<CategoryModel>& models) {
  QHash<QString, const CategoryModel*> byId;
  for (const CategoryModel& model : models) byId.insert(model.category.id, &model);
  std::vector<CategoryModel> ordered;
  for (const SItem& row : rows) {
    if (const CategoryModel* model = byId.value(row.id)) ordered.push_back(CategoryModel{row, model->items});
  }
  return ordered;
}

CategoriesListState loadedFrom(const CategoriesListState& current) {
  CategoriesListState next = current;
  next.status = CategoriesListStatus::loaded;
  next.isLoading = false;
  next.filterCategory.reset();
  next.sortState.reset();
  return next;
}

}  // namespace

bool CategoriesListState::operator==(const CategoriesListState& other) const {
  return status == other.status && isLoading == other.isLoading && visibleFields == other.visibleFields &&
         filterCategory == other.filterCategory && sortState == other.sortState &&
         deleteFailure == other.deleteFailure && deleteFailures == other.deleteFailures &&
         sameModels(allCategories, other.allCategories) && sameModels(categories, other.categories);
}

CategoriesListBloc::CategoriesListBloc(Services services, QObject* parent)
    : Bloc(CategoriesListState{}, parent), services_(std::move(services)) {
  on<CategoriesLoadEvent>(&CategoriesListBloc::onLoad);
  on<CategoriesSearchEvent>(&CategoriesListBloc::onSearch, debounced(kSearchPauseMs));
  on<CategoryListReorderEvent>(&CategoriesListBloc::onReorder);
  on<CategoryItemListReorderEvent>(&CategoriesListBloc::onItemReorder);
  on<CategoriesDeleteEvent>(&CategoriesListBloc::onDelete);
  on<CategoriesListVisibleSettingsEvent>(&CategoriesListBloc::onVisibleFields);
  on<CategoryListFilterEvent>(&CategoriesListBloc::onFilter);
}

CategoryModel CategoriesListBloc::allCategoriesEntry() {
  CategoryModel all;
  all.category.id = QStringLiteral("default");
  all.category.name = QStringLiteral("Default");
  all.category.isgroup = QStringLiteral("1");
  return all;
}

QCoro::Task<> CategoriesListBloc::onLoad(const CategoriesLoadEvent&, Emit& emitter) {
  const CategoriesListState before = emitter.state();
  CategoriesListState loading;
  loading.visibleFields = before.visibleFields;
  loading.deleteFailure = before.deleteFailure;
  loading.deleteFailures = before.deleteFailures;
  emitter(loading);

  std::vector<SItem> rows;
  std::exception_ptr failed;
  try {
    rows = co_await services_.items->getItems();
  } catch (...) {
    failed = std::current_exception();
  }
  if (!emitter.isActive()) co_return;
  if (failed) {
    // The lists stay as they were rather than in progress until the next load.
    emitter(loadedFrom(before));
    co_await ExceptionUtils::logRuntime(failed, QString(), name(), QStringLiteral("_onCategoriesLoad"));
    co_return;
  }
  std::erase_if(rows, [](const SItem& row) {
    return row.product_type == QLatin1String("7") || row.mark_deleted != QLatin1String("0");
  });
  QHash<QString, std::vector<SItem>> filed;
  for (const SItem& row : rows) filed[row.parentid].push_back(row);
  std::vector<CategoryModel> models;
  for (const SItem& row : rows) {
    if (row.isgroup != QLatin1String("1")) continue;
    std::vector<SItem> items = filed.value(row.id);
    std::stable_sort(items.begin(), items.end(), inCategoryOrder);
    models.push_back(CategoryModel{row, std::move(items)});
  }
  std::stable_sort(models.begin(), models.end(), [](const CategoryModel& a, const CategoryModel& b) {
    return inCategoryOrder(a.category, b.category);
  });
  CategoriesListState next = loadedFrom(emitter.state());
  next.allCategories = models;
  next.categories = std::move(models);
  emitter(std::move(next));
}

QCoro::Task<> CategoriesListBloc::onSearch(const CategoriesSearchEvent& event, Emit& emitter) {
  const QString text = event.searchText.toLower();
  CategoriesListState next = loadedFrom(emitter.state());
  next.categories.clear();
  for (const CategoryModel& model : next.allCategories) {
    if (text.isEmpty() || model.category.name.toLower().contains(text)) next.categories.push_back(model);
  }
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> CategoriesListBloc::onFilter(const CategoryListFilterEvent& event, Emit& emitter) {
  CategoriesListState next = loadedFrom(emitter.state());
  emitter(next);
  const bool all = !event.category || event.category->category.id == QLatin1String("default") ||
                   event.category->category.name == QLatin1String("null");
  // Always a copy: the full list keeps its manual order for searches and drags.
  std::vector<CategoryModel> list;
  for (const CategoryModel& model : next.allCategories) {
    if (all || model.category.id == event.category->category.id) list.push_back(model);
  }
  if (event.sortState && *event.sortState != CategoriesListSortState::clear) {
    const bool ascending = *event.sortState == CategoriesListSortState::asc;
    std::stable_sort(list.begin(), list.end(), [ascending](const CategoryModel& a, const CategoryModel& b) {
      const QString x = a.category.name.toLower();
      const QString y = b.category.name.toLower();
      return ascending ? x < y : y < x;
    });
  }
  next.categories = std::move(list);
  next.filterCategory = event.category;
  next.sortState = event.sortState;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> CategoriesListBloc::onVisibleFields(const CategoriesListVisibleSettingsEvent& event, Emit& emitter) {
  CategoriesListState next = loadedFrom(emitter.state());
  next.visibleFields = event.visibleFields;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> CategoriesListBloc::write(Rows changes) {
  co_await services_.items->updateItems(std::move(changes));
  co_await services_.syncTable->handle(QStringLiteral("s_items"));
}

QCoro::Task<> CategoriesListBloc::onReorder(const CategoryListReorderEvent& event, Emit& emitter) {
  const CategoriesListState& current = emitter.state();
  ManualReorder moved = reorderManually(categoryRowsOf(current.categories), categoryRowsOf(current.allCategories),
                                        event.oldIndex, event.newIndex);
  CategoriesListState next = loadedFrom(current);
  next.allCategories = modelsInOrderOf(moved.full, current.allCategories);
  // The shown models in their new order, with the numbers just written.
  QHash<QString, const CategoryModel*> renumbered;
  for (const CategoryModel& model : next.allCategories) renumbered.insert(model.category.id, &model);
  next.categories.clear();
  for (const SItem& row : moved.shown) {
    if (const CategoryModel* model = renumbered.value(row.id)) next.categories.push_back(*model);
  }
  emitter(std::move(next));
  co_await write(std::move(moved.changes));
}

QCoro::Task<> CategoriesListBloc::onItemReorder(const CategoryItemListReorderEvent& event, Emit& emitter) {
  const CategoriesListState& current = emitter.state();
  if (event.categoryIndex < 0 || event.categoryIndex >= static_cast<int>(current.categories.size())) co_return;
  const QString categoryId = current.categories[event.categoryIndex].category.id;
  const std::vector<SItem> items = current.categories[event.categoryIndex].items;
  ManualReorder moved = reorderManually(items, items, event.oldIndex, event.newIndex);
  CategoriesListState next = loadedFrom(current);
  for (auto* list : {&next.categories, &next.allCategories}) {
    for (CategoryModel& model : *list) {
      if (model.category.id == categoryId) model.items = moved.full;
    }
  }
  emitter(std::move(next));
  co_await write(std::move(moved.changes));
}

QCoro::Task<> CategoriesListBloc::onDelete(const CategoriesDeleteEvent& event, Emit& emitter) {
  std::exception_ptr failed;
  try {
    Json values = Json::object();
    values["mark_deleted"] = "1";
    const RowWriteOutcome outcome = co_await services_.items->changeItem(std::move(values), event.categoryId);
    if (!outcome.ok) {
      throw RuntimeException(
          outcome.refusal.isEmpty() ? AppLocalizations::instance().text(u"unknownError") : outcome.refusal,
          QStringLiteral("CategoriesListBloc"), QStringLiteral("_onDeleteCategory"));
    }
    co_await services_.syncTable->handle(QStringLiteral("s_items"));
  } catch (...) {
    failed = std::current_exception();
  }
  if (failed) {
    co_await ExceptionUtils::logRuntime(failed, QString(), QStringLiteral("CategoriesListBloc"),
                                        QStringLiteral("_onDeleteCategory"));
    if (!emitter.isActive()) co_return;
    CategoriesListState next = emitter.state();
    next.deleteFailure = failureText(failed);
    if (next.deleteFailure.isEmpty()) next.deleteFailure = AppLocalizations::instance().text(u"unknownError");
    ++next.deleteFailures;
    emitter(std::move(next));
    co_return;
  }
  if (emitter.isActive()) add(CategoriesLoadEvent{});
}
