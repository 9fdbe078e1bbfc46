#pragma once

#include <QString>

#include <memory>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/s_modifier.h"

class GetLocalModifiers;

// The columns of a modifier-group list, in their declared order.
enum class ModifiersListField { name, price, min, max };

enum class ModifierGroupListStatus {
  initial,            // before the first load: the lists show their progress
  defaultDataLoaded,  // after a load, or the first page brought back
  searchLoaded,       // after a search or a change of the columns
};

struct ModifierGroupListState {
  ModifierGroupListStatus status = ModifierGroupListStatus::initial;
  std::vector<SModifier> modifiers;      // every live group, in display order
  std::vector<SModifier> selectedGroup;  // no handler fills it: always empty
  std::vector<SModifier> shown;          // what the list displays
  std::vector<ModifiersListField> visibleFields{ModifiersListField::name, ModifiersListField::min,
                                                ModifiersListField::max, ModifiersListField::price};
  bool loading = true;

  bool operator==(const ModifierGroupListState&) const = default;
};

struct ModifierGroupListLoadEvent {};
struct ModifierScrollToBottomEvent {};
struct ModifierGroupListSearchEvent {
  QString text;
};
struct ModifiersListVisibleSettingsEvent {
  std::vector<ModifiersListField> fields;
};
// The search itself, 300 ms after the last keystroke; sent by the search
// event, never from outside.
struct ModifierGroupListSearchApply {
  QString text;
};

using ModifierListEvent = std::variant<ModifierGroupListLoadEvent, ModifierScrollToBottomEvent,
                                       ModifierGroupListSearchEvent, ModifiersListVisibleSettingsEvent,
                                       ModifierGroupListSearchApply>;

// The modifier groups behind every group list of the catalogue: the
// dashboard, the group picker and the Dravon modifiers tab. One instance for
// the whole run, so a search or a column choice is still there when a list
// opens again; each list asks for a load as it opens, the group editor after
// each of its writes. It only reads the local database.
//
//   initial --load--> defaultDataLoaded <--scroll / first page--+
//                          |  search, columns                    |
//                          +-----------> searchLoaded -----------+
//
// A search or a column change first brings back the first page (40 groups,
// or all when fewer) when a search has narrowed the list; the search result
// replaces it 300 ms after the last keystroke, and only the newest counts.
class ModifierListBloc : public Bloc<ModifierListEvent, ModifierGroupListState> {
 public:
  static constexpr int kPageSize = 40;
  static constexpr qint64 kSearchPauseMs = 300;

  explicit ModifierListBloc(std::shared_ptr<GetLocalModifiers> modifiers, QObject* parent = nullptr);

  QString name() const override { return QStringLiteral("ModifierListBloc"); }

  const std::vector<SModifier>& modifiers() const { return state().modifiers; }
  const std::vector<SModifier>& selectedGroup() const { return state().selectedGroup; }


 private:
  QCoro::Task<> onLoad(const ModifierGroupListLoadEvent& event, Emit& emitter);
  QCoro::Task<> onScrollToBottom(const ModifierScrollToBottomEvent& event, Emit& emitter);
  QCoro::Task<> onSearch(const ModifierGroupListSearchEvent& event, Emit& emitter);
  QCoro::Task<> onSearchApply(const ModifierGroupListSearchApply& event, Emit& emitter);
  QCoro::Task<> onVisibleFields(const ModifiersListVisibleSettingsEvent& event, Emit& emitter);
  static void firstPage(Emit& emitter);

  std::shared_ptr<GetLocalModifiers> modifiers_;
};
