#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"
#include "domain/order/order_states.h"

// What the Dravon portrait register decides without drawing: its app bar
// (leading button, title), its more menu and total bar, and the review and
// subtotal pages over the order.
namespace DravonPortraitRules {

using FormatPrice = std::function<QString(double)>;

// --- the app bar ---

// The leading button: the menu icon only with the search closed on the
// catalogue; otherwise a back arrow.
bool leadingBack(bool searchOpen, ModificationProduct mode);
enum class LeadingAction { closeSearch, openDrawer, toOff, toHomeGroup };
// With the search open the button only closes it (the text stays).
LeadingAction leadingAction(bool searchOpen, ModificationProduct mode, RegisterDisplayType type);

struct Title {
  QString text;
  bool registerIcon = false;  // the green register icon before the text
  bool operator==(const Title&) const = default;
};
// "Register", the opened group's name, or the configured product's name
// and price.
Title title(const YorvState& view, const QString& groupName, const FormatPrice& formatPrice);

// --- the more menu and the total bar ---

enum class MoreEntry { registerDisplay, customItem, addNote, discount, voidOrder };
// "Void order" only once the order has a number.
std::vector<MoreEntry> moreEntries(const DOrder& header);

// A line the order still counts: not struck out by a void of all of it.
bool counted(const TOrder& line);
// The basket's badge: the counted lines of every seat.
int badgeCount(const OrderLoaded& state);
// The total less the cash discount.
double shownTotal(const DOrder& header);
bool reviewEnabled(const DOrder& header);
bool totalBarShown(ModificationProduct mode);

// --- the review and subtotal pages ---

// The current seat's counted lines.
std::vector<TOrder> reviewLines(const OrderLoaded& state);
// The kinds the review's type menu offers, in its order.
std::vector<DOrderType> reviewTypes();
// The header's note, or "ADD NOTE"; `editIcon` only with a note.
struct NoteLabel {
  QString text;
  bool editIcon = false;
  bool operator==(const NoteLabel&) const = default;
};
NoteLabel noteLabel(const QString& note);

struct FigureRow {
  QString label;
  QString amount;
  bool discount = false;  // drawn red
  bool total = false;     // on the grey band
  bool operator==(const FigureRow&) const = default;
};
// "Subtotal  ", "Tax " (the whole order's added tax, from the engine's
// figures), each tax the prices include under its label, then "Total".
// "Tax " is left out when the order's taxes are all included.
std::vector<FigureRow> reviewFigures(const OrderLoaded& state, const FormatPrice& formatPrice);
// The same with "Discount" between them while the order has one; the
// total is shown without a sign.
std::vector<FigureRow> subtotalFigures(const OrderLoaded& state, const FormatPrice& formatPrice);

}  // namespace DravonPortraitRules
