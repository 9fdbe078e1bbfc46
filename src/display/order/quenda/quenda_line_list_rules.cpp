/*
 * Turns the loaded order into what the line list shows and allows, as free functions that keep no
 * state of their own. Lines are first grouped by seat with sections(), then entries() walks one
 * group and decides where course headers stand. The remaining functions answer for a single line,
 * a priority or a payment list: texts, colours, offered actions, stock left and scroll position.
 * Priorities share one coding throughout: 0 is the plain state, -1 fired, -2 held, and other
 * values are shown as minutes of hold.
 */
#include "display/order/quenda/quenda_line_list_rules.h"

#include <algorithm>
#include <cmath>

#include "core/formats/venue_date_time_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/order/order_line_rules.h"
#include "hardware/printing/kitchen_receipt_data.h"

namespace QuendaLineRules {

namespace {

QString quendaLineText(const char16_t* key) {
  return AppLocalizations::instance().text(key);
}

bool quendaLineFired(const TOrder& line) {
  return line.print_priority == -1;
}

}  // namespace

// An order with a single seat label needs no band, so the empty text returned here keeps it from
// being drawn.
QString sectionHeader(const QString& label, int labelCount) {
  if (labelCount == 1) return {};
  if (label == QLatin1String("center")) return quendaLineText(u"quendaLinesCenter");
  return AppLocalizations::instance().format(u"quendaLinesSeat", {{QStringLiteral("seat"), label}});
}

// On the all-seats tab only seats with an entry in tabOrders get a section. On a seat's own tab
// there is exactly one section, even when that seat has no lines, so the result can hold a section
// without lines.
std::vector<Section> sections(const OrderLoaded& state, bool allSeatsTab) {
  const auto section = [&](int seat) {
    Section built;
    built.seatIndex = seat;
    // A seat outside the label list gets an empty label instead of an out-of-range read.
    built.label = seat >= 0 && seat < state.seatLabels.size() ? state.seatLabels.at(seat) : QString();
    built.header = sectionHeader(built.label, static_cast<int>(state.seatLabels.size()));
    const auto found = state.tabOrders.find(seat);
    if (found != state.tabOrders.end()) {
      for (const TOrder& line : found->second)
        if (line.parentid == QLatin1String("0")) built.lines.push_back(line);
    }
    return built;
  };
  std::vector<Section> built;
  if (allSeatsTab) {
    for (const auto& [seat, lines] : state.tabOrders) built.push_back(section(seat));
  } else {
    built.push_back(section(state.currentTab));
  }
  return built;
}

// Returns one entry per line, at the same index. The ids in a header come from the whole list
// given, not just the run below it: with courses 1, 2, 1 three headers appear, and the first and
// third both carry the ids of both course 1 lines. Lines with no positive quantity stay out of the
// ids and cannot keep a course unfired.
std::vector<Entry> entries(const std::vector<TOrder>& lines) {
  std::vector<Entry> built;
  built.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QString& course = lines[i].cooking_priority;
    CourseHeader header;
    header.course = course;
    header.title =
        AppLocalizations::instance().format(u"quendaLinesCourse", {{QStringLiteral("course"), course}});
    for (const TOrder& other : lines) {
      if (other.cooking_priority != course || other.quantity <= 0) continue;
      header.lineIds << other.id;
      if (!quendaLineFired(other)) header.hasUnfired = true;
    }
    Entry entry;
    entry.courseFired = !header.hasUnfired && course != QLatin1String("0");
    // Course "0" at the top gets no header, but a later change back to "0" does: courses 0, 1, 0
    // give none, a header, a header.
    const bool starts = i == 0 ? course != QLatin1String("0") : course != lines[i - 1].cooking_priority;
    if (starts) entry.header = std::move(header);
    built.push_back(std::move(entry));
  }
  return built;
}

TOrderType lineState(TOrder line, const QDateTime& now) {
  return CoreMath::getTOrderType(line, now);
}

// Move-plates mode outranks selection, and selection outranks the line's state.
ColorRole lineColor(TOrderType state, bool selected, bool movePlates) {
  if (movePlates) return ColorRole::attention;
  if (selected) return ColorRole::primary;
  switch (state) {
    case TOrderType::notFinished:
      return ColorRole::orderLineNew;
    case TOrderType::saved:
      return ColorRole::orderLineSaved;
    case TOrderType::sentToKitchen:
      return ColorRole::orderLineInKitchen;
    case TOrderType::cooked:
      return ColorRole::orderLineCooked;
  }
  return ColorRole::orderLineNew;
}

bool dimmed(const TOrder& line, bool selected) {
  return line.quantity <= 0 && !selected;
}

QString title(const TOrder& line) {
  QString text = line.name.toUpper();
  // A count reads "x2", never "2.0" beside a price, which it could be taken
  // for; a weight reads as its amount with its unit.
  if (line.quantity > 0 && line.quantity != 1) {
    const QString quantity = DecimalExtension::formatQuantityInt(line.quantity);
    text += line.isWeight ? QLatin1Char(' ') + quantity : QStringLiteral(" x") + quantity;
  }
  // Counted items all carry the venue's piece unit; naming it on every line
  // says nothing, a weight's unit does.
  if (!line.isWeight) return text;
  // The text "null" counts as no unit, the same as a missing or empty name.
  const QString unit = line.measurementName.value_or(QString());
  if (!unit.isEmpty() && unit != QLatin1String("null")) text += QLatin1Char(' ') + unit;
  return text;
}

// ISO text is tried first, then the plain pattern; text that neither can read shows the time of
// `now`.
QString timeText(const QString& dt, const QDateTime& now, const QString& timePattern) {
  QDateTime time = QDateTime::fromString(dt, Qt::ISODate);
  if (!time.isValid()) time = QDateTime::fromString(dt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!time.isValid()) time = now;
  return VenueDateTimeFormat(QString(), timePattern).time(time);
}

bool priceEdited(const TOrder& line, const std::vector<RTableDetail>& auditRows) {
  return OrderLineRules::editMark(line, auditRows, true);
}

double lineAmount(const TOrder& line) { return line.sumWithModifiers; }

// Both 0 and -1 read as fire; 15 reads as the hold word followed by "15 min".
QString statusPriority(qint64 priority) {
  const QString fire = quendaLineText(u"printingKitchenReceiptStatusFire");
  const QString hold = quendaLineText(u"printingKitchenReceiptStatusHold");
  if (priority == 0 || priority == -1) return fire;
  if (priority == -2) return hold;
  return hold + QLatin1Char(' ') + QString::number(priority) + QStringLiteral(" min");
}

QString printingPriority(qint64 priority) {
  KitchenTicketTexts texts;
  texts.fire = quendaLineText(u"printingKitchenReceiptStatusFire");
  texts.hold = quendaLineText(u"printingKitchenReceiptStatusHold");
  return KitchenReceiptData::priorityLabel(priority, texts);
}

// Tells 0 from -1, which share the same status text: only 0 is not orange.
bool priorityOrange(qint64 priority) {
  return priority != 0;
}

// Taps run 0, -1, -2 and back to 0. A timed hold such as 15 goes to -1 and so leaves its minutes
// behind.
qint64 nextPriority(qint64 priority) {
  if (priority == -2) return 0;
  if (priority == -1) return -2;
  return -1;
}

const std::vector<qint64>& wheelChoices() {
  static const std::vector<qint64> choices{-2, -1, 10, 15, 30, 45, 60};
  return choices;
}

// Gives the position in wheelChoices(), so 15 starts at 3. A priority the wheel does not offer,
// such as 0, starts at the first choice, -2.
int wheelStart(qint64 priority) {
  const std::vector<qint64>& choices = wheelChoices();
  const auto found = std::find(choices.begin(), choices.end(), priority);
  return found == choices.end() ? 0 : static_cast<int>(found - choices.begin());
}

bool wheelOpens(const TOrder& line, bool courseFired) {
  return !courseFired && !(line.isDisabled && line.printed != 0);
}

// The order of the pushes is the order of the returned actions. Removing a line in the first
// branch asks for no right, while `rights.remove` decides whether a disabled line can be voided.
std::vector<Action> actions(const TOrder& line, const ActionRights& rights, bool hasPayments) {
  std::vector<Action> shown;
  // A held line keeps the open line's actions even when it is disabled.
  if (!line.isDisabled || line.print_priority == -2) {
    shown.push_back(Action::remove);
    if (line.sumWithModifiers != 0) shown.push_back(Action::comp);
    if (rights.move) shown.push_back(Action::move);
    if (line.printed == 0) shown.push_back(Action::edit);
    return shown;
  }
  if (rights.remove) shown.push_back(Action::voidLine);
  // Here any payment on the order rules out the comp; the open line's branch above does not look
  // at payments.
  if (line.price != 0 && !hasPayments) shown.push_back(Action::comp);
  if (rights.move) shown.push_back(Action::move);
  return shown;
}

bool slides(const TOrder& line) {
  return line.quantity > 0;
}

const char16_t* actionKey(Action action) {
  switch (action) {
    case Action::remove:
      return u"quendaLinesRemove";
    case Action::comp:
      return u"quendaLinesComp";
    case Action::move:
      return u"quendaLinesMove";
    case Action::edit:
      return u"quendaLinesEdit";
    case Action::voidLine:
      return u"quendaLinesVoid";
  }
  return u"quendaLinesRemove";
}

// Corrects the sum after each addition so floating-point error does not build up; a payment
// without a sum counts as 0.
double paymentsTotal(const std::vector<TOrderPriceType>& payments) {
  double total = 0;
  for (const TOrderPriceType& payment : payments)
    total = DecimalExtension::correct(total + payment.sum.value_or(0));
  return total;
}

// Lists each course in use once, without "0", and ends with a new one after the highest: lines in
// courses 2, 1, 2 give 1, 2, 3. With no courses in use the only choice is 1.
QStringList courseChoices(const std::vector<TOrder>& lines) {
  QStringList courses;
  for (const TOrder& line : lines) {
    if (line.cooking_priority == QLatin1String("0") || courses.contains(line.cooking_priority)) continue;
    courses << line.cooking_priority;
  }
  std::sort(courses.begin(), courses.end());
  int highest = 0;
  for (const QString& course : courses) highest = std::max(highest, course.toInt());
  courses << QString::number(highest + 1);
  return courses;
}

// Nothing is returned when the item has no live stop list row or no stock quantity, which differs
// from a remaining 0. Each line's quantity is cut to a whole number before it is subtracted: stock
// 10 with lines of 2 and 1.5 leaves 7. The result goes below zero when the lines hold more than
// the stock.
std::optional<int> remainingStock(const SItem& item, const std::vector<TOrder>& lines) {
  const QString& mark = item.s_stop_list_mark_deleted;
  const bool live =
      item.s_stop_list_id && !mark.isEmpty() && mark != QLatin1String("null") && mark != QLatin1String("1");
  if (!live || !item.stock_quantity) return std::nullopt;
  int held = 0;
  for (const TOrder& line : lines)
    if (line.itemid == item.id) held += static_cast<int>(std::trunc(line.quantity));
  return *item.stock_quantity - held;
}

// The amount covers the modifier's own quantity; the line's quantity is not multiplied in.
std::vector<InfoModifier> infoModifiers(const TOrder& line) {
  std::vector<InfoModifier> rows;
  for (const TOrder& modifier : line.modifiers) {
    rows.push_back({QString::number(std::llround(modifier.quantity)) + QStringLiteral("x ") + modifier.name,
                    modifier.price * modifier.quantity});
  }
  return rows;
}

bool scrollsAfterRebuild(const OrderLoaded& state, bool reorderMode, bool hasSections) {
  return hasSections && !reorderMode && state.animateToLast;
}

// A seat's own tab jumps to the very end. The all-seats tab brings the bottom of the first section
// to the bottom of the view: a section of 900 in a view of 600 gives 300. A shorter section, or a
// list with nothing to scroll, stays at the top.
double scrollTarget(bool allSeatsTab, double maxExtent, double firstSectionHeight, double viewHeight) {
  if (!allSeatsTab) return maxExtent;
  if (maxExtent != 0 && firstSectionHeight >= viewHeight) return firstSectionHeight - viewHeight;
  return 0;
}

}  // namespace QuendaLineRules
