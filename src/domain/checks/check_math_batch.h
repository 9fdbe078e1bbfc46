#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_payment_device.h"

// The figures a card terminal reports for a closed batch.
struct BatchFigures {
  double count = 0;
  double amount = 0;
  double taxes = 0;
  double tips = 0;
};

// Compares a closed card-terminal batch with the payment rows of the
// shift on the server and logs the differences; it never fails its caller.
class CheckMathBatch {
 public:
  struct Services {
    // Posts "/getReports" with the given queries; the reply's body.
    std::function<QCoro::Task<Json>(Json queries)> getReports;
    // The shift-sum query of a payment device: one row of "count", "sum"
    // and "tips" of its payment rows in the current shift.
    std::function<QString(const QString& deviceId)> shiftSumQuery = &CheckMathBatch::shiftSumQuery;
    // The terminal's figures read from its closing-batch data.
    std::function<std::optional<BatchFigures>(const SPaymentDevice&, const Json&)> batchInfo;
    std::function<int()> digits = [] { return 2; };
  };

  CheckMathBatch(SPaymentDevice device, Json closingBatchData, Services services, QString text = QString(),
                 bool flag = false);

  QCoro::Task<> check();

  // The payment rows of the device in the open shifts, in SQL that the
  // back office and the venue's server both read.
  static QString shiftSumQuery(const QString& deviceId);

  // Only these providers report batch figures.
  static bool reportsFigures(const SPaymentDevice& device);

 private:
  QCoro::Task<QStringList> differences();

  SPaymentDevice device_;
  Json closingBatchData_;
  Services services_;
  QString text_;  // kept for the callers, not read
  bool flag_;     // kept for the callers, not read
};
