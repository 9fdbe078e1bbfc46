/*
 * Works out from the values passed in what to show for a line and which events a choice leads to,
 * and hands these back for the caller to send. Stored modifier lines become a per-piece selection
 * through storedSelection, tap changes that selection in place, and done weighs it against the
 * stored lines with differsFromStored. Reading and comparing share the same two helpers for
 * matching a modifier and counting per piece, so an untouched selection compares as unchanged only
 * while both keep using them. The code holds no state of its own between calls.
 */
#include "display/order/vantor/lines/vantor_modify_rules.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_discount_presets.h"

namespace {

// Empty or unreadable text counts as 0, which the group code reads as "no limit given" rather than
// as an error.
double vantorModifyNumber(const QString& text) {
  bool ok = false;
  const double value = text.trimmed().toDouble(&ok);
  return ok ? value : 0;
}

// A stored modifier line carries the modifier it was made from.
bool vantorModifyCarries(const TOrder& stored, const SModifier& modifier) {
  // A stored modifierId decides alone, even when it does not match; the item id is compared only
  // for lines without one, and an empty item id matches nothing.
  if (stored.modifierId) return *stored.modifierId == modifier.id;
  return !stored.itemid.isEmpty() && stored.itemid == modifier.modifier_id;
}

// A line's quantity per piece; a stored line without its own counts pieces.
double vantorModifyPerPiece(const TOrder& stored) {
  return stored.unit_quantity > 0 ? stored.unit_quantity : stored.quantity;
}

}  // namespace

namespace VantorModifyRules {

std::vector<Group> groupModifiers(std::vector<SModifier> modifiers) {
  // Sorting before grouping makes the groups come out in name order, and the stable sort keeps
  // modifiers with equal group names in the order they were offered.
  std::stable_sort(modifiers.begin(), modifiers.end(),
                   [](const SModifier& a, const SModifier& b) { return a.groupname < b.groupname; });
  std::vector<Group> groups;
  for (SModifier& modifier : modifiers) {
    // Groups are told apart by id, not name, so two groups sharing a name stay separate. The name
    // and limits come from the first modifier met for that id.
    auto found =
        std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.id == modifier.groupid; });
    if (found == groups.end()) {
      groups.push_back(Group{modifier.groupid,
                             modifier.groupname,
                             vantorModifyNumber(modifier.groupmin),
                             vantorModifyNumber(modifier.groupmax),
                             {}});
      // push_back may move the vector's storage, so the iterator has to be taken again before it
      // is used below.
      found = groups.end() - 1;
    }
    found->modifiers.push_back(std::move(modifier));
  }
  std::stable_partition(groups.begin(), groups.end(), [](const Group& g) { return g.min > 0; });
  return groups;
}

std::vector<FixedAction> fixedActions(bool fromOrderLine) {
  if (fromOrderLine) return {FixedAction::seat, FixedAction::request, FixedAction::discount};
  return {FixedAction::request, FixedAction::discount};
}

std::vector<FixedAction> fixedTilesAfterGroups(int groupCount, bool fromOrderLine) {
  const std::vector<FixedAction> actions = fixedActions(fromOrderLine);
  const int n = static_cast<int>(actions.size());
  std::vector<FixedAction> tiles;
  // Taking n positions in a row shows each action exactly once; only the starting action shifts
  // with the group count. For an order line after 2 groups, positions 2, 3 and 4 modulo 3 give
  // discount, seat, request. A tap must be resolved through this same list, not through
  // fixedActions.
  for (int p = groupCount; p < groupCount + n; ++p) tiles.push_back(actions[p % n]);
  return tiles;
}

QString fixedActionKey(FixedAction action) {
  switch (action) {
    case FixedAction::seat:
      return QStringLiteral("vantorLinesSeatNumber");
    case FixedAction::request:
      return QStringLiteral("vantorLinesSpecialRequest");
    case FixedAction::discount:
      return QStringLiteral("vantorLinesDiscountItem");
  }
  return QString();
}

QString title(const std::vector<TOrder>& selected, const std::optional<TOrder>& line) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  // The selection takes precedence over the panel's own line, whose name is used only when nothing
  // is selected.
  if (selected.size() > 1) {
    return l10n.format(u"vantorLinesSelectedItems",
                       QVariantMap{{QStringLiteral("count"), int(selected.size())}});
  }
  const QString name = selected.size() == 1 ? selected.front().name : (line ? line->name : QString());
  return name.isEmpty() ? l10n.text(u"vantorLinesNoName") : name;
}

QString caption(const Group& group, const std::map<QString, double>& chosenPerGroup) {
  if (group.min <= 0 && group.max <= 0) return QString();
  const auto found = chosenPerGroup.find(group.id);
  // The cast drops any fraction, so a chosen quantity of 1.5 is shown as 1.
  const int count = found == chosenPerGroup.end() ? 0 : static_cast<int>(found->second);
  const QString name = group.name.isEmpty()
                           ? AppLocalizations::instance().text(u"orderOrderScreenOrderModifyNoGroup")
                           : group.name;
  QVariantMap args{{QStringLiteral("count"), count}, {QStringLiteral("group"), name}};
  // Reached with a minimum but no maximum: the caption then names the count and the group without
  // an upper limit.
  if (group.max <= 0) return AppLocalizations::instance().format(u"vantorLinesCaptionOpen", args);
  args.insert(QStringLiteral("max"), static_cast<int>(group.max));
  return AppLocalizations::instance().format(u"vantorLinesCaption", args);
}

GroupKind kindOf(const SModifier& modifier) {
  if (OrderUtils::isOneOfManyModifier(modifier)) return GroupKind::exactlyOne;
  if (OrderUtils::isOneOfManyOrNothingModifier(modifier)) return GroupKind::zeroOrOne;
  return GroupKind::free;
}

Button button(const SModifier& modifier, const SModifier& first, const ModifierSelection& selection) {
  Button b;
  b.name = modifier.name;
  b.count = OrderUtils::getModifierCount(modifier, selection);
  b.chosen = b.count > 0;
  const double maxcount = vantorModifyNumber(modifier.maxcount);
  const double firstMax = vantorModifyNumber(first.groupmax);
  // The smaller of the modifier's own limit and the group's applies: limits of 5 and 3 give 3. A
  // modifier limit of -1 stays -1 beside a group maximum of 0 or more, and is let through below
  // along with limits above 1. The count controls still appear only once the modifier has been
  // chosen at least once.
  const double most = maxcount > firstMax ? firstMax : maxcount;
  const double groupMax = vantorModifyNumber(modifier.groupmax);
  b.counted = (most > 1 || most == -1) && b.count >= 1 && (groupMax > 1 || groupMax == 0);
  return b;
}

void tap(const SModifier& modifier, ModifierSelection& selection) {
  switch (kindOf(modifier)) {
    case GroupKind::exactlyOne:
      OrderUtils::isOneOfManyModifierOnTap(modifier, selection);
      break;
    case GroupKind::zeroOrOne:
      OrderUtils::isOneOfManyOrNothingModifierOnTap(modifier, selection);
      break;
    case GroupKind::free:
      OrderUtils::onSingleModifierTap(modifier, selection);
      break;
  }
}

ModifierSelection storedSelection(const std::vector<SModifier>& offered, const std::vector<TOrder>& stored) {
  ModifierSelection selection;
  for (const SModifier& modifier : offered) {
    std::optional<double> count;
    for (const TOrder& line : stored) {
      // Lines with quantity 0 are passed over, so they do not come back as chosen. A line with
      // quantity 4 and unit quantity 2 sets the count to 2, the number per piece.
      if (vantorModifyCarries(line, modifier) && line.quantity > 0) count = vantorModifyPerPiece(line);
    }
    if (count) selection.set(modifier, *count);
  }
  return selection;
}

bool differsFromStored(const ModifierSelection& selection, const std::vector<TOrder>& stored) {
  std::vector<const ModifierSelection::Entry*> chosen;
  for (const ModifierSelection::Entry& entry : selection.entries()) {
    if (entry.count > 0) chosen.push_back(&entry);
  }
  const auto kept =
      std::count_if(stored.begin(), stored.end(), [](const TOrder& l) { return l.quantity > 0; });
  // The totals must be compared first, because the search below only goes from chosen to stored.
  // With A and B stored and only A chosen, that search alone would find A and report no
  // difference.
  if (static_cast<std::size_t>(kept) != chosen.size()) return true;
  return std::any_of(chosen.begin(), chosen.end(), [&](const ModifierSelection::Entry* entry) {
    return std::none_of(stored.begin(), stored.end(), [&](const TOrder& line) {
      return line.quantity > 0 && vantorModifyCarries(line, entry->modifier) &&
             vantorModifyPerPiece(line) == entry->count;
    });
  });
}

std::vector<std::pair<SModifier, double>> countsOf(const std::vector<SModifier>& offered,
                                                   const ModifierSelection& selection) {
  std::vector<std::pair<SModifier, double>> counts;
  // Offered modifiers that are not chosen get a pair too, so a group whose last choice was removed
  // is still reported.
  for (const SModifier& modifier : offered) counts.emplace_back(modifier, selection.countOf(modifier));
  return counts;
}

bool sentOrDisabled(const TOrder& line) {
  return line.printed != 0 || line.isDisabled;
}

namespace {

// The first unsent line of the item in the seat tabs, seat by seat.
const TOrder* vantorModifyTwin(const std::map<int, std::vector<TOrder>>& seats, const QString& itemId) {
  // The map is walked by ascending seat number. The returned pointer refers into the caller's map
  // and is valid only while that map stays unchanged.
  for (const auto& [seat, lines] : seats) {
    for (const TOrder& line : lines) {
      if (line.parentid == QLatin1String("0") && line.itemid == itemId && !sentOrDisabled(line)) return &line;
    }
  }
  return nullptr;
}

// A twin is the same dish only with the same modifiers, piece for piece.
bool vantorModifySameModifiers(const TOrder& twin, const ModifierSelection& selection) {
  return !differsFromStored(selection, twin.modifiers);
}

}  // namespace

DonePlan done(const DoneInput& input) {
  DonePlan plan;
  // Without a line the plan is empty: no refusal and no steps.
  if (!input.line) return plan;
  const TOrder& line = *input.line;
  const QString request = input.specialRequest.trimmed();
  if (input.fromOrderLine) {
    // Only the difference is sent, not the new quantity. From 2 to 5 on the counter gives an
    // increment of 3; from 2 to 1 gives a decrement of 1, or a void count of 1 when the line is
    // sent or disabled.
    const double step = input.quantity - line.quantity;
    if (step > 0) {
      plan.steps.emplace_back(TOrderIncremented{line.id, step});
    } else if (step < 0 && sentOrDisabled(line)) {
      plan.voidCount = -step;
    } else if (step < 0) {
      plan.steps.emplace_back(OrderEvent{OrderEventTOrderDecremented{line, -step, QString()}});
    }
    // A sent line's modifiers and note are the kitchen's already.
    if (!sentOrDisabled(line) && (!request.isEmpty() || differsFromStored(input.selection, line.modifiers))) {
      OrderEventTOrderEditSeatChangeQuenda edit;
      edit.line = line;
      edit.selection = input.selection;
      // An empty request means nothing was typed, so the line's existing note is carried along
      // instead of being overwritten.
      edit.note = request.isEmpty() ? line.note : request;
      plan.steps.emplace_back(OrderEvent{std::move(edit)});
    }
    return plan;
  }
  // Required groups are checked for new items only, since the branch above has already returned
  // for order lines. A minimum of 1 with 0 chosen refuses before any step is planned.
  for (const auto& [group, counts] : input.groupCounts) {
    if (counts.first > counts.second) {
      plan.refusal = QStringLiteral("vantorLinesRequiredModifiers");
      return plan;
    }
  }
  const double quantity = input.quantity > 0 ? input.quantity : 1;
  // Only this first candidate is weighed. When its modifiers or note differ, the item is added as
  // a line of its own.
  const TOrder* twin = vantorModifyTwin(input.seats, line.itemid);
  // A request of its own makes another dish, not more of the twin.
  if (twin && vantorModifySameModifiers(*twin, input.selection) &&
      (request.isEmpty() || request == twin->note)) {
    plan.steps.emplace_back(TOrderIncremented{twin->id, quantity});
    return plan;
  }
  OrderEventTOrdersAddedFromQuenda add;
  add.itemId = line.itemid.isEmpty() ? line.id : line.itemid;
  add.item = SItem::fromJson(line.toJson());
  // The item is built from a line's JSON, so its id is set to the item id here to agree with the
  // event's itemId.
  add.item.id = add.itemId;
  add.quantity = quantity;
  add.selectedItemCountMap = input.selection;
  add.note = request;
  plan.steps.emplace_back(OrderEvent{std::move(add)});
  return plan;
}

std::vector<SeatTile> seatTiles(const QStringList& labels, int chosen) {
  std::vector<SeatTile> tiles;
  for (int i = 0; i < labels.size(); ++i) {
    const bool centre = labels[i].compare(QLatin1String("center"), Qt::CaseInsensitive) == 0;
    tiles.push_back(
        {centre ? AppLocalizations::instance().text(u"vantorLinesShare") : labels[i], i == chosen, false});
  }
  // The add tile comes last, so its index equals the number of labels and the indexes before it
  // are seat indexes.
  tiles.push_back({AppLocalizations::instance().text(u"vantorLinesAddSeat"), false, true});
  return tiles;
}

int seatOf(const TOrder& line, const QStringList& labels) {
  for (int i = 0; i < labels.size(); ++i) {
    if (labels[i].compare(line.label, Qt::CaseInsensitive) == 0) return i;
  }
  // Passed to seatTiles as the chosen seat, -1 leaves every tile unselected.
  return -1;
}

// liveSeats is taken by value as a working copy on which each move is played out. With A, B, C in
// seat 1, moving A and then B to seat 2 gives position 0 both times, because B has moved up once A
// is gone.
std::vector<OrderEventMovePlatesQuenda> moves(const std::vector<MoveLine>& lines, int target,
                                              std::map<int, std::vector<TOrder>> liveSeats) {
  std::vector<OrderEventMovePlatesQuenda> result;
  for (const MoveLine& moved : lines) {
    // Looked up where the moves before left it, its recorded seat first.
    int seat = -1;
    int position = -1;
    auto look = [&](int s) {
      const auto found = liveSeats.find(s);
      if (found == liveSeats.end()) return false;
      const auto at = std::find_if(found->second.begin(), found->second.end(),
                                   [&](const TOrder& l) { return l.id == moved.lineId; });
      if (at == found->second.end()) return false;
      seat = s;
      position = static_cast<int>(at - found->second.begin());
      return true;
    };
    if (!look(moved.seat)) {
      for (const auto& [s, list] : liveSeats) {
        if (look(s)) break;
      }
    }
    // A line found in no seat gets no move, so the result can be shorter than the input.
    if (seat < 0) continue;
    OrderEventMovePlatesQuenda move{seat, position, target, std::nullopt};
    // A move within the same seat keeps its position, so the reinsertion below leaves the order of
    // that seat as it was.
    if (seat == target) move.targetPosition = position;
    result.push_back(move);
    std::vector<TOrder>& from = liveSeats[seat];
    // Copied out before the erase, which destroys the element. The target seat is looked up
    // afterwards and created empty if the map lacks it.
    TOrder line = from[position];
    from.erase(from.begin() + position);
    std::vector<TOrder>& to = liveSeats[target];
    if (move.targetPosition && *move.targetPosition <= static_cast<int>(to.size())) {
      to.insert(to.begin() + *move.targetPosition, std::move(line));
    } else {
      to.push_back(std::move(line));
    }
  }
  return result;
}

QStringList discountTiles(const std::vector<SDiscount>& discounts) {
  QStringList tiles;
  for (const SDiscount& d : discounts) {
    tiles << d.name + QLatin1Char(' ') +
                 (OrderDiscountPresets::takesSum(d)
                      ? DecimalExtension::correctWithMark(OrderDiscountPresets::valueOf(d))
                      : d.percentvalue + QLatin1Char('%'));
  }
  return tiles;
}

std::optional<double> voidCountOf(const QString& text, double quantity) {
  bool ok = false;
  const double count = text.trimmed().toDouble(&ok);
  if (!ok || count <= 0 || count > quantity) return std::nullopt;
  return count;
}

std::optional<EventTOrderAdded> weightAdd(const SItem& item, const QString& text) {
  bool ok = false;
  const double weight = text.trimmed().toDouble(&ok);
  // Zero and negative weights are turned down like unreadable text; there is no upper bound here.
  if (!ok || weight <= 0) return std::nullopt;
  return EventTOrderAdded{item, ModifierSelection{}, weight};
}

}  // namespace VantorModifyRules
