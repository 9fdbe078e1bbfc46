#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/order/order_navigation.h"
#include "domain/order/split_check.h"
#include "domain/payment/terminal_payment_request.h"

// One payment, reversal or tip request for the terminal payment screen.
struct TerminalPaymentInfo {
  QString pricetypeid;
  AOrder aOrderReference;
  double amount = 0;
  bool last = false;
  std::optional<double> tipAmount;
  std::optional<QString> tipId;
  std::optional<QString> paymentId;
  std::optional<QString> paymentData;
  bool isRefund = false;
  bool isPartRefund = false;
  bool withTips = false;
  bool isVoid = false;
  std::optional<QString> note;
  NavigateTo navigateTo = NavigateTo::tables;
  bool needToShelterPrinting = false;
  bool isCash = false;
  std::optional<double> changeAmount;
  bool reopenOrder = false;
  bool isFullyPaid = false;
  std::optional<SplitCheck> splitCheck;
  std::optional<double> totalCashSum;
  std::optional<QByteArray> signature;

  enum class Kind { refund, partRefund, voidPayment, tips, cash, card, refused };

  // What the request asks for, the first marker that holds winning. A tip
  // for a stored card payment that names no preset is refused rather than
  // taken as a new card sale of the payment's amount.
  Kind kind() const;
  // The fields its event carries, on the device the screen was opened for.
  TerminalPaymentRequest request(const std::optional<SPaymentDevice>& device) const;
};

enum class TerminalReportType { reportX, reportZ, closeShift, closeBatch };

struct TerminalReportInfo {
  TerminalReportType reportType = TerminalReportType::reportX;
  NavigateTo navigateTo = NavigateTo::reports;
  // Per device: {"payment_device_id", "total"}.
  std::optional<Json> data;
};
