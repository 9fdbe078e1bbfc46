#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/receipt_print_option.h"

// The stored name ("alwaysPrint"); anything else reads as doNotPrint.
ReceiptPrintOption receiptPrintOptionByName(const QString& name);

// The choices of the print-copy dialog, in their order: "both" (merchant,
// then customer), "merchant", "customer"; one for each copy left to ask.
QStringList printCopyChoices(ReceiptPrintOption merchant, ReceiptPrintOption customer);

// Where the terminal screen goes once a payment is over.
struct TerminalScreenExit {
  enum class Kind {
    tips,                    // replaces the terminal screen with the tips screen
    receiptOptions,          // pushes the receipt options
    noReceipt,               // the receipt options' finish without a receipt
    orderList,               // back to the order list
    reports,                 // the reports
    tablesWithTransactions,  // a new stack: the tables, the transactions above
    backToTransactions,      // pops back to the transactions
    endOfDay,                // the end-of-day screen, else back to it
    backToEndOfDay,          // pops back to the end-of-day screen
    backToFirst,             // pops back to the first screen
    closedOrder,             // pushes the checkout of the closed order
    replaceWithOrderList,    // a new stack with the order list
    yorvReceipt,             // pushes the Yorv receipt page
    none,
  };
  Kind kind = Kind::none;
  NavigateTo navigateTo = NavigateTo::tables;
  std::optional<AOrder> order;
  QString paymentId;
  bool last = false;
  bool needToShelterPrinting = false;
  bool autoPrint = false;
  bool isFiscalization = false;
  bool isCash = false;
  QString label;
  // Reload the checkout of the order before going.
  bool reloadFirst = false;
};

// The terminal screen's ways out and its dialogs, implemented by the shell.
class TerminalScreenShell {
 public:
  virtual ~TerminalScreenShell() = default;
  // Closes the terminal screen.
  virtual void leave() = 0;
  virtual void reloadCheckout(QString orderId) = 0;
  virtual void go(TerminalScreenExit exit) = 0;
  // The merchant or customer copy of the order's last payment.
  virtual QCoro::Task<> printCopy(AOrder order, bool customerCopy) = 0;
  virtual void askPrintCopy(AOrder order, ReceiptPrintOption merchant, ReceiptPrintOption customer) = 0;
  // The access-PIN dialog for `rights`; true when a PIN granted them.
  virtual QCoro::Task<bool> askAccess(RightRefs rights) = 0;
};

// What the terminal screen reads of the settings when it opens.
struct TerminalScreenSettings {
  // The slip copies used while the payment flow holds no order settings of
  // the workplace (their read failed); once it holds some, the copies follow
  // those.
  ReceiptPrintOption merchantCopy = ReceiptPrintOption::doNotPrint;
  ReceiptPrintOption customerCopy = ReceiptPrintOption::doNotPrint;
  // The sales point's card payment type ("slipid").
  QString cardPaymentType;
  bool yorvEdition = false;
  // This application is a customer display, or one is paired with it.
  bool withCustomerDisplay = false;
};
