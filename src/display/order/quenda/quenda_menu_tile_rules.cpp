/*
 * Decides how a menu tile looks, which step an add takes next and how entered or stored values
 * read as text. The functions keep no state and work only from their arguments, so the grid
 * controller asks them anew at each step and does the waiting and sending itself.
 */
#include "display/order/quenda/quenda_menu_tile_rules.h"

#include <QSet>

#include <algorithm>
#include <cmath>

#include "core/json/json.h"

namespace {

// The row counts only with a non-empty id and the mark "0".
bool quendaTileLiveRow(const SItem& item) {
  return item.s_stop_list_id && !item.s_stop_list_id->isEmpty() &&
         item.s_stop_list_mark_deleted == QLatin1String("0");
}

}  // namespace

namespace QuendaMenuTileRules {

// Out of stock outranks an open price, which outranks the plain price. A folder returns early with
// only its opacity set.
TileLook tileLook(const SItem& item, bool portrait, const std::function<QString(double)>& formatPrice,
                  const QString& outOfStockText, const QString& openPriceText) {
  TileLook look;
  look.nameOpacity = portrait ? 0.7 : 0.8;
  if (item.isgroup == QLatin1String("1")) return look;
  const bool outOfStock = item.isNotAvailableStockQuantity();
  look.priceShown = true;
  if (outOfStock) {
    look.priceText = outOfStockText;
  } else if (item.price == -1 || item.isOpenPrice) {
    look.priceText = openPriceText;
  } else {
    look.priceText = formatPrice ? formatPrice(item.price) : QString::number(item.price, 'f', 2);
  }
  // The portrait block marks an empty counted stock even off the stop list.
  look.priceRed = portrait ? (item.stock_quantity && *item.stock_quantity == 0) : outOfStock;
  look.badgeShown = true;
  // The badge itself stays visible without text when the stock is uncounted or used up.
  if (item.stock_quantity && !outOfStock)
    look.badgeText = QStringLiteral("Q:") + QString::number(*item.stock_quantity);
  return look;
}

bool onStopList(const QString& stopListMark) {
  return !(stopListMark.isEmpty() || stopListMark == QLatin1String("1") ||
           stopListMark == QLatin1String("null"));
}

// Fractions of a line are cut off: with stock 5 and lines of 2 and 2.7, 4 are held and 1 is left,
// so one more may be added. Negative sums count as 0 and cannot raise the stock.
bool outOfStockForAdd(const SItem& item, const std::vector<TOrder>& orderLines) {
  if (!quendaTileLiveRow(item) || !item.stock_quantity) return false;
  double held = 0;
  for (const TOrder& line : orderLines) {
    if (line.itemid == item.id && std::isfinite(line.quantity)) held += std::trunc(line.quantity);
  }
  return *item.stock_quantity - std::max(0.0, held) < 1;
}

// The order of the checks matters: the last return is reached only by a weighed item with no
// modifiers and no asked quantity.
AddStep tapStep(const SItem& item, bool outOfStock, bool hasModifiers, bool askQuantity) {
  if (outOfStock) return AddStep::refuseOutOfStock;
  if (item.price == -1 || item.isOpenPrice) return AddStep::askPrice;
  if (!hasModifiers && !askQuantity && !item.weight) return AddStep::add;
  if (hasModifiers || askQuantity) return AddStep::openModifiers;
  return AddStep::askWeight;
}

AddStep afterPriceStep(const SItem& item, bool hasModifiers, bool askQuantity, bool portrait) {
  if (item.weight) return AddStep::askWeight;
  if (portrait || (!hasModifiers && !askQuantity)) return AddStep::add;
  return AddStep::openModifiers;
}

std::optional<double> enteredWeight(const QString& text) {
  bool ok = false;
  const double weight = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(weight) || weight <= 0) return std::nullopt;
  return weight;
}

// Courses "2", "10" and "2" give "10", "2", "11": duplicates drop out, the sort is by text, and
// the next number follows the highest numeric one. A course that is no number is listed but not
// counted.
QStringList courseChoices(const std::vector<TOrder>& orderLines) {
  QSet<QString> seen;
  QStringList courses;
  qint64 highest = 0;
  for (const TOrder& line : orderLines) {
    const QString course = line.cooking_priority.trimmed();
    if (course.isEmpty() || course == QLatin1String("0") || seen.contains(course)) continue;
    seen.insert(course);
    courses << course;
    bool ok = false;
    const qint64 number = course.toLongLong(&ok);
    if (ok) highest = std::max(highest, number);
  }
  courses.sort();
  courses << QString::number(highest + 1);
  return courses;
}

QString seatLabel(const QStringList& labels, int index) {
  return index >= 0 && index < labels.size() ? labels.at(index) : QString();
}

// Only a negative quantity forces "0.00"; at 0 the amount is still shown.
QString linePriceText(double amount, double quantity, const std::function<QString(double)>& formatPrice) {
  if (quantity < 0) return QStringLiteral("0.00");
  return formatPrice ? formatPrice(amount) : QString::number(amount, 'f', 2);
}

// Amount 1 with 3 decimals gives "1.000"; decimals outside 0 to 6 are pulled to the nearer end.
QString keypadStart(double amount, int decimals) {
  return QString::number(amount, 'f', std::clamp(decimals, 0, 6));
}

QString priceAuditText(const QString& reason, double previousPrice) {
  return reason + QStringLiteral("(previous price: ") + json::doubleText(previousPrice) + QLatin1Char(')');
}

}  // namespace QuendaMenuTileRules
