#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "domain/order/order_events.h"
#include "domain/rights/application_rights.h"

// The decisions of the Dravon register's dialogs, the discount component,
// the line detail and the custom item screen, without rendering.
namespace DravonDialogRules {

// ---- Table options --------------------------------------------------------

enum class TableOption { printBill, pay, moveGuest, moveItems };
// In the order the dialog shows them.
const std::vector<TableOption>& tableOptions();
const char16_t* tableOptionKey(TableOption option);
// Only moving items does something; the others are drawn disabled.
bool tableOptionWorks(TableOption option);

// ---- Move items -----------------------------------------------------------

// The ticked lines of one seat and the seat they go to. Lines and labels are
// those of the order when the dialog opened.
class MoveItemsSelection {
 public:
  MoveItemsSelection(std::vector<TOrder> lines, QStringList seatLabels, int currentSeat);

  const std::vector<TOrder>& lines() const { return lines_; }
  const QStringList& seatLabels() const { return labels_; }
  int currentSeat() const { return current_; }
  const QStringList& selected() const { return selected_; }
  std::optional<int> target() const { return target_; }

  bool isSelected(const QString& lineId) const { return selected_.contains(lineId); }
  // Ticks a line of the seat, or unticks a ticked one; an id the seat does
  // not hold changes nothing.
  void toggle(const QString& lineId);
  bool allSelected() const;
  // Ticked: every line in list order; unticked: none.
  void setAll(bool ticked);
  // False (and nothing chosen) for the current seat or a seat not shown.
  bool chooseTarget(int seat);
  bool canMove() const;
  // One move per ticked line, from the highest position down, each with
  // its position before any move: the engine takes a line out as it
  // handles its move, so an ascending order would shift the later ones
  // onto their neighbours.
  std::vector<OrderEventMovePlatesQuenda> moves() const;

 private:
  std::vector<TOrder> lines_;
  QStringList labels_;
  int current_ = 0;
  QStringList selected_;
  std::optional<int> target_;
};

// "center" as it stands, another seat as "Guest " and its label.
bool isWholeTable(const QString& label);

// ---- Discount component ---------------------------------------------------

// The largest discount the entry takes: a percentage stops at 99, an amount
// at the caller's largest amount (never below 0).
double discountCap(DiscountType type, double largestAmount);
// What the entry makes of a typed text after a key: a digit appends, "."
// once, at most two decimals; an empty key takes the last character off.
// A value above the cap becomes the cap.
QString discountEntryKey(const QString& typed, const QString& key, DiscountType type, double largestAmount);
// A preset's value; none when its text is not a number above 0, which is
// then not sent.
std::optional<double> presetValue(const QString& percentvalue);
// The order's largest custom amount: its subtotal less its discount sum.
double orderLargestAmount(const DOrder& header);
// An order discount is one of its own, not one the lines gave it.
bool hasOrderDiscount(const DOrder& header);

// ---- Line detail ----------------------------------------------------------

// The selected line: the line at `position` of the seat; none when the seat
// has no list or the position lies past its end.
std::optional<TOrder> selectedLine(const std::map<int, std::vector<TOrder>>& linesBySeat, int seat,
                                   int position);

bool lineHasOwnDiscount(const TOrder& line);
QString modifierNames(const std::optional<TOrder>& line);

// What a minus on the selected line leads to.
enum class MinusStep {
  nothing,        // no line
  voidOne,        // a saved line: one unit voided with its reason
  decrement,      // an unsaved line above one unit
  warnDiscount,   // a discounted last unit stays
  confirmRemove,  // the last unit, and the order discount goes with it
  remove,         // the last unit
};
MinusStep minusStep(const std::optional<TOrder>& line, bool orderDiscounted);

// What Delete leads to.
enum class DeleteStep { voidAll, confirmRemove, remove };
DeleteStep deleteStep(const TOrder& line, bool orderDiscounted);

// The right a minus or Delete asks for: voiding a saved line or taking off
// an unsent one.
const ApplicationRightModel& takeOffRight(const TOrder& line);

// A plus on a line whose stock is 0 is refused; a line without a stock
// value always takes it.
bool plusRefused(const TOrder& line);

// ---- Custom item ----------------------------------------------------------

// The price buffer: the digits typed, entering from the right into a money
// text with the prefix "$ ", "," between thousands and two decimals.
// "" while nothing is typed (or only zeros), shown as the hint.
QString moneyMask(const QString& text);
// The key pad on the price buffer: the key applied to the masked text,
// which is then read again.
QString moneyKey(const QString& masked, const QString& key);
// The price as sent: without the prefix, trimmed, without ",".
QString priceText(const QString& masked);
double priceValue(const QString& masked);

// The quantity as counted: an empty or unreadable text counts as 1.
double quantityValue(const QString& typed);
// The quantity sent: the text as a whole number, 1 when it is not one.
int quantitySent(const QString& typed);

struct CustomItemChecks {
  QString priceError;
  QString quantityError;
  bool passed() const { return priceError.isEmpty() && quantityError.isEmpty(); }
};
CustomItemChecks checkCustomItem(const QString& maskedPrice, const QString& quantity);

// The catalogue a custom item goes under: the saved default when the list
// holds it, else the first; none without catalogues.
std::optional<QString> customItemCatalog(const std::vector<SItem>& catalogs, const QString& savedDefault);

// "Added <name> $ 1.25 x<quantity> (Total: <money>) to order", the
// quantity as typed (possibly empty).
QString addedText(const QString& name, const QString& maskedPrice, const QString& quantity,
                  const QString& totalMoney);

}  // namespace DravonDialogRules
