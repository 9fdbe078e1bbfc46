#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_client.h"
#include "data/models/s_payment_device.h"
#include "domain/checkout/checkout_ports.h"
#include "domain/payment/fiscal_types.h"
#include "domain/reports/shift_device_sums.h"

// What the terminal payment flow reads of this device, the venue's settings
// and the signed-in session. Read at each use, so a changed setting applies
// to the next operation.
class TerminalSession {
 public:
  virtual ~TerminalSession() = default;
  // The sales point's cash ("cashid") and card ("slipid") payment type ids.
  virtual QString cashId() const = 0;
  virtual QString slipId() const = 0;
  virtual bool tipUse() const = 0;
  virtual bool tipAsk() const = 0;
  virtual bool autoPrintCheck() const = 0;
  virtual QString orderoutId() const = 0;
  // "cash_discount_percent" of the order settings; none without the key.
  virtual std::optional<QString> cashDiscountPercent() const = 0;
  // The interface edition's name, shown after a shift close.
  virtual QString interfaceName() const = 0;
  virtual QString newId() = 0;
  virtual int digits() const = 0;

  // Customer-display pairing.
  virtual bool isCustomerDisplay() const = 0;
  // The paired display is known and has reported itself open.
  virtual bool pairedDisplayOpen() const = 0;
  // The push-server token of the paired display's admitted connection;
  // empty when none is admitted.
  virtual QString pairedDisplayToken() const = 0;
};

// The documents and the drawer of the flow; none of them fails its caller.
class TerminalPrinting {
 public:
  virtual ~TerminalPrinting() = default;
  virtual QCoro::Task<> kitchenTicket(QString orderId) = 0;
  virtual QCoro::Task<> openCashDrawer() = 0;
  // The receipt of one void or refund row.
  virtual QCoro::Task<> paymentReceipt(PaymentReceiptRequest request) = 0;
};

// The external order channel of orders from other systems.
class OrderOutChannel {
 public:
  virtual ~OrderOutChannel() = default;
  virtual QCoro::Task<> create(AOrder order, std::optional<SClient> client) = 0;
};

// Messages to and from the customer display.
class TerminalSocket {
 public:
  virtual ~TerminalSocket() = default;
  virtual QCoro::Task<> send(Json data, QString status, Json details) = 0;
};

// The end-of-day steps that belong to the report screens.
class TerminalReports {
 public:
  virtual ~TerminalReports() = default;
  // Builds, mails and shows the batch report; returns when the operator
  // closed it, or at once when it has no data. `own` is the batch as this
  // terminal's payment rows add it up, read before the close reset it.
  virtual QCoro::Task<> closeBatchReport(Json section, AppTerminalTypeProvider provider, bool batchInfo,
                                         std::optional<OpenBatchFigures> own) = 0;
  virtual QCoro::Task<> fiscalReport(AppFiscalName service, Json data) = 0;
  // Compares the batch totals with the device's payments; only logs.
  virtual void checkBatch(SPaymentDevice device, Json section) = 0;
  // Closes the shift on the server and forgets its id.
  virtual void closeWork() = 0;
  virtual void reloadCurrentStatus() = 0;
};
