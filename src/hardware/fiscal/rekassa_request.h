#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/payment/fiscal_types.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/fiscal/remote_kassa_api.h"

class Fiscal;

// One operation on the reKassa service: a ticket (sale, return, void) or
// the X or Z report of the open shift. The token (valid just under ten
// minutes), the register id and the role object are kept per login account
// in the shared state. Every call is limited to 10 s.
class RekassaRequest {
 public:
  static constexpr qint64 kTimeoutMs = 10'000;

  RekassaRequest(std::shared_ptr<const FiscalContext> context, Json entry, const Fiscal& fiscal);

  QCoro::Task<FiscalResult> send();
  QCoro::Task<FiscalResult> sale();
  QCoro::Task<FiscalResult> report();

  QCoro::Task<QString> getUrl(std::optional<TFiscalOperation> operation = std::nullopt);
  QCoro::Task<QString> getToken();
  QCoro::Task<std::optional<QString>> auth();
  QCoro::Task<QString> getCashRegisterId();
  QCoro::Task<std::optional<Json>> getShift();

 private:
  QCoro::Task<FiscalResult> run(bool isReport);
  QCoro::Task<> loadEndpoints();
  bool isTestEnvironment() const;
  QString baseUrl() const;
  Json withRole(Json answer) const;
  // Only the configured service may receive the cash-register password.
  void checkServiceHost(const QString& link) const;

  std::shared_ptr<const FiscalContext> context_;
  RekassaState& state_;
  Json entry_;
  const Fiscal& fiscal_;
  RemoteKassaApi api_;
  std::optional<FiscalEndpoints> endpoints_;
};
