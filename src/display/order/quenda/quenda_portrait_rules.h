#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include "data/models/order_header.h"
#include "display/order/quenda/quenda_order_rules.h"
#include "domain/navigation/order_routes.h"
#include "domain/order/order_states.h"

// What the second edition's portrait order page decides without drawing:
// where its sliding menu panel goes on a tap or a fling of its handle and
// how high it stands, the action row's buttons and their exclusive modes,
// the quick orders' sheet and the app bar's texts and way back.
namespace QuendaPortraitRules {

// The menu panel's three positions; the page opens at `mid`.
enum class Panel { open, mid, close };

// A tap on the handle: the middle opens it, either end comes to the middle.
Panel afterHandleTap(Panel panel);
// The end of a vertical drag on the handle, `velocity` in pixels a second
// (upward below 0, 0 when unknown).
struct PanelMove {
  Panel panel;
  bool hideSearch = false;  // the menu side's search goes away first
};
PanelMove afterHandleFling(Panel panel, double velocity);
// The panel's height: 0.9 of the page's height open, 0.6 of it plus the
// on-screen keyboard's height in the middle, the order screen's sliding
// control (0.2 of the screen's width) closed.
double panelHeight(Panel panel, double available, double keyboard, double screenWidth);

// The three line modes exclude each other: turning one on turns the other
// two off (and empties the re-order selection); turning one off leaves
// them off.
QuendaOrderRules::Modes toggledInfo(QuendaOrderRules::Modes modes);
QuendaOrderRules::Modes toggledMovePlates(QuendaOrderRules::Modes modes);

// The action row. Re-order, Cancel and Confirm are always active.
struct ActionRow {
  bool saveActive = false;   // a quick order, or changes not saved
  bool sendActive = false;   // changes, or a line not sent yet
  bool quickOrders = false;  // the quick orders' button beside Save
  QString quickOrdersText;   // "+" with none, else their number
};
ActionRow actionRow(const OrderLoaded& state, DOrderType screenType);

// The quick orders' sheet: the state's quick orders, the last one first,
// each "Order 12, 02:05 PM" (its creation time as a 12-hour clock).
std::vector<DOrder> quickOrdersLastFirst(const OrderLoaded& state);
QString quickOrderCaption(const DOrder& order, const QDateTime& now);
// "Create new +": a changed order is saved and the page stays; an unchanged
// one with lines in its first seat makes room for a new quick order;
// otherwise nothing happens.
enum class CreateNew { save, newOrder, nothing };
CreateNew createNew(const OrderLoaded& state);

// The app bar: "Table T1" for a table, else the order type's name
// ("QuickOrder", "Togo", "PickUp", "Delivery").
QString title(const OrderLoaded& state);
// "Back" without changes: a quick order opened towards the order goes to
// the tables, any other to where the page was opened towards.
NavigateTo backTarget(DOrderType screenType, NavigateTo navigateTo);

}  // namespace QuendaPortraitRules
