#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/receipt_options/receipt_options_bloc.h"
#include "domain/order/order_bloc_ports.h"
#include "domain/order/order_navigation.h"

// The receipt-options screen's arguments.
struct ReceiptOptionsScreenArgs {
  AOrder orderNew;
  bool last = false;
  NavigateTo navigateTo = NavigateTo::tables;
  bool autoPrint = false;
  bool isFiscalization = false;
  QString paymentId;
  bool isCash = false;
  std::optional<QString> label;
};

// What the screen does outside its state machine.
class ReceiptOptionsScreenPorts {
 public:
  virtual ~ReceiptOptionsScreenPorts() = default;
  virtual bool paidHere() const = 0;
  virtual const Edition& edition() const = 0;
  // The payment receipt; the screen does not wait for it.
  virtual void printPaymentReceipt(const ReceiptOptionsScreenArgs& args) = 0;
  // Subscribes to the paired customer display and asks it for the choice.
  virtual void askCustomerScreen(const ReceiptOptionsScreenArgs& args) = 0;
  virtual void showError(const QString& text) = 0;
  // The way out of the receipt step.
  virtual void leave(const Edition& edition, std::optional<QString> splitLabel) = 0;
};

// The edition-independent half of the receipt-options screen: what it sends
// when it opens, when it prints, when it leaves.
//
// Lives per screen: owned by the page's controller.
class ReceiptOptionsScreenLogic {
 public:
  ReceiptOptionsScreenLogic(ReceiptOptionsBloc& bloc, std::shared_ptr<ReceiptOptionsScreenPorts> ports,
                            ReceiptOptionsScreenArgs args);

  // "Fiscalize": issues the fiscal receipt, and once it is issued leaves
  // like "No receipt".
  void onFiscalizeTap();
  bool fiscalizedSeen() const { return fiscalizedSeen_; }

 private:
  void onState(const ReceiptOptionsState& state);

  ReceiptOptionsBloc& bloc_;
  std::shared_ptr<ReceiptOptionsScreenPorts> ports_;
  ReceiptOptionsScreenArgs args_;
  bool fiscalizedSeen_ = false;
  Subscription states_;
};
