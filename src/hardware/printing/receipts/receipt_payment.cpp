/*
 * Loads an order and the default bill printers, gathers the reference data of a payment receipt
 * into one map, and prints that map as a picture or as text lines. Both public entries go through
 * printersWithOrder, which fills order_; the later steps dereference it, so they must come after a
 * non-empty printer list. The customer's path then builds the map and prints it, while the
 * merchant's path passes the loaded order to ReceiptMerchant. The order is dropped again when
 * either path ends.
 */
#include "hardware/printing/receipts/receipt_payment.h"

#include <algorithm>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "hardware/printer/printer_status.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"
#include "hardware/printing/receipts/receipt_merchant.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/terminal.h"

namespace {

const QString kReceiptPaymentClass = QStringLiteral("ReceiptPayment");

// The sort number of a tip preset; a preset whose number is not whole makes
// the receipt's data unreadable.
qint64 sortNumber(const STip& tip) {
  // The conversion clears ok for an empty text, for a fraction such as "1.5" and for a number too
  // large for 64 bits; spaces around the number are trimmed first, so " 2 " reads as 2.
  bool ok = false;
  const qint64 n = tip.sortnumber.trimmed().toLongLong(&ok);
  if (!ok) throw std::invalid_argument("tip sort number is not a whole number");
  return n;
}

}  // namespace

namespace ReceiptReads {

// The numbers are parsed once, before the sort, so a bad one throws before anything is reordered.
// Comparing numbers puts "9" before "10", which a text comparison would not. The stable sort keeps
// presets with equal numbers in their incoming order.
std::vector<STip> sortedTips(const std::vector<STip>& tips) {
  std::vector<std::pair<qint64, STip>> sorted;
  for (const STip& tip : tips) sorted.emplace_back(sortNumber(tip), tip);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<STip> out;
  for (auto& [n, tip] : sorted) out.push_back(std::move(tip));
  return out;
}

std::optional<SClient> clientById(const std::vector<SClient>& clients, const QString& id) {
  const auto client =
      std::find_if(clients.begin(), clients.end(), [&](const SClient& c) { return c.id == id; });
  // An unknown id is an ordinary outcome, not an error. A match is returned as a copy, so it does
  // not depend on how long the list lives.
  if (client == clients.end()) return std::nullopt;
  return *client;
}

}  // namespace ReceiptReads

ReceiptPayment::ReceiptPayment(Services services, ReceiptPaymentArgs args)
    : services_(std::move(services)), args_(std::move(args)) {}

QCoro::Task<> ReceiptPayment::handle() {
  co_await logged(kReceiptPaymentClass, QStringLiteral("handle"), [&]() { return run(); });
  // The order belongs to one run; a further call reads it again through printersWithOrder.
  order_.reset();
}

QCoro::Task<> ReceiptPayment::handleMerchantCustomerCopy(bool isCustomerCopy) {
  if (!args_.payment) co_return;
  // An absent sum is logged, unlike a missing payment or a sum of zero or less, which end quietly.
  // This test has to come before the comparison below, which dereferences the sum.
  if (!args_.payment->sum) {
    const QString error = QStringLiteral("payment sum is absent");
    co_await ExceptionUtils::logRuntime(error, QString(), kReceiptPaymentClass, QStringLiteral("handle"));
    co_return;
  }
  if (*args_.payment->sum <= 0) co_return;
  co_await logged(kReceiptPaymentClass, QStringLiteral("handle"),
                  [&]() { return merchantCopy(isCustomerCopy); });
  order_.reset();
}

// An empty result stands for a missing printer as well as a missing order, so callers test just
// the list and may then dereference order_. The order is requested even when there are no
// printers, and both cases show the same status text.
QCoro::Task<std::vector<SPrinter>> ReceiptPayment::printersWithOrder() {
  const std::vector<SPrinter> printers =
      co_await services_.defaultPrinters->handle(QStringLiteral("bill_printers"));
  const RemoteOrderRead read = co_await services_.getOrder->handle(args_.orderId);
  order_ = read.order;
  if (printers.empty() || !order_) {
    services_.queue()->showStatus(
        PrinterStatus{PrinterStatusType::error, QStringLiteral("No default printer")});
    co_return std::vector<SPrinter>{};
  }
  co_return printers;
}

QCoro::Task<> ReceiptPayment::merchantCopy(bool isCustomerCopy) {
  const std::vector<SPrinter> printers = co_await printersWithOrder();
  if (printers.empty()) co_return;
  // Absent and empty payment data both become "{}", so the device lookup is given an empty JSON
  // object instead of an empty text.
  const QString stored = args_.payment->payment_data.value_or(QString());
  const QString deviceId =
      Terminal::getDeviceIdByPaymentData(stored.isEmpty() ? QStringLiteral("{}") : stored);
  const std::optional<SPaymentDevice> device = co_await services_.paymentDevices->getDeviceById(deviceId);
  if (!device || !device->provider) co_return;
  const PaymentProviderDescription* provider = paymentProviders().find(*device->provider);
  // A provider without a description still gets its merchant receipt; just a description that says
  // it prints none stops here.
  if (provider && !provider->printsMerchantReceipt) co_return;
  ReceiptMerchant merchant(services_, *order_, *args_.payment, isCustomerCopy);
  co_await merchant.handle();
}

QCoro::Task<> ReceiptPayment::run() {
  const std::vector<SPrinter> printers = co_await printersWithOrder();
  if (printers.empty()) co_return;
  for (const SPrinter& printer : printers) {
    // This mode leaves after the first printer: two printers and three payment rows give three
    // receipts, all on the first one. An order without payment rows falls through to the single
    // receipt below, which goes to each printer.
    if (args_.printEachPayment && !order_->tOrderPriceTypes.empty()) {
      // The loop walks its own copy of the rows, so it does not depend on order_ staying unchanged
      // while it is suspended in a print.
      const std::vector<TOrderPriceType> rows = order_->tOrderPriceTypes;
      for (const TOrderPriceType& row : rows) {
        const Json data = co_await getPaymentData(row);
        co_await print(printer, data);
      }
      co_return;
    }
    std::optional<TOrderPriceType> chosen = args_.payment;
    const bool forCheck = args_.splitLabel && !args_.splitLabel->isEmpty();
    // An empty label counts as no label, and the payment from the arguments is then used. With a
    // label that payment is set aside and the row is looked up in the order instead.
    if (forCheck) {
      chosen.reset();
      // The label a payment stores carries its amount and what was left, so
      // the check is known by its kind and number; the newest payment of it
      // is the one the paper is for.
      const auto read = [](const std::optional<QString>& text) -> std::optional<SplitLabel> {
        // A label that cannot be parsed becomes none, which leaves the exact text comparison as
        // its way to match. Exceptions of other types still pass through.
        try {
          return SplitCheck::encodeLabel(text);
        } catch (const std::invalid_argument&) {
          return std::nullopt;
        }
      };
      const std::optional<SplitLabel> asked = read(args_.splitLabel);
      for (const TOrderPriceType& row : order_->tOrderPriceTypes) {
        const std::optional<SplitLabel> label = read(row.label);
        // Equal texts match without parsing. Otherwise kind, current number and highest number
        // must all agree, so check 1 of 3 matches another 1 of 3 whatever amounts the labels
        // carry, but not 1 of 2.
        const bool same = row.label == args_.splitLabel ||
                          (asked && label && label->splitType == asked->splitType &&
                           label->currentNumber == asked->currentNumber && label->maxNumber == asked->maxNumber);
        // There is no break, so a later matching row replaces an earlier one and the last in the
        // list wins.
        if (same) chosen = row;
      }
    }
    // The flag turns false in one case: a label was asked for and no row matched it. The receipt
    // is then built with no payment and told not to list the order's payments.
    const Json data = co_await getPaymentData(chosen, !forCheck || chosen.has_value());
    co_await print(printer, data);
  }
}

QCoro::Task<Json> ReceiptPayment::getPaymentData(std::optional<TOrderPriceType> payment,
                                                 bool listsOrderPayments) {
  // The empty object is the fallback for a failed build; the caller passes whatever comes back on
  // to print.
  co_return co_await logged(kReceiptPaymentClass, QStringLiteral("getPaymentData"), Json::object(),
                            [&]() { return paymentData(payment, listsOrderPayments); });
}

QCoro::Task<Json> ReceiptPayment::paymentData(std::optional<TOrderPriceType> payment,
                                              bool listsOrderPayments) {
  PaymentReceiptData data;
  // This needs order_ to be loaded. Sorting works on the copy, so the rows in order_ keep their
  // order.
  data.order = *order_;
  data.order.sortById();
  data.typesOfPayment = co_await services_.typesOfPayments->getLocalTypesOfPayments();
  const std::vector<SClient> clients = co_await services_.clients->handle();
  data.client = ReceiptReads::clientById(clients, data.order.dOrder.clientid);
  data.salesPoint = co_await services_.salesPoint();
  const std::optional<SObject> table = co_await services_.table(data.order.dOrder.objectid);
  if (table) data.tableName = table->name;
  const std::vector<STip> tips = co_await services_.tips->handle();
  data.tips = ReceiptReads::sortedTips(tips);
  data.orderSettings = co_await services_.orderSettings();
  data.context = co_await services_.context();
  data.orderMath = services_.orderMath;
  data.isCopy = args_.isCopy;
  data.isBill = args_.isBill;
  data.isKiosk = args_.isKiosk;
  data.payment = std::move(payment);
  data.listsOrderPayments = listsOrderPayments;
  data.splitCheck = args_.splitCheck;
  co_return co_await data.toJson();
}

// Printer and data are taken by value, so the coroutine owns them across its suspensions.
QCoro::Task<> ReceiptPayment::print(SPrinter printer, Json data) {
  PrintJobArgs job;
  job.documentNumber = order_ && order_->dOrder.idout ? *order_->dOrder.idout : QString();
  const std::unique_ptr<PrintingQueue> queue = services_.queue();
  // Image printers have the job prepared by renderPicture, the others get text laid out to the
  // printer's line width. Either must finish before the job is moved into the queue below.
  if (printer.printTypeValue == AppPrintType::image) {
    co_await queue->renderPicture(job, *services_.templates, *services_.webView, TemplateType::paymentReceipt,
                                  data, printer.name);
  } else {
    job.sourceTxt = co_await services_.templates->receiptText(data, printer, TemplateType::paymentReceipt,
                                                              printer.lineWidth);
  }
  co_await queue->handle(printer, TemplateType::paymentReceipt, std::move(job));
}
