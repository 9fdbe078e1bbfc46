#pragma once

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/tips/order_tips_bloc.h"
#include "domain/navigation/screen_routes.h"
#include "domain/order/order_bloc_ports.h"

class CheckoutTerminal;
class Navigator;

// What the tips page is built from; the shell fills it once.
struct TipsScreenServices {
  Navigator* navigator = nullptr;
  std::shared_ptr<CheckoutTerminal> terminal;
  // What each opening's state machine is built from (one per page).
  std::function<OrderTipsBloc::Services()> bloc;
  std::function<AppInterface()> edition;
  // "auto_print_check".
  std::function<bool()> autoPrint;
  // The checkout's current order already holds a "payment.signature" audit row.
  std::function<bool()> orderHasSignature;
  // Reads "tip_ask_signature" as the page loads; unset: not asked.
  std::function<QCoro::Task<bool>()> readAskSignature;
};

void registerTipsScreens(ScreenRoutes& routes, TipsScreenServices services);
