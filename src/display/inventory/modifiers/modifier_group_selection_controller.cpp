#include "display/inventory/modifiers/modifier_group_selection_controller.h"

#include <algorithm>

#include "core/money/decimal_extension.h"
#include "domain/navigation/navigator.h"

namespace {

QString groupIdOf(const SModifier& group) { return group.id; }

std::vector<SModifier> groupsOfJson(const Json& list) {
  std::vector<SModifier> groups;
  if (!list.is_array()) return groups;
  for (const Json& row : list) {
    if (!row.is_object()) continue;
    try {
      groups.push_back(SModifier::fromJson(row));
    } catch (const std::exception&) {
      continue;
    }
  }
  return groups;
}

}  // namespace

ModifierGroupSelectionController::ModifierGroupSelectionController(Services services,
                                                                   ModifiersGroupSelectionRouteArgs args,
                                                                   QObject* parent)
    : QObject(parent), services_(std::move(services)), args_(std::move(args)),
      ticks_(groupIdOf, groupsOfJson(args_.selectedModifier)) {
  const std::shared_ptr<ModifierListBloc> list = services_.list;
  if (!list) return;
  subscription_ = list->onState([this](const ModifierGroupListState& state) { follow(state); });
  follow(list->state());
  list->add(ModifierGroupListLoadEvent{});
}

ModifierGroupSelectionController::~ModifierGroupSelectionController() {
  subscription_.cancel();
}

void ModifierGroupSelectionController::follow(const ModifierGroupListState& state) {
  shown_ = state.records;
  loading_ = state.status == RecordListStatus::loading;
  show();
}

bool ModifierGroupSelectionController::allTicked() const {
  return ticks_.allShown(shown_, groupIdOf);
}

void ModifierGroupSelectionController::show() {
  std::vector<GroupChoiceRow> rows;
  rows.reserve(shown_.size());
  for (const SModifier& g : shown_) {
    rows.push_back(GroupChoiceRow{g.id, g.name, DecimalExtension::correctWithMark(storedModifierPrice(g.price, services_.priceFactor)), g.mincount,
                                  g.maxcount, ticks_.has(g.id)});
  }
  rows_.updateRecords(std::move(rows));
  emit groupsChanged();
}

void ModifierGroupSelectionController::toggle(int row) {
  if (row < 0 || row >= static_cast<int>(shown_.size())) return;
  const SModifier& group = shown_[static_cast<size_t>(row)];
  if (ticks_.has(group.id)) {
    ticks_.drop(group.id);
  } else {
    ticks_.choose(group);
  }
  show();
}

void ModifierGroupSelectionController::setAllTicked(bool on) {
  // Only the groups in view change; a ticked group a search hides stays.
  ticks_.setShown(shown_, on, groupIdOf, [](const SModifier& group) { return group; });
  show();
}

void ModifierGroupSelectionController::setSearch(const QString& text) {
  if (text == search_) return;
  search_ = text;
  emit searchChanged();
  if (services_.list) services_.list->add(ModifierGroupListSearchEvent{text});
}

void ModifierGroupSelectionController::addGroup() {
  if (!services_.navigator) return;
  AddEditModifierGroupRouteArgs args;
  args.showAddToItem = false;
  services_.navigator->push(std::move(args));
}

void ModifierGroupSelectionController::apply() {
  Json list = Json::array();
  for (const SModifier& group : ticks_.chosen()) list.push_back(group.toJson());
  if (args_.onApply) args_.onApply(list);
  if (services_.navigator) services_.navigator->pop();
}

void ModifierGroupSelectionController::back() {
  if (services_.navigator) services_.navigator->pop();
}
