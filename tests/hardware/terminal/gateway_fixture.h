#pragma once

#include <QTest>

#include <memory>
#include <vector>

#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "domain/payment/terminal_data.h"
#include "hardware/terminal/payment_gateway.h"
#include "support/back_office_fixture.h"
#include "support/wait_bound.h"

// A signed-in device whose back office is simulated on loopback and answers
// "/paymentGateway" per test. The request log is kept in memory.
class GatewayFixture : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    signInDirectly();
    context = std::make_shared<PaymentGatewayContext>();
    context->backOffice = RemoteDB::shared();
    context->selectEndpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
    context->readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    context->log = [rows = loggedRows](ApiRequest row) -> QCoro::Task<> {
      rows->push_back(std::move(row));
      co_return;
    };
  }

  static constexpr const char* kGateway = "/api/v1.9/paymentGateway";

  // The gateway answers each call with the next of `answers` (the last one repeats).
  void answerWith(std::vector<ScriptedReply> answers) {
    auto index = std::make_shared<size_t>(0);
    server.on(kGateway, [answers, index](const RecordedRequest&) {
      const ScriptedReply& reply = answers[std::min(*index, answers.size() - 1)];
      ++*index;
      return reply;
    });
  }
  void answerWith(const Json& answer) { answerWith({ScriptedReply::ofJson(answer)}); }

  std::vector<Json> postedBodies() const {
    std::vector<Json> bodies;
    for (const RecordedRequest& request : server.requests()) {
      if (request.path == QLatin1String(kGateway)) bodies.push_back(request.json());
    }
    return bodies;
  }

  static TerminalData operation(TransactionType type, const char* provider, double mainAmt = 0) {
    SPaymentDevice device;
    device.id = QStringLiteral("41");
    device.typeProvider = QString::fromLatin1(provider);
    device.typeOfPaymentDevice = QStringLiteral("winPDC");
    TerminalData data(device, type);
    data.mainAmt = mainAmt;
    return data;
  }

  template <typename Done>
  void spinUntil(const Done& done, std::source_location where = std::source_location::current()) {
    waitUntilHolds(done, where);
  }

  std::shared_ptr<std::vector<ApiRequest>> loggedRows = std::make_shared<std::vector<ApiRequest>>();
  std::shared_ptr<PaymentGatewayContext> context;
};
