#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_location.h"
#include "data/models/s_printer.h"
#include "domain/order/split_check.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

class GetLocalClients;
class GetLocalDefaultPrinters;
class GetLocalTips;
class GetPaymentDevices;
class GetRemoteOrder;
class OrderMath;
class PrintingQueue;
class PrintingWebView;
class Templates;
class TypesOfPaymentsOperations;

// Reference reads shared by the receipts of a payment.
namespace ReceiptReads {
// Ascending by sort number; throws std::invalid_argument for one that is not whole.
std::vector<STip> sortedTips(const std::vector<STip>& tips);
std::optional<SClient> clientById(const std::vector<SClient>& clients, const QString& id);
}  // namespace ReceiptReads

// Which paper of an order to print.
struct ReceiptPaymentArgs {
  QString orderId;
  // One receipt for every payment row, on the first bill printer only.
  bool printEachPayment = false;
  bool isCopy = false;
  // A guest check before payment.
  bool isBill = false;
  // The split-check label of the payment row to print, when given.
  std::optional<QString> splitLabel;
  bool isKiosk = false;
  std::optional<TOrderPriceType> payment;
  std::optional<SplitCheck> splitCheck;
};

// Prints the customer's paper of an order, the guest check or the receipt
// of a payment, on every default bill printer. Made for one run; never fails
// towards its caller.
class ReceiptPayment {
 public:
  struct Services {
    std::shared_ptr<GetRemoteOrder> getOrder;
    std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
    std::shared_ptr<TypesOfPaymentsOperations> typesOfPayments;
    std::shared_ptr<GetLocalClients> clients;
    std::shared_ptr<GetLocalTips> tips;
    std::shared_ptr<GetPaymentDevices> paymentDevices;
    std::shared_ptr<OrderMath> orderMath;
    std::shared_ptr<Templates> templates;
    std::shared_ptr<PrintingWebView> webView;
    std::function<std::unique_ptr<PrintingQueue>()> queue;
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    std::function<QCoro::Task<std::optional<SObject>>(QString)> table;
    std::function<QCoro::Task<ReceiptOrderSettings>()> orderSettings;
    // What the terminal around the receipt holds now.
    std::function<QCoro::Task<ReceiptContext>()> context;
  };

  ReceiptPayment(Services services, ReceiptPaymentArgs args);

  QCoro::Task<> handle();
  // One copy of the merchant receipt of the payment row given in the
  // arguments, when its card device is known.
  QCoro::Task<> handleMerchantCustomerCopy(bool isCustomerCopy);

 private:
  QCoro::Task<> run();
  QCoro::Task<> merchantCopy(bool isCustomerCopy);
  // The bill printers, with the order loaded; none (and the bar told) when
  // either is missing.
  QCoro::Task<std::vector<SPrinter>> printersWithOrder();
  QCoro::Task<Json> getPaymentData(std::optional<TOrderPriceType> payment, bool listsOrderPayments = true);
  QCoro::Task<Json> paymentData(std::optional<TOrderPriceType> payment, bool listsOrderPayments);
  QCoro::Task<> print(SPrinter printer, Json data);

  Services services_;
  ReceiptPaymentArgs args_;
  std::optional<AOrder> order_;
};
