#include "display/checkout/order_refund_amount.h"

#include "core/formats/calculator_action_functions.h"
#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_screen_ports.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/payment/terminal_payment_info.h"

using CalculatorActionFunctions::onCalculatorButtonTappedDecimalFormatting;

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
  if (!action) return;
  onCalculatorButtonTappedDecimalFormatting(*action, amount_, [this] { start_ = false; }, start_, options);
}

void OrderRefundAmount::enter() {
  if (amount_.trimmed().isEmpty()) {
    snackBar_(AppLocalizations::instance().text(u"checkoutScreensInputRefundAmount"));
    return;
  }
  bool ok = false;
  const double amount = amount_.trimmed().toDouble(&ok);
  if (!ok || !(amount > 0)) return;
  if (amount > args_.sum) {
    error_ = QStringLiteral("Refund amount is more than the order sum");
    return;
  }
  TerminalPaymentInfo request;
  request.pricetypeid = args_.payment.pricetypeid.value_or(QStringLiteral("0"));
  request.amount = amount;
  request.aOrderReference = args_.order;
  request.paymentId = args_.payment.id;
  request.paymentData = args_.payment.payment_data;
  request.tipAmount = args_.payment.tip_amount;
  request.tipId = args_.payment.tip_id;
  request.navigateTo = args_.navigateTo;
  request.splitCheck = args_.splitCheck;
  request.isRefund = true;
  request.isFullyPaid = true;
  request.isCash = !args_.isCard;
  terminal_.handle(request, false);
}
