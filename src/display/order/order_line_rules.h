#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "core/money/decimal_extension.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"

struct ApplicationRightModel;

// What an order line's view and its tool bar show and what each key does,
// decided without drawing. Refusals are message keys of the message tables.
namespace OrderLineRules {

// The rights (view flags) of the signed-in employee the line's keys depend on.
struct LineRights {
  bool cookingPriority = false;  // "pos.order.cooking_priority"
  bool changeDiscount = false;   // "pos.order.allow_change_discount"
  bool note = false;             // "pos.order.note"
  bool removeItems = false;      // "pos.order.allow_remove_items"
};

struct LineKeys {
  bool printPriority = false;
  bool modifierEditor = false;
  bool discount = false;
  bool note = false;
  bool plus = false;
  bool remove = false;
  bool removeIsTrash = false;  // the remove key shows the trash (quantity 1), else a minus
};
LineKeys lineKeys(const TOrder& line, const LineRights& rights, DOrderType orderKind);

// The refusal of a key on a new line, or none when it may go ahead.
std::optional<QString> plusRefusal(const TOrder& line);
// Lowering by one: refused while the line has both discount kinds, and with
// a fixed amount alone when the amount would exceed what the line is left worth.
std::optional<QString> minusRefusal(const TOrder& line);
std::optional<QString> removeRefusal(const TOrder& line);
// The right the remove key asks the access PIN for, or none: a stored line's
// trash asks "pos.order.allow_remove_items"; removing a line that was never
// stored (the trash at quantity 1, or a double tap) asks
// "pos.order.allow_cancel_items"; a minus that only lowers asks nothing.
const ApplicationRightModel* removeKeyRight(const TOrder& line, bool doubleTap);

// The delay key: the minutes it shows (empty below 1 minute), and the
// priority a tap sets; none when the tap opens the hold-time dialog.
QString delayText(qint64 printPriority);
std::optional<qint64> delayTap(qint64 printPriority);
// Fire (-1) and hold (-2) toggle back to 0.
qint64 toggledPriority(qint64 current, qint64 key);

// What a quantity typed into the line's calculator does.
struct QuantityEntry {
  enum class Kind { nothing, increment, decrement, askRemove } kind = Kind::nothing;
  double amount = 0;  // the step up, or the count down
};
QuantityEntry quantityEntered(const TOrder& line, double entered);

// The first step of voiding a stored line.
struct VoidStart {
  enum class Kind { refused, confirmOne, askCount } kind = Kind::refused;
  QString title;    // message keys of a refusal
  QString message;
};
VoidStart voidStart(const TOrder& line, bool mayRemove, bool orderChanged, bool hasPayments);

// The void count dialog's check of its text: none when it is valid.
std::optional<QString> voidCountError(const QString& text, double quantity);
// Whether the void asks "Waste" or "Save" before its reason.
bool asksWasteOrSave(const TOrder& line, bool countedItem);

// The open-price calculator's cash price for the typed card price.
QString cashPriceText(const QString& cardPrice, double factor);

// The minutes of the hold-time dialog: the trimmed text as a whole number, 0 otherwise.
qint64 printPriorityMinutes(const QString& text);

// What the "%" key of a line leads to once its access was granted.
enum class DiscountStart { zeroPrice, dialog, notDiscountable };
DiscountStart discountStart(const TOrder& line);

// The line's name as its header shows it: with its note in brackets.
QString headerName(const TOrder& line);

// One chip of the line's modifier row: the name, with the unit quantity in
// front of a priced modifier of more than one, and the price (empty for a
// free modifier), which the view draws in the accent colour.
struct ModifierChip {
  QString text;
  QString price;
};
// With `prices`, the prices are written through that pass's texts.
std::vector<ModifierChip> modifierChips(const TOrder& line, DecimalExtension::MarkedAmounts* prices = nullptr);

// The chips of an expanded line: its discounts, its shown taxes and fees
// (" -" when included in the price, " +" when added on top) and its
// service charge.
QStringList taxChips(const TOrder& line);

// The pencil beside a line whose price was changed by hand: shown with the
// view right of price changes when the order holds a "custom_price" row of
// the line.
bool editMark(const TOrder& line, const std::vector<RTableDetail>& auditRows, bool mayViewPriceChange);

// The order kinds the kind sheet offers, in order.
std::vector<DOrderType> offeredOrderKinds();
// The kind preselected for the current kind: none when the sheet does not
// offer it, and then Apply waits for a choice.
std::optional<int> preselectedOrderKind(DOrderType current);

}  // namespace OrderLineRules
