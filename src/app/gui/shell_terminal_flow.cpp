#include "app/gui/shell_terminal_flow.h"

#include <qcoro/qcorosignal.h>

#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "core/async/guarded.h"
#include "core/errors/exception_utils.h"
#include "display/terminal/terminal_screen_dialog.h"
#include "domain/rights/access_pin_utils.h"
#include "hardware/printing/receipts/receipt_payment.h"

namespace {

using Exit = TerminalScreenExit::Kind;

const QString kTerminalRoute = QStringLiteral("TerminalRoute");

QString navigateToName(NavigateTo to) {
  switch (to) {
    case NavigateTo::checkout: return QStringLiteral("checkout");
    case NavigateTo::closedOrder: return QStringLiteral("closedOrder");
    case NavigateTo::customerScreen: return QStringLiteral("customerScreen");
    case NavigateTo::delivery: return QStringLiteral("delivery");
    case NavigateTo::endOfDay: return QStringLiteral("endOfDay");
    case NavigateTo::order: return QStringLiteral("order");
    case NavigateTo::orderList: return QStringLiteral("orderList");
    case NavigateTo::reports: return QStringLiteral("reports");
    case NavigateTo::tables: return QStringLiteral("tables");
    case NavigateTo::transactions: return QStringLiteral("transactions");
  }
  return QString();
}

QCoro::Task<> notWired(const char* method) {
  co_await ExceptionUtils::logRuntime(QStringLiteral("Not available on this terminal yet"), QString(),
                                      QStringLiteral("TerminalScreen"), QLatin1String(method));
}

class RouterTerminalScreenShell : public TerminalScreenShell {
 public:
  explicit RouterTerminalScreenShell(AppRouter& router) : router_(router) {}

  void leave() override {
    if (router_.currentName() == kTerminalRoute) router_.pop();
  }
  void reloadCheckout(QString) override { spawn("reloadCheckout"); }

  void go(TerminalScreenExit exit) override {
    switch (exit.kind) {
      case Exit::orderList:
      case Exit::replaceWithOrderList:
        replaceAll(QStringLiteral("/order-list"), {{QStringLiteral("isTableService"), false}});
        return;
      case Exit::reports:
        push(QStringLiteral("/reports"), {{QStringLiteral("isTableService"), false}});
        return;
      case Exit::tablesWithTransactions:
        replaceAll(QStringLiteral("/table-service"), {});
        push(QStringLiteral("/transactions-history"), {});
        return;
      case Exit::backToTransactions:
        router_.popUntilRouteWithName(QStringLiteral("TransactionsRoute"));
        return;
      case Exit::endOfDay:
        push(QStringLiteral("/eod"), {});
        return;
      case Exit::backToEndOfDay:
        router_.popUntilRouteWithName(QStringLiteral("QuendaEODRoute"));
        return;
      case Exit::backToFirst:
        router_.popUntilRoot();
        return;
      case Exit::closedOrder:
        if (exit.order) {
          const DOrder& header = exit.order->dOrder;
          const QString idout = header.idout.value_or(QString());
          push(QStringLiteral("/order-checkout"),
               {{QStringLiteral("idout"), idout.isEmpty() ? QStringLiteral("0") : idout},
                {QStringLiteral("orderId"), header.id},
                {QStringLiteral("navigateTo"), navigateToName(NavigateTo::orderList)},
                {QStringLiteral("dOrderType"), static_cast<int>(header.order_type)}});
        }
        return;
      default:
        // The tips, receipt-option and Yorv receipt screens take the order
        // itself; until they can, the operator returns to the first screen.
        spawn("finish");
        router_.popUntilRoot();
    }
  }

  QCoro::Task<> printCopy(AOrder order, bool customerCopy) override {
    ReceiptPaymentArgs args;
    args.orderId = order.dOrder.id;
    if (!order.tOrderPriceTypes.empty()) args.payment = order.tOrderPriceTypes.back();
    std::shared_ptr<ReceiptPayment> receipt = sl<ReceiptPaymentFactory>()->make(args);
    co_await receipt->handleMerchantCustomerCopy(customerCopy);
  }

  void askPrintCopy(AOrder, ReceiptPrintOption, ReceiptPrintOption) override { spawn("askPrintCopy"); }

  QCoro::Task<bool> askAccess(RightRefs rights) override {
    co_return co_await AccessPinUtils::instance().showAccessToFeatureDialog(std::move(rights));
  }

 private:
  static void spawn(const char* method) {
    spawnGuarded([method]() { return notWired(method); }, QStringLiteral("TerminalScreen"),
                 QLatin1String(method));
  }
  void push(const QString& path, const QVariantMap& arguments) { router_.navigator().push(path, arguments); }
  void replaceAll(const QString& path, const QVariantMap& arguments) {
    router_.navigator().replaceAll(path, arguments);
  }

  AppRouter& router_;
};

}  // namespace

ShellTerminalFlow::ShellTerminalFlow(AppRouter& router, QObject* parent) : QObject(parent), router_(router) {}

QCoro::Task<> ShellTerminalFlow::open(TerminalScreenRequest request) {
  QVariantMap arguments{{QStringLiteral("isPayHere"), request.isPayHere}};
  pending_ = std::move(request);
  const bool pushed = co_await router_.pushPath(QStringLiteral("/terminal"), arguments);
  if (!pushed) {
    pending_.reset();
    co_return;
  }
  while (router_.stackContains(kTerminalRoute)) {
    auto changed = qCoro(&router_, &AppRouter::changed);
    co_await changed;
  }
}

QCoro::Task<> ShellTerminalFlow::showDeviceDialog(std::shared_ptr<TerminalScreenDialog> dialog) {
  if (!dialog->isOpen()) co_return;
  dialog_ = dialog;
  emit deviceDialogChanged();
  auto closed = qCoro(dialog.get(), &TerminalScreenDialog::closed);
  co_await closed;
  if (dialog_ == dialog) {
    dialog_.reset();
    emit deviceDialogChanged();
  }
}

QObject* ShellTerminalFlow::deviceDialog() const { return dialog_.get(); }

std::optional<TerminalScreenRequest> ShellTerminalFlow::takePending() {
  std::optional<TerminalScreenRequest> taken = std::move(pending_);
  pending_.reset();
  return taken;
}

std::shared_ptr<TerminalScreenShell> ShellTerminalFlow::screenShell() {
  return std::make_shared<RouterTerminalScreenShell>(router_);
}
