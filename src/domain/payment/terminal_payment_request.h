#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "data/models/order_aggregate.h"
#include "data/models/s_payment_device.h"
#include "domain/order/split_check.h"

// What a payment, reversal or tip request of the payment screen names, as
// each of its events carries it (TerminalPaymentInfo::request copies it in
// one place); every operation reads the parts it uses.
struct TerminalPaymentRequest {
  AOrder order;
  double amount = 0;
  QString pricetypeid;
  std::optional<SPaymentDevice> paymentDevice;
  std::optional<SplitCheck> splitCheck;
  double changeAmount = 0;
  std::optional<double> tipAmount;
  QString tipId;
  QString paymentId;
  std::optional<QString> paymentData;
  QString note;
  bool withTips = false;
  bool isCash = false;
  bool reopenOrder = false;
  std::optional<double> totalCashSum;
  std::optional<QByteArray> signature;
};
