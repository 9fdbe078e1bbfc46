#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "data/models/order_header.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/order/order_events.h"
#include "domain/order/order_figures.h"
#include "domain/order/order_states.h"

// What the Vantor order screen decides without drawing: its layout by the
// window, the phone sheet's positions and gestures, when the goods area
// follows the view state, and the order footer's figures, buttons and the
// events they send.
namespace VantorOrderRules {

// Side by side from 620 wide; a sheet over the order panel below.
bool sideBySide(const QSizeF& window);

// The phone sheet's positions.
enum class PanelState { open, mid, close };

// The sheet's height at `panel`: open is the window less the status bar
// (`topInset`) less 65, mid half the window plus the keyboard
// (`bottomInset`), close 0.06 of the window's width.
double sheetHeight(PanelState panel, const QSizeF& window, double topInset, double bottomInset);
// A tap on the drag handle.
PanelState tapped(PanelState panel);
// A drag that ended at `velocity` pixels a second, downwards positive.
struct Fling {
  PanelState next;
  // A fling down from the middle closes the menu search first.
  bool hidesSearch = false;
};
Fling flung(PanelState panel, double velocity);

// The goods area follows only the two showing states: a selection change
// leaves an open modifier panel as it was.
bool goodsFollow(const VantorOrderState& state);

// The footer's figures, from the engine's figures of the loaded order.
struct FooterFigures {
  double itemCount = 0;  // top-level lines' whole quantities of every seat, a weighed line as one, at least one a line
  double subtotal = 0;
  double tax = 0;         // the added tax still charged
  double removedTax = 0;  // the added tax taken off by exemption
  double discount = 0;    // order and line discounts
  double due = 0;         // what the checkout asks
  // The fees the order carries, then the taxes the prices already hold,
  // each under its shown label: the checkout and the receipt name them, so
  // the order screen does too (the Pay figure holds the fees).
  std::vector<OrderFigures::Labelled> charges;
};
FooterFigures footerFigures(const OrderLoaded& state);

struct Footer {
  bool holdStayShown = false;
  bool sendEnabled = false;
  QString subtotal;
  QString tax;
  // Every added tax was taken off by exemption.
  bool taxStruck = false;
  bool discountShown = false;
  QString discount;
  QString payLabel;
  // One row per fee and per included tax: its label and its amount, side
  // by side.
  QStringList chargeLabels;
  QStringList chargeAmounts;
};
// `quickOrderRoute`: the screen was opened as the quick order's page;
// `formatPrice` writes an amount with the configured mark and decimals.
Footer footer(const OrderLoaded& state, bool quickOrderRoute, DOrderType orderType, bool mobile,
              const std::function<QString(double)>& formatPrice);

// Hold (without kitchen tickets) and Stay: the order is stored and the
// engine's answer leads to the tables.
OrderEventSubmitted holdOrStay(const QString& objectId, DOrderType orderType, bool hold);
// Pay: the submit towards the checkout, none while no seat holds a line.
std::optional<OrderEventSubmitted> pay(const OrderLoaded& state, const QString& objectId,
                                       DOrderType orderType);

// The reload after the checkout the screen opened has closed.
OrderEventLoaded checkoutReturn(const QString& orderId, DOrderType orderType, const QString& objectId,
                                std::optional<AOrder> aOrder);

}  // namespace VantorOrderRules
