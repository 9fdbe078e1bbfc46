#pragma once

class ServiceRegistry;

// The print queue with its drains, the kitchen tickets, the cash drawer and
// the printouts' use cases.
void registerPrintServices(ServiceRegistry& r);

#include <QString>
#include <QStringList>

#include <memory>

#include "core/json/json_fwd.h"
#include "domain/reports/shift_device_sums.h"
#include "hardware/printer/printer.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

class BatchReportDialog;
class PrintingQueue;
class ReceiptKitchen;
class ReportCloseBatch;
class ReceiptPayment;
class ReportRemoteKassa;
enum class AppFiscalName;
struct ReceiptPaymentArgs;
enum class AppTerminalTypeProvider;

// The dispatch's options with this workplace's print-time format.
Printer::Options printerOptions();

// A print queue or kitchen run made for one use, wired with the registry's services.
class PrintingQueueFactory {
 public:
  std::unique_ptr<PrintingQueue> make() const;
};

class ReceiptKitchenFactory {
 public:
  std::shared_ptr<ReceiptKitchen> make(const QString& orderId) const;
  // The run for the lines of the order a timer released.
  std::shared_ptr<ReceiptKitchen> makeReleased(const QString& orderId, const QStringList& releasedLineIds) const;
};

// The report of a closed or queried card batch; `dialog` is the screen's
// preview, none to mail the report without showing it.
class ReportCloseBatchFactory {
 public:
  std::shared_ptr<ReportCloseBatch> make(const Json& batchData, AppTerminalTypeProvider provider, bool isBatchInfo,
                                         std::shared_ptr<BatchReportDialog> dialog = nullptr,
                                         std::optional<OpenBatchFigures> own = std::nullopt) const;
};

// The guest check or payment receipt of an order.
class ReceiptPaymentFactory : public ReceiptPaymentMaker {
 public:
  std::shared_ptr<ReceiptPayment> make(const ReceiptPaymentArgs& args) const override;
};

// The X or Z report a cash-register service answered, for the bill printers.
class ReportRemoteKassaFactory {
 public:
  std::shared_ptr<ReportRemoteKassa> make(AppFiscalName service, const Json& report) const;
};
