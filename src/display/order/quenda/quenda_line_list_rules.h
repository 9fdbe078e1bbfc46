#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/models/s_item.h"
#include "domain/order/core_math.h"
#include "domain/order/order_states.h"
#include "ui_kit/theme/color_role.h"

// What the second edition's line list decides without drawing: its seat
// sections and course runs, each line's colours, title, marks and print
// priority, the course header's fire button, the actions a line slides out
// and the facts those actions check.
namespace QuendaLineRules {

// One seat of the list: the seat's top-level lines in the engine's order.
struct Section {
  int seatIndex = 0;
  QString label;
  QString header;  // empty when the order has a single seat label
  std::vector<TOrder> lines;
};
// The all-seats tab gives one section per seat of the order; a seat tab
// gives its own seat only (empty when the seat holds no line).
std::vector<Section> sections(const OrderLoaded& state, bool allSeatsTab);
// "Center" for the shared seat, "Seat # 2" for any other; empty with a single label.
QString sectionHeader(const QString& label, int labelCount);

// The course header above a line, when a run of a course starts there.
struct CourseHeader {
  QString course;
  QString title;            // "2 Course"
  QStringList lineIds;      // the section's lines of the course with a quantity above 0
  bool hasUnfired = false;  // one of those is not fired (-1)
  bool enabled() const { return !lineIds.isEmpty(); }
  // The priority "Course fire" sends: -1 while a line is unfired, else 0.
  qint64 firePriority() const { return hasUnfired ? -1 : 0; }
};
struct Entry {
  std::optional<CourseHeader> header;
  bool courseFired = false;  // a real course whose every line is fired
};
// One entry per line of the section, in order.
std::vector<Entry> entries(const std::vector<TOrder>& lines);

// The line's state as the card and the line show it.
TOrderType lineState(TOrder line, const QDateTime& now);
// Background of a line: move plates, then selected, then by state.
ColorRole lineColor(TOrderType state, bool selected, bool movePlates);
// Half opacity below quantity 0 and at it, unless selected.
bool dimmed(const TOrder& line, bool selected);
// "NAME", "NAME 3.0", "NAME 3.0 kg" (a unit only on a weighed line).
QString title(const TOrder& line);
// The line's time in the venue's time form ("hh:mm a" when it has none),
// the current time when `dt` does not read.
QString timeText(const QString& dt, const QDateTime& now, const QString& timePattern = QString());
// The price was changed by hand: the order's audit rows hold its "custom_price".
bool priceEdited(const TOrder& line, const std::vector<RTableDetail>& auditRows);
// The amount the line shows: its sum with its modifiers' as the order's
// calculation worked it out, so a weighed line reads what its weight costs,
// not its price per unit.
double lineAmount(const TOrder& line);

// The status button's text ("Fire", "Hold", "Hold 15 min") and the kitchen
// ticket's ("", "Fire", "Hold", "Hold15min").
QString statusPriority(qint64 priority);
QString printingPriority(qint64 priority);
// The status button is orange for every priority but none (0).
bool priorityOrange(qint64 priority);
// A tap: on hold goes to none, fired to on hold, anything else to fired.
qint64 nextPriority(qint64 priority);
// The wheel's choices, and where it opens for a priority (on hold when the
// priority is not among them).
const std::vector<qint64>& wheelChoices();
int wheelStart(qint64 priority);
// The wheel opens by a long press unless the course is fired or the line
// was saved and printed.
bool wheelOpens(const TOrder& line, bool courseFired);

// The actions a line slides out, left to right.
enum class Action { remove, comp, move, edit, voidLine };
struct ActionRights {
  bool move = false;    // "pos.order.move_items"
  bool remove = false;  // "pos.order.allow_remove_items"
};
std::vector<Action> actions(const TOrder& line, const ActionRights& rights, bool hasPayments);
// A row slides only while its quantity is above 0.
bool slides(const TOrder& line);
// The message key of an action's caption.
const char16_t* actionKey(Action action);
// What the payments add up to, the total rounded after each step.
double paymentsTotal(const std::vector<TOrderPriceType>& payments);

// The courses the modifiers panel offers: the order's courses but "0",
// sorted as text, then the highest plus one ("1" when none).
QStringList courseChoices(const std::vector<TOrder>& lines);
// The stock the modifiers panel works with: the item's stock less the whole
// units of the order's lines of the item, when the item is on a live stop
// list row and counted; none otherwise.
std::optional<int> remainingStock(const SItem& item, const std::vector<TOrder>& lines);

// The information card.
struct InfoModifier {
  QString text;   // "2x Cheese"
  double amount;  // price times quantity
};
std::vector<InfoModifier> infoModifiers(const TOrder& line);

// Whether the list scrolls after a rebuild, and where to: the seat tab to
// its end, the all-seats tab so that the end of the first section ("center",
// where new lines go) meets the bottom of the view.
bool scrollsAfterRebuild(const OrderLoaded& state, bool reorderMode, bool hasSections);
double scrollTarget(bool allSeatsTab, double maxExtent, double firstSectionHeight, double viewHeight);

}  // namespace QuendaLineRules
