#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"

// What the Dravon register's menu, search list, order lines and quantity
// strip show and what their taps do, decided without drawing.
namespace DravonMenuRules {

// Category tiles a row of the full grid.
int gridColumns(bool portrait);

// A tile of the full grid opens its category, unless the landscape register
// offers order types ("show_quick_order_options" "1") and none is chosen yet.
bool fullGridTapRefused(bool portrait, bool quickOrderOptions, bool orderTypeChosen);

// The category the split view opens by itself: the first top-level one,
// while none is selected.
std::optional<SItem> splitViewOpens(const std::vector<SItem>& topMenuItems,
                                    const std::optional<SItem>& selected);

// One row of the search list.
struct SearchRow {
  SItem item;
  bool custom = false;
  bool operator==(const SearchRow&) const = default;
};
// Shown only with a search text while the menu is on screen (portrait also
// needs the search open): the menu's matches, then the custom items whose
// name holds the text; items only.
std::vector<SearchRow> searchRows(const QString& text, bool portrait, bool searchOpen,
                                  ModificationProduct mode, const std::vector<SItem>& menuMatches,
                                  const std::vector<SItem>& customItems);

// The order as the adding steps read it.
struct OrderView {
  std::map<int, std::vector<TOrder>> seats;
  int currentSeat = 0;
  bool askQuantity = false;
};

// What a tap on a menu entry does next. The caller asks a price or a weight
// and decides again with it, so that every step sees the typed value.
struct AddInput {
  SItem item;
  bool hasModifiers = false;
  double quantity = 1;
  bool priceTyped = false;   // the open price was asked and given
  bool weightTyped = false;  // the weight was asked and given (as `quantity`)
};
enum class AddStep {
  openGroup,
  outOfStock,  // "You can't add this item\nOut of stock!"
  askPrice,    // "Type in a price"
  chooseModifiers,
  addDirect,  // a new line at once, the panel back to the menu
  askWeight,  // "Type in an item weight"
  increment,  // the seat's unsent line of the item grows
  add,        // a new line
};
struct AddDecision {
  AddStep step = AddStep::add;
  QString lineId;  // the line an increment grows
  bool operator==(const AddDecision&) const = default;
};
AddDecision decideAdd(const AddInput& input, const OrderView& order);

// How much of the item the order holds, over all seats.
double orderedQuantity(const QString& itemId, const std::map<int, std::vector<TOrder>>& seats);
// A line the kitchen has not seen: a matching add may still grow it.
bool isUnsent(const TOrder& line);

// UNDO of an "Added" message takes the line back only while it is still
// unsent and on the seat it was added to.
bool undoable(const std::map<int, std::vector<TOrder>>& seats, const QString& lineId, int seat);

// The panel the register shows beside its order.
enum class Panel { splitView, fullGrid, quantityStrip, modifierSelector, lineDetail, empty };
Panel panelFor(int mode, RegisterDisplayType type);

// One entry of the quantity strip: "QTY", 1 to 10, then "CUSTOM".
struct StripEntry {
  QString label;  // empty: the value shows
  int value = 0;  // 0: no value
  bool selected = false;
  bool tappable = false;
  bool operator==(const StripEntry&) const = default;
};
constexpr int kCustomQuantityMax = 99;
std::vector<StripEntry> stripEntries(int selected);
// The custom keypad's entry cut to a whole number; none for no number, 0
// or above the most it takes.
std::optional<int> customQuantity(const QString& text);
// Whether the strip keeps its chosen quantity after an add: the items-quantity
// setting's value, none when the row is absent; only absent or "0" resets.
bool keepsItemsQuantity(const std::optional<QString>& setting);

// What a goods tile writes under its name: nothing for a group, "out of
// stock", "open price", or the price.
QString tileNote(const SItem& item, const std::function<QString(double)>& formatPrice);
// A long press asks the quantity of one tap: none for a group (it ignores
// the press); an item's stock, when it has one, caps the entry.
struct HoldQuestion {
  std::optional<double> most;
  bool operator==(const HoldQuestion&) const = default;
};
std::optional<HoldQuestion> holdQuestion(const SItem& item);
// The six corner marks, drawn at half strength.
constexpr int kCornerTones = 6;
// A goods tile's corner mark, one of the six, taken from the item's id so
// that the tile keeps its colour through every redraw and every run.
int cornerTone(const QString& itemId);

// One order line as its row shows it.
struct ModifierRow {
  QString name;
  double price = 0;  // the modifier's price times the line's quantity
  bool operator==(const ModifierRow&) const = default;
};
struct LineView {
  QString quantityText;  // "x2", "x2.5"
  std::vector<ModifierRow> modifiers;
  QString note;
  bool fire = false;
  std::optional<double> discountPercent;  // "Discount 10.0%"
  bool discountAmountRow = false;
  double discountTotal = 0;  // "- " and this on each discount row
};
LineView lineView(const TOrder& line);
QString quantityText(double quantity);
// "10.0" for 10, "12.5" for 12.5: the percent as the discount row writes it.
QString percentText(double percent);

// What a quantity typed into a line's quantity dialog does.
enum class QuantityChange {
  unchanged,
  refusedDiscounted,  // "Warning": a discounted line is not lowered
  voidSaved,          // lowering a saved line voids the difference, with its reason
  change,
};
QuantityChange quantityChange(const TOrder& line, double entered);

}  // namespace DravonMenuRules
