/*
 * Runs the failure step as a guarded coroutine: open the status page, wait until it closes, then
 * ask the engine to reload, if it still exists. If the page does not open, no reload is sent.
 */
#include "display/order/order_screen_steps.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include "core/async/guarded.h"
#include "display/order/order_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/custom_status_route.h"
#include "domain/order/order_bloc.h"

namespace OrderScreenSteps {

void showFailure(Navigator* navigator, std::weak_ptr<OrderBloc> engine, const OrderFailure& failure,
                 QString screen, bool afterFrame, std::weak_ptr<bool> alive) {
  if (!navigator) return;
  CustomStatusRouteArgs status;
  status.status = failure.status;
  status.data = failure.message;
  spawnGuarded(
      [navigator, engine, status, afterFrame, alive]() -> QCoro::Task<> {
        if (afterFrame) {
          QTimer frame;
          frame.setSingleShot(true);
          frame.start(0);
          co_await frame;
          // An empty weak pointer counts as expired, so a caller that sets `afterFrame` must pass
          // a living `alive`; without `afterFrame` it is not read.
          if (alive.expired()) co_return;
        }
        if (!co_await navigator->open(routeTo(status))) co_return;
        co_await navigator->closed(QString::fromLatin1(CustomStatusRouteArgs::kRoute));
        if (auto order = engine.lock()) order->add(OrderEventReloaded{});
      },
      lcDisplayOrder(), std::move(screen), QStringLiteral("failure"));
}

}  // namespace OrderScreenSteps
