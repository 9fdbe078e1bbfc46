#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "domain/usecases/devices/get_local_fiscalization.h"

// Declared in the services' order; the name text keys the fiscal block and
// the request log.
enum class TFiscalOperation { auth, buy, returnBuy, sale, returnSale, voidSale, xReport, zReport };

enum class TransactionKassaResult { success, error };

QString fiscalOperationName(TFiscalOperation operation);
inline bool isFiscalReport(TFiscalOperation operation) {
  return operation == TFiscalOperation::xReport || operation == TFiscalOperation::zReport;
}

struct FiscalResult {
  TransactionKassaResult result = TransactionKassaResult::error;
  // A receipt: the payment data with the fiscal block; a report: the
  // service's answer; nothing configured: the caller's payment data.
  std::optional<Json> data;
  QString text;
  AppFiscalName fiscalName = AppFiscalName::none;
  // No service is configured: nothing was fiscalised and no receipt or
  // report exists, though nothing failed either.
  bool notConfigured = false;

  bool succeeded() const { return result == TransactionKassaResult::success; }
  static FiscalResult failure(AppFiscalName name, QString text) {
    FiscalResult r;
    r.fiscalName = name;
    r.text = std::move(text);
    return r;
  }
};

// Sends one fiscal operation to the service that the settings name: a
// receipt of the order with its payment data and amount, or a shift report.
using FiscalSend = std::function<QCoro::Task<FiscalResult>(
    TFiscalOperation operation, std::optional<AOrder> order, std::optional<Json> paymentData, double amount)>;
