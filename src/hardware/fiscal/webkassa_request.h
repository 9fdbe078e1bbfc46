#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/payment/fiscal_types.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/fiscal/remote_kassa_api.h"

class Fiscal;

// One operation on the webKassa service: a check (sale, return, void) or the
// X or Z report of the cash box. The token lives in the preferences and is
// replaced when it is six whole hours old and right after an answer whose
// first error has code 2 (an expired token).
class WebkassaRequest {
 public:
  static constexpr qint64 kTimeoutMs = 30'000;

  WebkassaRequest(std::shared_ptr<const FiscalContext> context, Json entry, const Fiscal& fiscal);

  QCoro::Task<FiscalResult> send();
  QCoro::Task<FiscalResult> sale();
  QCoro::Task<FiscalResult> report();
  QCoro::Task<std::optional<QString>> auth();
  QCoro::Task<QString> getToken();
  QString getUrl() const;
  KassaHeaders getHeaders() const;

 private:
  QCoro::Task<KassaAnswer> post(QString path, Json body, ApiRequest row);
  // An answer with "Errors": authorizes again after code 2, then fails with
  // the first error's text.
  QCoro::Task<FiscalResult> refused(const Json& errors);

  std::shared_ptr<const FiscalContext> context_;
  Json entry_;
  const Fiscal& fiscal_;
  RemoteKassaApi api_;
  FiscalEndpoints endpoints_;
};
