#include "display/checkout/checkout_navigation.h"

#include <QVariantMap>

#include "data/models/order_header.h"
#include "display/checkout/checkout_screen_ports.h"

QCoro::Task<> CheckoutFunctions::navigate(CheckoutNavigator& navigator, NavigateTo navigateTo) {
  switch (navigateTo) {
    case NavigateTo::orderList:
      navigator.popUntilRouteWithName(QStringLiteral("OrderListRoute"));
      co_return;
    case NavigateTo::reports:
      navigator.popUntilRouteWithName(QStringLiteral("ReportsRoute"));
      co_return;
    case NavigateTo::transactions:
      navigator.popUntilRouteWithName(QStringLiteral("TransactionsRoute"));
      co_return;
    case NavigateTo::customerScreen:
      navigator.popUntilRoot();
      co_return;
    case NavigateTo::endOfDay:
      navigator.replaceAll(QStringLiteral("/eod"));
      co_return;
    case NavigateTo::order: {
      co_await navigator.popToTableService();
      const QVariantMap arguments{{QStringLiteral("navigateTo"), static_cast<int>(NavigateTo::order)},
                                  {QStringLiteral("dOrderType"), static_cast<int>(DOrderType::quickOrder)}};
      navigator.push(QStringLiteral("/order"), arguments);
      co_return;
    }
    case NavigateTo::tables:
    case NavigateTo::checkout:
    case NavigateTo::delivery:
    case NavigateTo::closedOrder:
      co_await navigator.popToTableService();
      co_return;
  }
}
