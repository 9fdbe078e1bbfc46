/*
 * Works out the order screen's mode changes, button flags, stock refusals and outgoing events,
 * keeping nothing between calls. The mode functions take a Modes by value and return the changed
 * copy, so the caller must store the result for a tap to have an effect. Button and stock
 * decisions are computed afresh from the order passed in. The event functions only fill in an
 * event; handing it to the engine is left to the caller.
 */
#include "display/order/quenda/quenda_order_rules.h"

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "display/order/order_screen_rules.h"

namespace {

// Accepts a space or a T between date and time. Only the first 19 characters are read, so a tail
// such as ".250" or "Z" does not spoil the match and has no effect on the time.
QDateTime quendaQuickOrderCreated(const DOrder& order, const QDateTime& now) {
  for (const QString& pattern :
       {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")}) {
    const QDateTime time = QDateTime::fromString(order.creationdt.left(19), pattern);
    if (time.isValid()) return time;
  }
  return now;
}

// " 2 " gives 2, while an empty text, "2.5" or a word gives 0. A negative number passes through,
// so callers test for above 0.
int quendaCourseNumber(const QString& course) {
  bool ok = false;
  const int number = course.trimmed().toInt(&ok);
  return ok ? number : 0;
}

}  // namespace

namespace QuendaOrderRules {

bool Modes::operator==(const Modes& other) const {
  if (info != other.info || movePlates != other.movePlates || reorder != other.reorder) return false;
  if (selected.size() != other.selected.size()) return false;
  // Selections match by id and in tap order: the same two lines tapped the other way round compare
  // as different, while a changed quantity on a line goes unnoticed.
  for (std::size_t i = 0; i < selected.size(); ++i) {
    if (selected[i].id != other.selected[i].id) return false;
  }
  return true;
}

Modes toggledInfo(Modes modes) {
  modes.info = !modes.info;
  modes.selected.clear();
  modes.reorder = false;
  modes.movePlates = false;
  return modes;
}

Modes toggledMovePlates(Modes modes) {
  modes.movePlates = !modes.movePlates;
  if (!modes.movePlates) {
    modes.info = false;
    modes.reorder = false;
    modes.selected.clear();
  }
  return modes;
}

// The selection is left as it is. It starts empty because lines join only in re-order mode, and
// endedReorder() and toggledInfo() clear it.
Modes startedReorder(Modes modes) {
  modes.reorder = true;
  modes.info = false;
  modes.movePlates = false;
  return modes;
}

Modes endedReorder(Modes modes) {
  modes.reorder = false;
  modes.selected.clear();
  return modes;
}

Modes tappedLine(Modes modes, const TOrder& line) {
  if (!modes.reorder) return modes;
  const auto found = std::find_if(modes.selected.begin(), modes.selected.end(),
                                  [&line](const TOrder& chosen) { return chosen.id == line.id; });
  if (found != modes.selected.end()) {
    modes.selected.erase(found);
  } else {
    // Stores a copy of the line as it was at the tap; later changes to the order do not reach it.
    modes.selected.push_back(line);
  }
  return modes;
}

ReorderStep reorderStep(const Modes& modes) {
  if (!modes.reorder) return ReorderStep::start;
  return modes.hasSelection() ? ReorderStep::confirm : ReorderStep::cancel;
}

const char16_t* reorderCaptionKey(const Modes& modes) {
  if (modes.hasSelection()) return u"quendaOrderConfirm";
  if (modes.reorder) return u"quendaOrderCancel";
  return u"quendaOrderReorder";
}

std::optional<std::size_t> reorderRefusal(
    const std::vector<TOrder>& selected, const std::map<int, std::vector<TOrder>>& seats,
    const std::function<std::optional<double>(const QString& itemId)>& stock) {
  for (std::size_t i = 0; i < selected.size(); ++i) {
    const QString& item = selected[i].itemid;
    const std::optional<double> counted = stock ? stock(item) : std::nullopt;
    // No stock callback, an uncounted item and a negative stock all let the line pass.
    if (!counted || *counted < 0) continue;
    // Decided before counting, so lines of negative quantity in the order cannot offset a stock of
    // 0.
    if (*counted == 0) return i;
    double units = 0;
    for (const auto& [seat, lines] : seats) {
      for (const TOrder& line : lines) {
        if (line.itemid == item) units += line.quantity;
      }
    }
    // Each re-ordered line is one more unit of its item.
    units += static_cast<double>(std::count_if(selected.begin(), selected.end(),
                                               [&item](const TOrder& line) { return line.itemid == item; }));
    // The whole selection is counted, not just the lines up to i. With a stock of 5 and 3 units
    // ordered, two selected lines make 5 and pass; a third makes 6, and the first of the three is
    // the one answered.
    if (units > *counted) return i;
  }
  return std::nullopt;
}

bool unsent(const TOrder& line) {
  return line.printed == 0;
}

bool anyUnsent(const std::map<int, std::vector<TOrder>>& seats) {
  for (const auto& [seat, lines] : seats) {
    if (std::any_of(lines.begin(), lines.end(), &unsent)) return true;
  }
  return false;
}

bool anyLine(const std::map<int, std::vector<TOrder>>& seats) {
  return std::any_of(seats.begin(), seats.end(), [](const auto& seat) { return !seat.second.empty(); });
}

bool currentSeatHasCourse(const OrderLoaded& state) {
  // A tab without an entry in tabOrders counts as a seat without courses.
  const auto seat = state.tabOrders.find(state.currentTab);
  if (seat == state.tabOrders.end()) return false;
  return std::any_of(seat->second.begin(), seat->second.end(),
                     [](const TOrder& line) { return quendaCourseNumber(line.cooking_priority) > 0; });
}

Buttons buttons(const OrderLoaded& state, const Modes& modes) {
  Buttons b;
  const DOrderType kind = state.dOrder.order_type;
  b.saveShown = kind != DOrderType::togo;
  b.saveIsCreateNew = kind == DOrderType::quickOrder;
  b.saveEnabled = b.saveIsCreateNew || state.isChanged;
  b.quickOrderCount = b.saveIsCreateNew ? static_cast<int>(state.quickOrders.size()) : 0;
  b.reorderEnabled = state.dOrder.totalsum > 0;
  b.sendEnabled = state.isChanged || anyUnsent(state.tabOrders);
  // The mode itself keeps the button shown, so it can still be turned off once the order is down
  // to one seat with no course.
  b.movePlatesShown = state.seatLabels.size() > 1 || currentSeatHasCourse(state) || modes.movePlates;
  b.atEnd = kind == DOrderType::togo;
  return b;
}

OrderEventSubmitted sendEvent(const OrderLoaded& state, const QString& screenObjectId,
                              const std::optional<QString>& note, const Edition& edition) {
  OrderScreenRules::SaveOptions options;
  options.close = true;
  options.isSend = true;
  options.note = note.value_or(QString());
  OrderEvent event = OrderScreenRules::onTapSave(screenObjectId, state, options, edition);
  // Relies on onTapSave() answering these options with a submission; std::get throws on any other
  // event.
  return std::get<OrderEventSubmitted>(std::move(event));
}

std::optional<OrderEventSubmitted> paymentEvent(const OrderLoaded& state, const QString& tableId,
                                                const std::optional<QString>& note) {
  if (!anyLine(state.tabOrders)) return std::nullopt;
  OrderEventSubmitted event;
  event.tableId = tableId;
  event.orderType = state.dOrder.order_type;
  // Without a note given, the order's own note is kept, whereas sendEvent() passes an empty one.
  event.note = note.value_or(state.dOrder.note);
  event.navigateTo = NavigateTo::checkout;
  return event;
}

double grandTotal(const DOrder& header) {
  // A missing fee counts as 0; a total of 50 with a fee of 5 gives 45.
  return header.totalsum - header.feeSum.value_or(0);
}

bool isMenuEntry(const SItem& item) {
  return item.description == QLatin1String("menu");
}

bool topHasDropDown(const SItem& item, const OrderItemsState& state) {
  return isMenuEntry(item) && !state.menuItemsList.empty();
}

bool topSelected(const SItem& item, const OrderItemsState& state) {
  if (!state.selectedMenu) return false;
  // The drop-down entry is marked for any selected menu entry, whatever its id, since the choice
  // is made inside the drop-down. Other entries need the same id.
  if (topHasDropDown(item, state)) return isMenuEntry(*state.selectedMenu);
  return state.selectedMenu->id == item.id;
}

bool bottomSelected(const SItem& category, const OrderItemsState& state) {
  return state.selectedCategory && state.selectedCategory->id == category.id;
}

OrderItemsMenuTapped topTapped(const SItem& item) {
  return OrderItemsMenuTapped{item, true, false};
}

OrderItemsMenuTapped bottomTapped(const SItem& category) {
  return OrderItemsMenuTapped{category, false, true};
}

std::vector<DOrder> quickOrdersNewestFirst(std::vector<DOrder> orders, const QDateTime& now) {
  // Orders of equal time keep their incoming order. One fixed now serves every comparison, which
  // keeps the sort consistent when several times are unreadable; those orders land ahead of all
  // earlier ones.
  std::stable_sort(orders.begin(), orders.end(), [&now](const DOrder& a, const DOrder& b) {
    return quendaQuickOrderCreated(a, now) > quendaQuickOrderCreated(b, now);
  });
  return orders;
}

QString quickOrderRow(const DOrder& order, const QDateTime& now,
                      const std::function<QString(const QDateTime&)>& formatTime) {
  const QDateTime created = quendaQuickOrderCreated(order, now);
  return AppLocalizations::instance().format(
      u"quendaOrderQuickOrderRow",
      {{QStringLiteral("number"), order.idout.value_or(QString())},
       {QStringLiteral("time"),
        formatTime ? formatTime(created) : created.toString(QStringLiteral("MM/dd/yyyy hh:mm AP"))}});
}

OrderEventLoaded quickOrderLoad(const DOrder& chosen, NavigateTo navigateTo) {
  OrderEventLoaded load;
  load.orderId = chosen.id;
  load.firstLoad = true;
  load.navigateTo = navigateTo;
  load.dOrderType = DOrderType::quickOrder;
  // At least one guest: a count of 0 loads as 1, a count of 4 stays 4.
  load.numberOfGuests = static_cast<int>(std::max<qint64>(1, chosen.guestcount));
  load.objectId = chosen.objectid;
  load.createNewQuickOrder = true;
  return load;
}

OrderEventLoaded newQuickOrderLoad(NavigateTo navigateTo) {
  OrderEventLoaded load;
  load.firstLoad = true;
  load.navigateTo = navigateTo;
  load.dOrderType = DOrderType::quickOrder;
  load.createNewQuickOrder = true;
  return load;
}

QString counterLimits(std::optional<double> minimum, std::optional<double> maximum) {
  if (!minimum || !maximum) return QString();
  const auto unlimited = [](double v) { return v == 0 || v == -1; };
  // One unlimited side is enough to hide the whole text.
  if (unlimited(*minimum) || unlimited(*maximum)) return QString();
  // A whole number keeps its decimal part, as a real number prints: 1.0.
  const auto real = [](double v) {
    QString text = QString::number(v, 'g', 15);
    // 3 prints as "3" and becomes "3.0", 2.5 stays as it is, and a number in exponent form such as
    // "1e+20" gets no suffix.
    if (!text.contains(u'.') && !text.contains(u'e')) text += QStringLiteral(".0");
    return text;
  };
  return QLatin1Char('(') + real(*minimum) + QLatin1Char('/') + real(*maximum) + QLatin1Char(')');
}

}  // namespace QuendaOrderRules
