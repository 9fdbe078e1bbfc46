#pragma once

#include <memory>

#include "app/router/shell_fakes.h"
#include "core/fake_clock.h"
#include "hardware/fiscal/fiscal.h"
#include "support/signed_in_terminal.h"
#include "support/simulated_rekassa.h"
#include "support/simulated_webkassa.h"

// A signed-in terminal (login "bistro", production services) whose two
// cash-register services are simulated on loopback, with the back office's
// client carrying its stored token and account parameters as it does after
// sign-in. The request log is the real one, into the local database.
class FiscalFixture : public SignedInTerminal {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores "fiscal.settings" as the hardware settings write it.
  void configure(const Json& settings);
  void configureWebkassa();
  void configureRekassa();
  void removeSettings();

  FiscalResult send(TFiscalOperation operation, std::optional<AOrder> order = std::nullopt,
                    std::optional<Json> paymentData = std::nullopt);

  // An order of one taxed line with a modifier, paid by card (payment type "2").
  static AOrder order();
  Rows apiRequests() { return rows(QStringLiteral("api_request")); }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
  FiscalEndpoints defaults;
  SimulatedWebkassa webkassa;
  std::unique_ptr<SimulatedRekassa> rekassa;
  std::shared_ptr<FiscalContext> context;
};
