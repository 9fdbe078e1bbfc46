#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class GetLocalSettings;

enum class AppFiscalName { none, webKassa, reKassa };

// The default online cash-register service and the after-payment switch of
// "fiscal.settings", whose value may arrive with its quotes escaped.
class GetLocalFiscalization {
 public:
  explicit GetLocalFiscalization(std::shared_ptr<GetLocalSettings> settings);

  QCoro::Task<std::optional<AppFiscalName>> defaultFiscal();
  QCoro::Task<bool> getAfterPayment();

 private:
  std::shared_ptr<GetLocalSettings> settings_;
};
