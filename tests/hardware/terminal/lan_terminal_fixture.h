#pragma once

#include <memory>

#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "hardware/terminal/gateway_fixture.h"
#include "hardware/terminal/lan_device_context.h"

// A card terminal of the venue's network played by an HTTP server on
// loopback, reached through a plain client of its own.
class LanTerminalFixture : public GatewayFixture {
 protected:
  void SetUp() override {
    GatewayFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ASSERT_TRUE(terminal.start());
    lan = std::make_shared<LanDeviceContext>();
    lan->http = std::make_shared<DioClient>();
    lan->log = context->log;
  }

  // An operation on the device at the terminal's address.
  TerminalData lanOperation(TransactionType type, const char* provider, double amount) {
    TerminalData data = operation(type, provider, amount);
    data.paymentDevice->ip = QStringLiteral("127.0.0.1");
    data.paymentDevice->port = QString::number(terminal.port());
    return data;
  }

  SimulatedBackOffice terminal;
  std::shared_ptr<LanDeviceContext> lan;
};
