#pragma once

// What the Vantor modifier panel shows and what its keys send, decided
// without drawing: the groups in their order, the tiles and buttons, the
// caption and title, the confirm button's events and the seat and discount
// views' events. Refusals are message keys of the message tables.

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_modifier.h"
#include "data/models/s_types_payment.h"
#include "display/order/order_line_satellites.h"
#include "domain/order/modifier_rules.h"
#include "domain/order/order_events.h"

namespace VantorModifyRules {

struct Group {
  QString id;    // empty for modifiers without a group
  QString name;  // empty for a group without a name
  double min = 0;
  double max = 0;
  std::vector<SModifier> modifiers;
};
// The offered modifiers by group, sorted by group name, required groups
// (minimum above 0) first; each part keeps the name order.
std::vector<Group> groupModifiers(std::vector<SModifier> modifiers);

// The fixed line actions; the seat only for a line of the order.
enum class FixedAction { seat, request, discount };
std::vector<FixedAction> fixedActions(bool fromOrderLine);
// The fixed tiles that follow `groupCount` group tiles: the tile at grid
// position p stands for action p modulo the number of actions.
std::vector<FixedAction> fixedTilesAfterGroups(int groupCount, bool fromOrderLine);
QString fixedActionKey(FixedAction action);

// The panel's title: the count of the selected lines, the one selected
// line's name, or the panel line's name ("Pizza" without one).
QString title(const std::vector<TOrder>& selected, const std::optional<TOrder>& line);
// "1 of 3 from Base" for the caption's group; empty for a group without limits.
QString caption(const Group& group, const std::map<QString, double>& chosenPerGroup);

enum class GroupKind { exactlyOne, zeroOrOne, free };
GroupKind kindOf(const SModifier& modifier);

struct Button {
  QString name;
  double count = 0;
  bool chosen = false;   // framed
  bool counted = false;  // shows plus, minus and the count
};
// The button of `modifier` in the group whose first modifier is `first`.
Button button(const SModifier& modifier, const SModifier& first, const ModifierSelection& selection);
// A tap on the button's body, by the group's kind.
void tap(const SModifier& modifier, ModifierSelection& selection);

// The panel's selection from a line's stored modifier lines: a modifier
// chosen per piece as many times as its stored line says (the last wins).
ModifierSelection storedSelection(const std::vector<SModifier>& offered, const std::vector<TOrder>& stored);
// Whether the selection differs from the stored modifier lines.
bool differsFromStored(const ModifierSelection& selection, const std::vector<TOrder>& stored);
// The chosen quantity per group, for the view state's group counts.
std::vector<std::pair<SModifier, double>> countsOf(const std::vector<SModifier>& offered,
                                                   const ModifierSelection& selection);

bool sentOrDisabled(const TOrder& line);

// One thing the confirm button sends.
using Step = std::variant<OrderEvent, TOrderIncremented, EventSetTOrderNote>;

struct DoneInput {
  std::optional<TOrder> line;
  bool fromOrderLine = false;
  ModifierSelection selection;
  double quantity = 1;  // the counter
  // Per group: its minimum and the quantity chosen in it.
  std::map<QString, std::pair<double, double>> groupCounts;
  QString specialRequest;
  std::map<int, std::vector<TOrder>> seats;  // the loaded order's seat tabs
};
struct DonePlan {
  std::optional<QString> refusal;  // shown; nothing is sent and the panel stays
  std::vector<Step> steps;
  // Lowering a sent or disabled line: this many go through the void flow.
  std::optional<double> voidCount;
};
DonePlan done(const DoneInput& input);

// The seat view: one tile per seat label ("center" as "Share") and "+ Add Seat".
struct SeatTile {
  QString label;
  bool selected = false;
  bool addSeat = false;
};
std::vector<SeatTile> seatTiles(const QStringList& labels, int chosen);
// The seat a line sits in: the index of its seat label, -1 when none.
int seatOf(const TOrder& line, const QStringList& labels);
// The moves to seat `target`, one per line in the order given, each with the
// position its line has once the moves before it are done.
struct MoveLine {
  QString lineId;
  int seat = 0;  // where the line was recorded
};
std::vector<OrderEventMovePlatesQuenda> moves(const std::vector<MoveLine>& lines, int target,
                                              std::map<int, std::vector<TOrder>> liveSeats);

// The discount view's tiles: "name 10%", or "name $ 5.00" for an amount.
QStringList discountTiles(const std::vector<SDiscount>& discounts);

// The weight entry's add: none for an empty or unreadable text.
std::optional<EventTOrderAdded> weightAdd(const SItem& item, const QString& text);

// The typed part of a line of `quantity` to void: none unless it is more
// than 0 and no more than the line.
std::optional<double> voidCountOf(const QString& text, double quantity);

}  // namespace VantorModifyRules
