/*
 * Turns a list of linked groups into display rows, picker arguments and editor arguments, and
 * edits the list in place by position. The functions hold no state: the caller owns the list and
 * redraws after a change. Null entries are tolerated when reading, and group data crosses to the
 * picker and the editor as JSON.
 */
#include "display/inventory/modifiers/linked_modifier_groups.h"

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/inventory/widgets/picked_records.h"

namespace LinkedModifierGroups {

std::vector<LinkedGroupRow> rows(const ModifierGroupEntries& groups) {
  std::vector<LinkedGroupRow> shown;
  for (const ModifierGroupEntry& group : groups) {
    if (!group) continue;
    // Money text, as every other price cell shows it.
    shown.push_back(LinkedGroupRow{group->name, DecimalExtension::correctWithMark(group->price),
                                   group->mincount, group->maxcount});
  }
  return shown;
}

ModifiersGroupSelectionRouteArgs pickerArgs(const ModifierGroupEntries& groups,
                                            std::function<void(ModifierGroupEntries)> applied) {
  ModifiersGroupSelectionRouteArgs args;
  args.appBarTitle = AppLocalizations::instance().text(u"reportsContentAddModifierGroup");
  args.selectedModifier = Json::array();
  for (const ModifierGroupEntry& group : groups) {
    if (group) args.selectedModifier.push_back(group->toJson());
  }
  // The callback is moved into the closure, so it outlives this call. An answer that is not an
  // array leaves the caller's list alone, while an empty array is passed on as an empty list.
  args.onApply = [applied = std::move(applied)](const Json& chosen) {
    if (!applied || !chosen.is_array()) return;
    ModifierGroupEntries picked;
    for (SModifier& group : PickedRecords::of<SModifier>(chosen))
      picked.push_back(std::make_shared<const SModifier>(std::move(group)));
    applied(std::move(picked));
  };
  return args;
}

bool remove(ModifierGroupEntries& groups, int index) {
  if (index < 0 || index >= static_cast<int>(groups.size())) return false;
  groups.erase(groups.begin() + index);
  return true;
}

bool move(ModifierGroupEntries& groups, int from, int to) {
  const int n = static_cast<int>(groups.size());
  if (from < 0 || from >= n || to < 0 || to >= n || from == to) return false;
  // The entry is held before the erase, and `to` is its position in the finished list: moving 0 to
  // 2 in A, B, C gives B, C, A.
  ModifierGroupEntry moved = groups[static_cast<size_t>(from)];
  groups.erase(groups.begin() + from);
  groups.insert(groups.begin() + to, std::move(moved));
  return true;
}

std::optional<AddEditModifierGroupRouteArgs> editorArgs(const ModifierGroupEntries& groups, int index, bool copy) {
  if (index < 0 || index >= static_cast<int>(groups.size()) || !groups[static_cast<size_t>(index)]) return std::nullopt;
  AddEditModifierGroupRouteArgs args;
  (copy ? args.copiedModifier : args.modifier) = groups[static_cast<size_t>(index)]->toJson();
  return args;
}

}  // namespace LinkedModifierGroups
