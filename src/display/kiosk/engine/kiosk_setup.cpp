/*
 * Works on plain values, with no bloc, settings or window involved. ProductSearch folds an item
 * list once into rows, and find() reads those rows for each typed text; the remaining functions
 * keep no state between calls.
 */
#include "display/kiosk/engine/kiosk_setup.h"

#include <QRegularExpression>

namespace KioskSetup {

// Each row keeps the address of an item, so the vector must outlive this object and must not be
// resized meanwhile.
ProductSearch::ProductSearch(const std::vector<SItem>& items) {
  folded_.reserve(items.size());
  for (const SItem& item : items) {
    QStringList codes;
    codes.reserve(item.shtrih.size());
    for (const QString& code : item.shtrih) codes << code.toCaseFolded();
    folded_.push_back({&item, item.mainShtrih.toCaseFolded(), std::move(codes), item.name.toCaseFolded()});
  }
}

std::vector<const SItem*> ProductSearch::find(const QString& text) const {
  std::vector<const SItem*> found;
  if (text.isEmpty()) return found;
  const QString typed = text.toCaseFolded();
  for (const Folded& row : folded_) {
    if (row.mainCode == typed) found.push_back(row.item);
  }
  // One exact main code ends the search: typing "12" returns the item coded 12 and leaves out one
  // named "Cola 12".
  if (!found.empty()) return found;
  for (const Folded& row : folded_) {
    if (row.codes.contains(typed)) found.push_back(row.item);
  }
  if (!found.empty()) return found;
  for (const Folded& row : folded_) {
    if (row.name.contains(typed)) found.push_back(row.item);
  }
  return found;
}

std::vector<const SItem*> searchProducts(const std::vector<SItem>& items, const QString& text) {
  return ProductSearch(items).find(text);
}

bool isStockLimited(const SItem& item) {
  if (!item.s_stop_list_id || item.s_stop_list_id->isEmpty() || *item.s_stop_list_id == QLatin1String("null"))
    return false;
  // An empty, "0" or "null" mark leaves the row in force; a mark of "1" lifts the limit.
  const QString& mark = item.s_stop_list_mark_deleted;
  return mark.isEmpty() || mark == QLatin1String("0") || mark == QLatin1String("null");
}

bool mayRaise(const SItem& item, int quantity) {
  // With a stock of 3, quantity 2 may rise and 3 may not.
  return !isStockLimited(item) || quantity < item.stock_quantity.value_or(0);
}

bool mustChooseDevice(const std::vector<SPaymentDevice>& devices) {
  return devices.size() >= 2;
}

bool isEmailValid(const QString& text) {
  // A domain label may hold hyphens inside, never at its ends.
  static const QRegularExpression address(
      QStringLiteral("^[A-Za-z0-9.!#$%&'*+\\-/=?^_`{|}~]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                     "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*\\.[A-Za-z]+$"));
  return address.match(text).hasMatch();
}

QString nameFromNote(const QString& note) {
  // The label must open a line, so "Surname:Ann" gives no match.
  static const QRegularExpression name(QStringLiteral("(?:^|\\n)Name:([^\\n]*)"));
  const QRegularExpressionMatch match = name.match(note);
  return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

}  // namespace KioskSetup
