/*
 * Prints the merchant or customer copy of one payment's receipt on each of the default bill
 * printers. `handle` runs `print` through `logged`; `print` gathers the receipt data once, then
 * sends it to each printer either as HTML through the web view or as text through the printing
 * queue.
 */
#include "hardware/printing/receipts/receipt_merchant.h"

#include <algorithm>

#include "core/errors/logged.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/reference_lists.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/merchant_receipt_data.h"

namespace {

const QString kReceiptMerchantClass = QStringLiteral("ReceiptMerchant");

}  // namespace

ReceiptMerchant::ReceiptMerchant(ReceiptPayment::Services services, AOrder order, TOrderPriceType payment,
                                 bool isCustomerCopy)
    : services_(std::move(services)),
      order_(std::move(order)),
      payment_(std::move(payment)),
      isCustomerCopy_(isCustomerCopy) {}

// The coroutines and their lambdas use `this`, so the object has to stay alive until the returned
// task has finished.
QCoro::Task<> ReceiptMerchant::handle() {
  co_await logged(kReceiptMerchantClass, QStringLiteral("handle"), [&]() { return print(); });
}

QCoro::Task<> ReceiptMerchant::print() {
  const std::vector<SPrinter> printers =
      co_await services_.defaultPrinters->handle(QStringLiteral("bill_printers"));
  // Without a bill printer nothing is printed, and the reads behind the receipt data are skipped.
  if (printers.empty()) co_return;
  const Json data = co_await getMerchantData();
  for (const SPrinter& printer : printers) {
    // Image printers get the rendered HTML through the web view; `continue` keeps them from also
    // getting a text job.
    if (printer.printTypeValue == AppPrintType::image) {
      const QString html = co_await services_.templates->receiptHtml(TemplateType::merchantReceipt, data);
      co_await services_.webView->handle(html);
      continue;
    }
    PrintJobArgs job;
    job.documentNumber = order_.dOrder.idout.value_or(QString());
    // Rendered anew for each printer, because the text depends on that printer's line width.
    job.sourceTxt = co_await services_.templates->receiptText(data, printer, TemplateType::merchantReceipt,
                                                              printer.lineWidth);
    co_await services_.queue()->handle(printer, TemplateType::merchantReceipt, std::move(job));
  }
}

QCoro::Task<Json> ReceiptMerchant::getMerchantData() {
  co_return co_await logged(kReceiptMerchantClass, QStringLiteral("getMerchantData"), Json::object(),
                            [&]() { return merchantData(); });
}

// The reads are awaited one after another, and `toJson` comes last, once all fields are filled.
// The client and the table are looked up by the ids held in the order.
QCoro::Task<Json> ReceiptMerchant::merchantData() {
  MerchantReceiptData data;
  data.order = order_;
  data.typesOfPayment = co_await services_.typesOfPayments->getLocalTypesOfPayments();
  const std::vector<SClient> clients = co_await services_.clients->handle();
  data.client = ReceiptReads::clientById(clients, order_.dOrder.clientid);
  data.salesPoint = co_await services_.salesPoint();
  data.table = co_await services_.table(order_.dOrder.objectid);
  const std::vector<STip> tips = co_await services_.tips->handle();
  data.tips = ReceiptReads::sortedTips(tips);
  data.context = co_await services_.context();
  data.payment = payment_;
  data.bottomTitle = isCustomerCopy_ ? QStringLiteral("Customer Copy") : QStringLiteral("Merchant Copy");
  co_return data.toJson();
}
