#include "hardware/printing/receipts/receipt_payment.h"

#include <algorithm>

#include "core/errors/logged.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"

namespace {

const QString kClass = QStringLiteral("ReceiptPayment");

// The sort number of a tip preset; a preset whose number is not whole makes
// the receipt's data unreadable.
qint64 sortNumber(const STip& tip) {
  bool ok = false;
  const qint64 n = tip.sortnumber.trimmed().toLongLong(&ok);
  if (!ok) throw std::invalid_argument("tip sort number is not a whole number");
  return n;
}

}  // namespace

ReceiptPayment::ReceiptPayment(Services services, ReceiptPaymentArgs args)
    : services_(std::move(services)), args_(std::move(args)) {}

QCoro::Task<> ReceiptPayment::handle() {
  co_await logged(kClass, QStringLiteral("handle"), [&]() { return run(); });
  order_.reset();
}

QCoro::Task<> ReceiptPayment::run() {
  const std::vector<SPrinter> printers = co_await services_.defaultPrinters->handle(QStringLiteral("bill_printers"));
  const RemoteOrderRead read = co_await services_.getOrder->handle(args_.orderId);
  order_ = read.order;
  if (printers.empty() || !order_) {
    postPrinterStatus(PrinterStatus{PrinterStatusType::error, QStringLiteral("No default printer")});
    co_return;
  }
  for (const SPrinter& printer : printers) {
    if (args_.printEachPayment && !order_->tOrderPriceTypes.empty()) {
      const std::vector<TOrderPriceType> rows = order_->tOrderPriceTypes;
      for (const TOrderPriceType& row : rows) {
        const Json data = co_await getPaymentData(row);
        co_await print(printer, data);
      }
      co_return;
    }
    std::optional<TOrderPriceType> chosen = args_.payment;
    if (args_.splitLabel && !args_.splitLabel->isEmpty()) {
      chosen.reset();
      for (const TOrderPriceType& row : order_->tOrderPriceTypes) {
        if (row.label == args_.splitLabel) {
          chosen = row;
          break;
        }
      }
    }
    const Json data = co_await getPaymentData(chosen);
    co_await print(printer, data);
  }
}

QCoro::Task<Json> ReceiptPayment::getPaymentData(std::optional<TOrderPriceType> payment) {
  co_return co_await logged(kClass, QStringLiteral("getPaymentData"), Json::object(),
                            [&]() { return paymentData(payment); });
}

QCoro::Task<Json> ReceiptPayment::paymentData(std::optional<TOrderPriceType> payment) {
  PaymentReceiptData data;
  data.order = *order_;
  data.order.sortById();
  data.typesOfPayment = co_await services_.typesOfPayments->getLocalTypesOfPayments();
  const std::vector<SClient> clients = co_await services_.clients->handle();
  const QString clientId = data.order.dOrder.clientid;
  const auto client = std::find_if(clients.begin(), clients.end(), [&](const SClient& c) { return c.id == clientId; });
  if (client != clients.end()) data.client = *client;
  data.salesPoint = co_await services_.salesPoint();
  const std::optional<SObject> table = co_await services_.table(data.order.dOrder.objectid);
  if (table) data.tableName = table->name;
  std::vector<STip> tips = co_await services_.tips->handle();
  std::vector<std::pair<qint64, STip>> sorted;
  for (const STip& tip : tips) sorted.emplace_back(sortNumber(tip), tip);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [n, tip] : sorted) data.tips.push_back(std::move(tip));
  data.orderSettings = co_await services_.orderSettings();
  data.context = co_await services_.context();
  data.orderMath = services_.orderMath;
  data.isCopy = args_.isCopy;
  data.isBill = args_.isBill;
  data.isKiosk = args_.isKiosk;
  data.payment = std::move(payment);
  data.splitCheck = args_.splitCheck;
  co_return co_await data.toJson();
}

QCoro::Task<> ReceiptPayment::print(SPrinter printer, Json data) {
  PrintJobArgs job;
  job.documentNumber = order_ && order_->dOrder.idout ? *order_->dOrder.idout : QString();
  if (printer.printTypeValue == AppPrintType::image) {
    co_await renderPicture(job, *services_.templates, *services_.webView, TemplateType::paymentReceipt, data,
                           printer.name);
  } else {
    job.sourceTxt = co_await services_.templates->receiptText(data, printer, TemplateType::paymentReceipt,
                                                              printer.lineWidth);
  }
  co_await services_.queue()->handle(printer, TemplateType::paymentReceipt, std::move(job));
}
