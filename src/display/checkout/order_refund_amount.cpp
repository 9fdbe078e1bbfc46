/*
 * Feeds key presses to the shared calculator function, which edits the amount text, until "E"
 * checks that text and sends the refund to the terminal.
 */
#include "display/checkout/order_refund_amount.h"

#include "core/formats/calculator_action_functions.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_screen_ports.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/payment_requests.h"

using CalculatorActionFunctions::onCalculatorButtonTappedDecimalFormatting;

// The amount starts as the full sum with two decimals, so 12.5 is shown as "12.50" and "E" alone
// refunds everything.
OrderRefundAmount::OrderRefundAmount(Args args, CheckoutTerminal& terminal, std::function<void(QString)> snackBar)
    : args_(std::move(args)),
      terminal_(terminal),
      snackBar_(std::move(snackBar)),
      amount_(QString::number(args_.sum, 'f', 2)) {}

const QStringList& OrderRefundAmount::keys() {
  static const QStringList keys{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("X"),
                                QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QString(),
                                QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"), QString(),
                                QStringLiteral("C"), QStringLiteral("0"), QStringLiteral(".00"), QStringLiteral("E")};
  return keys;
}

void OrderRefundAmount::press(const QString& key) {
  // An error lasts until the next key, whichever it is.
  error_.clear();
  if (key == QStringLiteral("E")) {
    enter();
    return;
  }
  std::optional<CalculatorButtonAction> action;
  CalculatorActionFunctions::DecimalFormattingOptions options;
  if (key == QStringLiteral(".00")) {
    action = CalculatorButtonAction::decimal;
  } else if (key == QStringLiteral("X")) {
    action = CalculatorButtonAction::delete_;
  } else if (key == QStringLiteral("C")) {
    action = CalculatorButtonAction::deleteAll;
  } else if (key.size() == 1 && key.at(0).isDigit()) {
    action = CalculatorButtonAction::number;
    options.value = key.toInt();
  }
  // An empty cell or an unknown key matches no action and leaves the amount as it is.
  if (!action) return;
  // `start_` tells the function that the prefilled amount is still untouched; the callback clears
  // it, and nothing here sets it again.
  onCalculatorButtonTappedDecimalFormatting(*action, amount_, [this] { start_ = false; }, start_, options);
}

void OrderRefundAmount::enter() {
  if (amount_.trimmed().isEmpty()) {
    snackBar_(AppLocalizations::instance().text(u"checkoutScreensInputRefundAmount"));
    return;
  }
  bool ok = false;
  const double amount = amount_.trimmed().toDouble(&ok);
  // Zero or an unreadable text sends nothing and shows no message.
  if (!ok || !(amount > 0)) return;
  // The limit itself is allowed: with a sum of 12.50, 12.50 goes through and 12.51 sets the error.
  if (amount > args_.sum) {
    error_ = AppLocalizations::instance().text(u"orderOrderCheckoutScreenRefundError");
    return;
  }
  PaymentRequests::For target{args_.order, args_.splitCheck, args_.navigateTo};
  PaymentRequests::Refund refund;
  refund.amount = amount;
  terminal_.handle(
      PaymentRequests::refund(std::move(target), args_.payment, PaymentTypeChoice{args_.cashId}, refund),
      false);
}
