#pragma once

#include <QString>

#include <vector>

#include "data/models/s_item.h"
#include "data/models/s_payment_device.h"

// What the kiosk screens decide on their own as they open and as the
// customer types: the product search, the stock limit, whether the card
// device must be chosen, the e-mail check and the name in an order's note.
namespace KioskSetup {

// The menu screen's search over the kiosk's items, ignoring letter case:
// the items whose main barcode is the text; else those with a further
// barcode equal to it; else those whose name holds it. An empty text finds
// nothing. The results point into `items`, in their order.
std::vector<const SItem*> searchProducts(const std::vector<SItem>& items, const QString& text);

// The same search over one menu for every keystroke: the codes and names
// are case-folded once, so a keystroke folds only what was typed.
class ProductSearch {
 public:
  explicit ProductSearch(const std::vector<SItem>& items);
  std::vector<const SItem*> find(const QString& text) const;

 private:
  struct Folded {
    const SItem* item;
    QString mainCode;
    QStringList codes;
    QString name;
  };
  std::vector<Folded> folded_;
};

// An item on a live stop-list row: its quantity may not rise above its
// stock (none counts as 0).
bool isStockLimited(const SItem& item);
// Whether one more keeps a stock-limited item within its stock.
bool mayRaise(const SItem& item, int quantity);

// The customer chooses the card device only when the payment type has two
// or more; with one or none the payment takes the type's own device.
bool mustChooseDevice(const std::vector<SPaymentDevice>& devices);

// A whole e-mail address: a local part of letters, digits and
// .!#$%&'*+-/=?^_`{|}~, "@", a domain of labels of letters, digits and
// inner hyphens with at least one dot, ending in a label of letters.
bool isEmailValid(const QString& text);

// The customer's name in an order's note ("Name: Ann \n..."), trimmed of
// blanks and line breaks; empty when the note names none.
QString nameFromNote(const QString& note);

}  // namespace KioskSetup
