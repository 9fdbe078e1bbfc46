#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_payment_device.h"

class ReportsRepository;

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
    // The sums of the device's payment rows in the open shifts.
    std::shared_ptr<ReportsRepository> reports;
    // The terminal's figures read from its closing-batch data.
    std::function<std::optional<BatchFigures>(const SPaymentDevice&, const Json&)> batchInfo;
    std::function<int()> digits = [] { return 2; };
  };

  CheckMathBatch(SPaymentDevice device, Json closingBatchData, Services services, QString text = QString(),
                 bool flag = false);

  QCoro::Task<> check();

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
