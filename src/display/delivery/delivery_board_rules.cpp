/*
 * Stateless rules that read an order's status code and derive from it the stage, the tab, the
 * buttons, the colours and the place on the board. codeOf() comes first: it turns a missing or
 * "null" code into "0", and the other rules expect its result. For ordering, sortBoard() runs
 * before keepPlaces(), which then restores the places of cards already shown. The remaining
 * functions judge payment, find new orders and write the texts of a card.
 */
#include "display/delivery/delivery_board_rules.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Text that is no number gives 0, which puts it with the new orders in the comparisons of
// stageButtons().
int deliveryCodeNumber(const QString& code) {
  bool ok = false;
  const int n = code.toInt(&ok);
  return ok ? n : 0;
}

}  // namespace

namespace DeliveryBoardRules {

QString codeOf(const AOrder& order) {
  if (!order.dOrderDelivery) return QStringLiteral("0");
  const QString& code = order.dOrderDelivery->status_id;
  if (code.isEmpty() || code == QLatin1String("null")) return QStringLiteral("0");
  return code;
}

// Codes without a stage of their own, such as "1" or "2", read as new. `accepted` is never
// returned, and the switches below treat it like newDelivery.
DeliveryStage stageOf(const QString& code) {
  if (code == QLatin1String("3")) return DeliveryStage::cooking;
  if (code == QLatin1String("4")) return DeliveryStage::ready;
  if (code == QLatin1String("5")) return DeliveryStage::onWay;
  if (code == QLatin1String("6")) return DeliveryStage::cancel;
  if (code == QLatin1String("7")) return DeliveryStage::pickedUp;
  if (code == QLatin1String("8")) return DeliveryStage::delivered;
  return DeliveryStage::newDelivery;
}

DeliveryTab tabOf(const QString& code) {
  if (code == QLatin1String("7") || code == QLatin1String("8")) return DeliveryTab::done;
  if (code == QLatin1String("6")) return DeliveryTab::canceled;
  return DeliveryTab::inProgress;
}

// An order without a record is not a pickup, and neither is one whose use_delivery is anything but
// "0".
bool isPickup(const AOrder& order) {
  return order.dOrderDelivery && order.dOrderDelivery->use_delivery == QLatin1String("0");
}

// The buttons offer the steps still ahead, in the order the card shows them; the position is what
// the page sends back when one is pressed. Code "0" gives cooking, ready, take out or delivery,
// and cancel. Code "3" leaves ready and the one after it. Code "4" on a courier's order gives hand
// over (8), then on the way (5). Codes "7" and "8" give none.
std::vector<DeliveryStageButton> stageButtons(const QString& code, bool pickup) {
  using A = DeliveryButtonAction;
  const int n = deliveryCodeNumber(code);
  std::vector<DeliveryStageButton> buttons;
  // A card already out of the kitchen still needs its last step, or it
  // stays in progress for good: a courier's order is handed over (8), a
  // pickup is given to the guest (7).
  if (code == QLatin1String("4") || code == QLatin1String("5")) {
    if (pickup)
      buttons.push_back({u"deliveryButtonsGive", ColorRole::deliveryInk, A::send, QStringLiteral("7")});
    else
      buttons.push_back(
          {u"deliveryButtonsGiveDelivery", ColorRole::deliveryInk, A::send, QStringLiteral("8")});
  }
  // A cancelled order has one way on, back to new.
  if (code == QLatin1String("6"))
    buttons.push_back({u"deliveryLabelsNew", ColorRole::primary, A::confirmNew, QStringLiteral("0")});
  if (code == QLatin1String("6")) return buttons;
  if (n < 3)
    buttons.push_back(
        {u"deliveryButtonsCooking", ColorRole::attention, A::chooseCookingTime, QStringLiteral("3")});
  if (n < 4)
    buttons.push_back({u"deliveryBoardReady", ColorRole::deliveryReady, A::send, QStringLiteral("4")});
  // A pickup at "4" already got its "7" button above; without this test it would show two.
  if (n < 5 && !(pickup && code == QLatin1String("4"))) {
    if (pickup)
      buttons.push_back({u"deliveryButtonsTakeOut", ColorRole::deliveryInk, A::send, QStringLiteral("7")});
    else
      buttons.push_back({u"deliveryHintsDelivery", ColorRole::deliveryInk, A::send, QStringLiteral("5")});
  }
  // Cancelling is offered only before cooking starts.
  if (n < 3)
    buttons.push_back({u"deliveryBoardCancel", ColorRole::cancel, A::cancelWithNote, QStringLiteral("6")});
  return buttons;
}

// Stages on the way or finished share the muted fill, which is also the grey of the board's button
// frames.
StageColours coloursOf(DeliveryStage stage) {
  switch (stage) {
    case DeliveryStage::cooking:
      return {ColorRole::deliveryCookingGround, ColorRole::attention};
    case DeliveryStage::ready:
      return {ColorRole::deliveryReadyGround, ColorRole::deliveryReady};
    case DeliveryStage::cancel:
      return {ColorRole::deliveryCancelGround, ColorRole::cancel};
    case DeliveryStage::onWay:
    case DeliveryStage::pickedUp:
    case DeliveryStage::delivered:
      return {ColorRole::muted, ColorRole::deliveryInk};
    case DeliveryStage::newDelivery:
    case DeliveryStage::accepted:
      break;
  }
  return {ColorRole::deliveryNewGround, ColorRole::muted};
}

// Matches the border colour of coloursOf() except for new orders, whose muted border would make a
// faint text; they use the primary colour.
ColorRole stageTextColour(DeliveryStage stage) {
  switch (stage) {
    case DeliveryStage::cooking:
      return ColorRole::attention;
    case DeliveryStage::ready:
      return ColorRole::deliveryReady;
    case DeliveryStage::cancel:
      return ColorRole::cancel;
    case DeliveryStage::onWay:
    case DeliveryStage::pickedUp:
    case DeliveryStage::delivered:
      return ColorRole::deliveryInk;
    case DeliveryStage::newDelivery:
    case DeliveryStage::accepted:
      break;
  }
  return ColorRole::primary;
}

// Only the on-the-way stage is worded differently for a pickup.
const char16_t* stageTextKey(DeliveryStage stage, bool pickup) {
  switch (stage) {
    case DeliveryStage::cooking:
      return u"deliveryHintsCooking";
    case DeliveryStage::ready:
      return u"deliveryBoardReady";
    case DeliveryStage::onWay:
      return pickup ? u"deliveryButtonsOnWay" : u"deliveryHintsDelivery";
    case DeliveryStage::cancel:
      return u"deliveryHintsCanceled";
    case DeliveryStage::pickedUp:
      return u"deliveryHintsGiven";
    case DeliveryStage::delivered:
      return u"deliveryHintsDelivered";
    case DeliveryStage::newDelivery:
    case DeliveryStage::accepted:
      break;
  }
  return u"deliveryLabelsNew";
}

// The less important key is sorted first and the stable second pass keeps its order. Edits "b",
// "a", "c" with codes "3", "0", "3" become c, b, a, then a, c, b. `dtedit` is compared as text,
// and an order without one comes last among its code.
void sortBoard(std::vector<AOrder>& orders) {
  const auto editOf = [](const AOrder& o) { return o.dOrderDelivery ? o.dOrderDelivery->dtedit : QString(); };
  std::stable_sort(orders.begin(), orders.end(),
                   [&](const AOrder& a, const AOrder& b) { return editOf(a) > editOf(b); });
  std::stable_sort(orders.begin(), orders.end(),
                   [](const AOrder& a, const AOrder& b) { return codeOf(a) < codeOf(b); });
}

// With x, y shown and y, n, x sorted, the result is n, x, y: n is new and goes first, the others
// return to their old places.
void keepPlaces(const std::vector<AOrder>& shown, std::vector<AOrder>& sorted) {
  QHash<QString, qsizetype> place;
  for (size_t i = 0; i < shown.size(); ++i) place.insert(shown[i].dOrder.id, static_cast<qsizetype>(i));
  std::stable_sort(sorted.begin(), sorted.end(), [&](const AOrder& a, const AOrder& b) {
    const auto pa = place.constFind(a.dOrder.id);
    const auto pb = place.constFind(b.dOrder.id);
    // Two new orders compare as equal, so the stable sort leaves them as sortBoard() placed them.
    if (pa == place.constEnd() || pb == place.constEnd()) return pa == place.constEnd() && pb != place.constEnd();
    return *pa < *pb;
  });
}

// A closed order is paid whatever its record says; an open one without a record is not.
bool isPaid(const AOrder& order) {
  if (order.dOrder.closed == QLatin1String("1")) return true;
  return order.dOrderDelivery && order.dOrderDelivery->is_payed != QLatin1String("0");
}

// The same two codes that tabOf() files under done.
bool handsOver(const QString& code) { return code == QLatin1String("7") || code == QLatin1String("8"); }

QStringList arrivals(const QSet<QString>& before, const std::vector<AOrder>& read) {
  QStringList ids;
  for (const AOrder& order : read)
    if (!before.contains(order.dOrder.id)) ids.push_back(order.dOrder.id);
  return ids;
}

// Only code "0" counts, which includes a missing record. Codes "1" and "2" look new on the card
// but do not count here.
bool awaitsAnswer(const std::vector<AOrder>& orders) {
  return std::any_of(orders.begin(), orders.end(),
                     [](const AOrder& o) { return codeOf(o) == QLatin1String("0"); });
}

// Quantity 3 of "Soup" with the note "hot,no salt" reads "3 * Soup", then "(hot," and "no salt)"
// on lines of their own. A quantity of 1 gets no prefix.
QString lineText(const TOrder& line) {
  QString text;
  if (line.quantity > 1)
    text = QString::number(static_cast<long long>(std::floor(line.quantity))) + QStringLiteral(" * ");
  text += line.name;
  if (!line.note.isEmpty()) {
    QString note = line.note;
    note.replace(QLatin1Char(','), QStringLiteral(",\n"));
    text += QStringLiteral("\n(") + note + QLatin1Char(')');
  }
  return text;
}

// Taxes marked as included are left out too: 2.00, an included 1.00 and a deleted 0.50 add up to
// 2.00.
double taxOf(const AOrder& order) {
  double sum = 0;
  for (const TOrderTax& tax : order.tOrderTaxes)
    if (tax.mark_deleted != QLatin1String("1") && tax.included != QLatin1String("1")) sum += tax.tax_amount;
  return sum;
}

// Tries the ISO form, then the blank-separated one. If both fail the moment stays invalid and
// momentText() answers with an empty text.
QString timeText(const QString& dt, const QString& dateFormat, const QLocale& locale) {
  QDateTime moment = QDateTime::fromString(dt, Qt::ISODateWithMs);
  if (!moment.isValid()) moment = QDateTime::fromString(dt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return momentText(moment, dateFormat, locale);
}

QString momentText(const QDateTime& moment, const QString& dateFormat, const QLocale& locale) {
  if (!moment.isValid()) return {};
  // The plain C locale reads times as "HH:mm:ss": hours and minutes as in
  // English then.
  const QLocale shown =
      locale.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates) : locale;
  return shown.toString(moment.time(), QLocale::ShortFormat) + QLatin1Char(' ') + moment.toString(dateFormat);
}

QString noteText(const AOrder& order) {
  QString note = order.dOrder.note;
  // Notes from this source use bars as separators: "a|b" is shown as "a,b".
  if (order.dOrderDelivery && order.dOrderDelivery->source_name.contains(QLatin1String("Velmar")))
    note.replace(QLatin1Char('|'), QLatin1Char(','));
  return note;
}

}  // namespace DeliveryBoardRules
