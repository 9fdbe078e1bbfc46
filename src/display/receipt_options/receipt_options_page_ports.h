#pragma once

#include <memory>
#include <optional>

#include "core/json/json.h"
#include "core/layout/edition/edition.h"
#include "display/receipt_options/receipt_options_screens.h"
#include "domain/order/split_check.h"
#include "hardware/printing/receipts/receipt_payment.h"

// What one receipt-options page does outside its state machine, over the
// services the shell hands in: the payment receipt, the paired customer
// display and the way out.
//
// Lives per screen: made with each page and held by its controller.
class ReceiptOptionsPagePorts : public ReceiptOptionsScreenPorts {
 public:
  // `order` is the route's order as it came.
  ReceiptOptionsPagePorts(ReceiptOptionsScreenServices services, ReceiptOptionsScreenArgs args, Json order,
                          std::weak_ptr<ReceiptOptionsBloc> bloc);

  bool paidHere() const override;
  const Edition& edition() const override;
  void printPaymentReceipt(const ReceiptOptionsScreenArgs& args) override;
  void askCustomerScreen(const ReceiptOptionsScreenArgs& args) override;
  void showError(const QString&) override {}
  void leave(const Edition& edition, std::optional<QString> splitLabel) override;

 private:
  ReceiptOptionsScreenServices services_;
  ReceiptOptionsScreenArgs args_;
  Json order_;
  std::weak_ptr<ReceiptOptionsBloc> bloc_;
};

// The receipt step's finish without a receipt, on `navigator`, for the
// order as the route carried it (`order`).
void leaveReceiptOptions(const ReceiptOptionsScreenServices& services, const Json& order,
                         NavigateTo navigateTo, const AOrder& orderNew, const Edition& edition,
                         std::optional<QString> splitLabel);

// The payment receipt of the screen's order: the payment row of its
// `paymentId`, its split label and the checkout's active split check, when
// the checkout has split checks.
ReceiptPaymentArgs paymentReceiptArgs(const ReceiptOptionsScreenArgs& args,
                                      std::optional<SplitCheck> activeSplitCheck);
