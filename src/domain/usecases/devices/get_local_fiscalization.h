#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

class GetLocalSettings;

enum class AppFiscalName { none, webKassa, reKassa };

// "webKassa", "reKassa"; "none" for none.
QString fiscalNameText(AppFiscalName name);

// Where the two cash-register services are reached and with which partner
// keys, in their test and production environments. Each value is a setting
// whose default is the service's own; the terminal's login chooses the
// environment (its account part in `testAccounts` picks the test one).
struct FiscalEndpoints {
  QString rekassaTestUrl = QStringLiteral("https://test.rekassa.kz/partner/api");
  QString rekassaUrl = QStringLiteral("https://app.rekassa.kz/partner/api");
  QString rekassaTestKey = QStringLiteral("Vb3RqXn7Hs2LkPw9Dz4MfTy6Jc1NgAe");
  QString rekassaKey = QStringLiteral("7a1f3c92-5e4b-4d8a-b6c0-2f9e8d41a735");
  QString webkassaTestUrl = QStringLiteral("https://devkkm.webkassa.kz");
  QString webkassaUrl = QStringLiteral("https://kkm.webkassa.kz");
  QString webkassaTestKey = QStringLiteral("WKD-A1C49E07-5B2D-4F6A-9C83-0E7D51B2F6C4");
  QString webkassaKey = QStringLiteral("WK-6E2F0B8D-C714-4A93-8D5E-B19F3C07A2D6");
  QStringList testAccounts = {QStringLiteral("test"), QStringLiteral("demo"), QStringLiteral("dev"),
                              QStringLiteral("qa")};
};

// The default online cash-register service and the after-payment switch of
// "fiscal.settings", whose value may arrive with its quotes escaped.
class GetLocalFiscalization {
 public:
  explicit GetLocalFiscalization(std::shared_ptr<GetLocalSettings> settings);

  QCoro::Task<std::optional<AppFiscalName>> defaultFiscal();
  QCoro::Task<bool> getAfterPayment();
  // The whole setting parsed, none when it is empty. Throws the parse error
  // of a value that is not JSON.
  QCoro::Task<std::optional<Json>> fiscalSettings();
  // The service endpoints, each setting "fiscal.endpoints.<name>" overriding
  // its default ("testAccounts" as a comma-separated list).
  QCoro::Task<FiscalEndpoints> endpoints();

 private:
  std::shared_ptr<GetLocalSettings> settings_;
};
