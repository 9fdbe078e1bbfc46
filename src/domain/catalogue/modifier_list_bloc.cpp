#include "domain/catalogue/modifier_list_bloc.h"
#include "domain/catalogue/sort_index.h"

#include <algorithm>

#include "domain/usecases/catalogue/get_local_modifiers.h"

ModifierListBloc::ModifierListBloc(std::shared_ptr<GetLocalModifiers> modifiers, QObject* parent)
    : Bloc(ModifierGroupListState{}, parent), modifiers_(std::move(modifiers)) {
  on<ModifierGroupListLoadEvent>(&ModifierListBloc::onLoad);
  on<ModifierScrollToBottomEvent>(&ModifierListBloc::onScrollToBottom);
  on<ModifierGroupListSearchEvent>(&ModifierListBloc::onSearch);
  on<ModifierGroupListSearchApply>(&ModifierListBloc::onSearchApply, debounced(kSearchPauseMs));
  on<ModifiersListVisibleSettingsEvent>(&ModifierListBloc::onVisibleFields);
}

QCoro::Task<> ModifierListBloc::onLoad(const ModifierGroupListLoadEvent&, Emit& emitter) {
  std::vector<SModifier> groups = co_await modifiers_->getAllModifiersGroups();
  if (!emitter.isActive()) co_return;
  std::erase_if(groups, [](const SModifier& g) { return g.mark_deleted != QLatin1String("0"); });
  // A group whose index is no whole number sorts as 0 instead of keeping the whole list from showing.
  std::stable_sort(groups.begin(), groups.end(), [](const SModifier& a, const SModifier& b) {
    return sortIndexValue(a.sortindex) < sortIndexValue(b.sortindex);
  });
  ModifierGroupListState next = emitter.state();
  next.status = ModifierGroupListStatus::defaultDataLoaded;
  next.modifiers = groups;
  next.shown = std::move(groups);
  next.selectedGroup.clear();
  next.loading = false;
  emitter(std::move(next));
}

void ModifierListBloc::firstPage(Emit& emitter) {
  const ModifierGroupListState& current = emitter.state();
  if (current.shown.size() >= current.modifiers.size()) return;
  ModifierGroupListState next = current;
  const size_t count = std::min<size_t>(kPageSize, current.modifiers.size());
  next.shown.assign(current.modifiers.begin(), current.modifiers.begin() + static_cast<std::ptrdiff_t>(count));
  next.status = ModifierGroupListStatus::defaultDataLoaded;
  next.selectedGroup.clear();
  next.loading = false;
  emitter(std::move(next));
}

QCoro::Task<> ModifierListBloc::onScrollToBottom(const ModifierScrollToBottomEvent&, Emit& emitter) {
  firstPage(emitter);
  co_return;
}

QCoro::Task<> ModifierListBloc::onSearch(const ModifierGroupListSearchEvent& event, Emit& emitter) {
  firstPage(emitter);
  add(ModifierGroupListSearchApply{event.text});
  co_return;
}

QCoro::Task<> ModifierListBloc::onSearchApply(const ModifierGroupListSearchApply& event, Emit& emitter) {
  ModifierGroupListState next = emitter.state();
  const QString text = event.text.toLower();
  if (text.isEmpty()) {
    next.shown = next.modifiers;
  } else {
    next.shown.clear();
    for (const SModifier& group : next.modifiers) {
      if (group.name.toLower().contains(text)) next.shown.push_back(group);
    }
  }
  next.status = ModifierGroupListStatus::searchLoaded;
  next.loading = false;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> ModifierListBloc::onVisibleFields(const ModifiersListVisibleSettingsEvent& event, Emit& emitter) {
  firstPage(emitter);
  ModifierGroupListState next = emitter.state();
  next.visibleFields = event.fields;
  next.status = ModifierGroupListStatus::searchLoaded;
  next.loading = false;
  emitter(std::move(next));
  co_return;
}
