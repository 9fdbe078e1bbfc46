#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/s_payment_device.h"

// The pages the kiosk's order summary leads to that other kiosk pages own:
// the tips step of a card payment, the receipt options of a paid order and
// the choice among card devices. Each completes when its page or dialog has
// closed. (The item card of an edited line is the menu's: the menu page
// under the summary follows the same machine and opens it.)
class KioskCheckoutSteps {
 public:
  virtual ~KioskCheckoutSteps() = default;
  // "Pay here": the lines, the priced order and the customer's note.
  virtual QCoro::Task<> openTips(std::vector<TOrder> lines, AOrder order, QString note) = 0;
  virtual QCoro::Task<> openReceiptOptions(AOrder order, std::optional<QString> paymentId) = 0;
  // None when the customer closed it without a choice.
  virtual QCoro::Task<std::optional<SPaymentDevice>> chooseDevice(std::vector<SPaymentDevice> devices) = 0;
};
