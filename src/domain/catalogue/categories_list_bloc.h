#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/db/local_db.h"
#include "data/models/s_item.h"

class SItemOperations;
class SyncTable;

// A category with the live rows filed under it, ascending by sortindex.
// Two models are the same category when their ids are equal, whatever
// items they carry.
struct CategoryModel {
  SItem category;
  std::vector<SItem> items;

  bool operator==(const CategoryModel& other) const { return category.id == other.category.id; }
};

enum class CategoriesListFields { name, items, image };
enum class CategoriesListSortState { asc, dsc, clear };
enum class CategoriesListStatus { loading, loaded };

struct CategoriesListState {
  CategoriesListStatus status = CategoriesListStatus::loading;
  std::vector<CategoryModel> allCategories;  // every live category in manual order
  std::vector<CategoryModel> categories;     // what the views show
  bool isLoading = true;
  std::vector<CategoriesListFields> visibleFields{CategoriesListFields::name, CategoriesListFields::image,
                                                  CategoriesListFields::items};
  std::optional<CategoryModel> filterCategory;
  std::optional<CategoriesListSortState> sortState;
  // The last failed delete's text, and how many have failed in the run, so
  // that the same failure twice is shown twice.
  QString deleteFailure;
  int deleteFailures = 0;

  // Items count: an item drag changes a model's rows and nothing else.
  bool operator==(const CategoriesListState& other) const;
};

struct CategoriesLoadEvent {};
struct CategoriesSearchEvent {
  QString searchText;
};
// Positions in the shown list, as a reorderable list reports them.
struct CategoryListReorderEvent {
  int oldIndex = 0;
  int newIndex = 0;
};
struct CategoryItemListReorderEvent {
  int oldIndex = 0;
  int newIndex = 0;
  int categoryIndex = 0;  // in the shown list
};
struct CategoriesDeleteEvent {
  QString categoryId;
};
struct CategoriesListVisibleSettingsEvent {
  std::vector<CategoriesListFields> visibleFields;
};
struct CategoryListFilterEvent {
  std::optional<CategoryModel> category;
  std::optional<CategoriesListSortState> sortState;
};

using CategoriesListEvent =
    std::variant<CategoriesLoadEvent, CategoriesSearchEvent, CategoryListReorderEvent, CategoryItemListReorderEvent,
                 CategoriesDeleteEvent, CategoriesListVisibleSettingsEvent, CategoryListFilterEvent>;

// The catalogue's categories behind the categories dashboard, the category
// picker, the category views and the Dravon categories tab: one instance
// for the whole run. Each load passes the loading state and shows every
// live category (the hidden modifiers group and the modifier mirrors are no
// category's rows). It writes a drag's new manual order and a deletion, and
// pulls "s_items" after each; a refused or failed deletion is counted in the
// state with its text. The search waits 300 ms for the last keystroke.
class CategoriesListBloc : public Bloc<CategoriesListEvent, CategoriesListState> {
 public:
  static constexpr qint64 kSearchPauseMs = 300;

  struct Services {
    std::shared_ptr<SItemOperations> items;
    std::shared_ptr<SyncTable> syncTable;
  };

  explicit CategoriesListBloc(Services services, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("CategoriesListBloc"); }

  // The sortindex of a new category: after every listed one.
  QString nextSortIndex() const { return QString::number(state().allCategories.size() + 1); }

  // The pseudo-category of the filter that stands for all of them.
  static CategoryModel allCategoriesEntry();

 private:
  QCoro::Task<> onLoad(const CategoriesLoadEvent& event, Emit& emitter);
  QCoro::Task<> onSearch(const CategoriesSearchEvent& event, Emit& emitter);
  QCoro::Task<> onReorder(const CategoryListReorderEvent& event, Emit& emitter);
  QCoro::Task<> onItemReorder(const CategoryItemListReorderEvent& event, Emit& emitter);
  QCoro::Task<> onDelete(const CategoriesDeleteEvent& event, Emit& emitter);
  QCoro::Task<> onVisibleFields(const CategoriesListVisibleSettingsEvent& event, Emit& emitter);
  QCoro::Task<> onFilter(const CategoryListFilterEvent& event, Emit& emitter);
  QCoro::Task<> write(Rows changes);

  Services services_;
};
