#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"

// What a second-edition menu tile shows and what a tap on it does, decided
// without drawing; and the shown price of an order line with its change.
namespace QuendaMenuTileRules {

// What the tile draws of its item.
struct TileLook {
  double nameOpacity = 0.8;  // the white of the name block
  bool priceShown = false;   // categories show their name only
  QString priceText;
  bool priceRed = false;
  bool badgeShown = false;
  QString badgeText;  // "Q:5"; empty shows the three dots
  bool operator==(const TileLook&) const = default;
};
// `outOfStockText` and `openPriceText` are the localised price-line texts.
TileLook tileLook(const SItem& item, bool portrait, const std::function<QString(double)>& formatPrice,
                  const QString& outOfStockText, const QString& openPriceText);

// Whether the badge's stop-list editor opens on a row that stands on the
// stop list: false for no mark, "1" or "null".
bool onStopList(const QString& stopListMark);

// The stock check of an add: a live stop-list row whose counted stock, less
// the whole units of the item the order already holds on any seat (as the
// engine caps them), leaves less than one.
bool outOfStockForAdd(const SItem& item, const std::vector<TOrder>& orderLines);

enum class AddStep { refuseOutOfStock, askPrice, add, openModifiers, askWeight };
// The first step of a tap (out of stock already judged by the caller).
AddStep tapStep(const SItem& item, bool outOfStock, bool hasModifiers, bool askQuantity);
// The step once an open price was entered: a weighed item asks its weight;
// the landscape grid opens the modifiers panel for an item with modifiers or
// when the order asks quantities, the portrait grid adds at once.
AddStep afterPriceStep(const SItem& item, bool hasModifiers, bool askQuantity, bool portrait);

// The weight a keypad handed back; none (nothing is added) for a text that
// is no number or a weight not above 0.
std::optional<double> enteredWeight(const QString& text);

// The course choices of the modifiers: the order's distinct courses other
// than "0", sorted as text, then one above the highest; "1" without any.
QStringList courseChoices(const std::vector<TOrder>& orderLines);

// The seat label at `index`, empty when there is none.
QString seatLabel(const QStringList& labels, int index);

// An order line's shown price: "0.00" for a quantity below 0.
QString linePriceText(double amount, double quantity, const std::function<QString(double)>& formatPrice);
// The custom-price keypad's starting text, with the configured decimals.
QString keypadStart(double amount, int decimals);
// The audit text of a price change: "<reason>(previous price: 10.0)".
QString priceAuditText(const QString& reason, double previousPrice);

}  // namespace QuendaMenuTileRules
