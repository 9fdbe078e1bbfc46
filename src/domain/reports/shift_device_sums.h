#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class GetPaymentDevices;

// "/getReports" of the caller's queries: the answer body, none when no
// answer came.
using ReportQueries = std::function<QCoro::Task<std::optional<Json>>(Json queries)>;

// The answer of "/getReports" as an object of row lists; throws a
// RemoteException without an answer or with an error answer (its message).
const Json& reportsAnswer(const std::optional<Json>& answer);

// The open batch's totals per payment device: the card payments since each
// device's last batch close, rows of "count", "sum", "tips", "total" and
// "payment_device_id" as the server answers them. With exactly one default
// device its one row (zero count when it took nothing), else one row per
// device that took payments. They label the device choice of a close batch
// and are the current status's device rows alike. Throws when no answer or
// an error answer came, so that no total is guessed.
QCoro::Task<Json> shiftDeviceSums(ReportQueries getReports, std::vector<QString> defaultDeviceIds);

// What a device's open batch holds by the terminal's own payment rows (the
// same rows and rules as the current status's device rows), so that a batch
// report shows the figures even when the card provider answers without any.
struct OpenBatchFigures {
  int count = 0;
  double sales = 0;
  double tips = 0;
  double total = 0;
  static OpenBatchFigures fromRow(const Json& row);
};

// The open batch of one device; throws as shiftDeviceSums does.
QCoro::Task<OpenBatchFigures> openBatchOf(ReportQueries getReports, QString deviceId);

// The ids of the default payment devices, each once.
QCoro::Task<std::vector<QString>> defaultPaymentDeviceIds(std::shared_ptr<GetPaymentDevices> devices);
