#include <gtest/gtest.h>

#include <stdexcept>

#include "app/logging/logging_methods.h"
#include "app/registry/service_registry.h"
#include "app/router/shell_fakes.h"
#include "core/clock.h"
#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "data/models/api_request.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/terminal.h"
#include "support/signed_in_terminal.h"

namespace {

using P = AppTerminalTypeProvider;

SPaymentDevice device(const QString& provider, const QString& id = QStringLiteral("31")) {
  SPaymentDevice d;
  d.id = id;
  d.typeProvider = provider;
  d.resolveProvider();
  return d;
}

QStringList keysOf(const Json& map) {
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << json::qs(it.key());
  return keys;
}

// A provider request that fails the way a badly configured device does.
class ThrowingSource : public TerminalSource {
 public:
  QCoro::Task<TerminalResult> send() override {
    throw std::invalid_argument("Invalid argument(s): port is not a number");
    co_return TerminalResult{};
  }
};

class TerminalDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 3, 2), QTime(9, 15, 30, 250)));
    Clock::install(clock);
    ExceptionUtils::setSink(log);
  }
  void TearDown() override {
    ExceptionUtils::setSink(nullptr);
    Clock::install(nullptr);
  }

  TerminalResult send(std::optional<SPaymentDevice> d, TransactionType type = TransactionType::sale) {
    Terminal terminal(TerminalData(std::move(d), type), providers);
    return run(terminal.send());
  }

  std::shared_ptr<FakeClock> clock;
  std::shared_ptr<RecordingLogSink> log = std::make_shared<RecordingLogSink>();
  std::shared_ptr<TerminalProviders> providers = std::make_shared<TerminalProviders>();
};

TEST_F(TerminalDispatchTest, WithoutADeviceAsksToConfigureTheTerminal) {
  const TerminalResult r = send(std::nullopt);
  EXPECT_EQ(r.result, TransactionResult::error);
  EXPECT_EQ(r.provider, P::none);
  EXPECT_EQ(r.error, "To make a payment by card, you need to configure the terminal in the settings");
  EXPECT_FALSE(r.data);
}

TEST_F(TerminalDispatchTest, NoDeviceSaleSucceedsWithItsBlockInKeyOrder) {
  const TerminalResult r = send(device("noDevice", "44"));
  ASSERT_EQ(r.result, TransactionResult::success);
  EXPECT_EQ(r.status, "success");
  ASSERT_TRUE(r.data);
  EXPECT_EQ(keysOf(*r.data), QStringList{"noDevice"});
  const Json& block = (*r.data)["noDevice"]["sale"];
  EXPECT_EQ(keysOf(block), (QStringList{"result", "paymentDeviceId", "operation", "date"}));
  EXPECT_EQ(block["result"], true);
  EXPECT_EQ(block["paymentDeviceId"], "44");
  EXPECT_EQ(block["operation"], "sale");
  EXPECT_EQ(block["date"], "2026-03-02T09:15:30.250");
}

TEST_F(TerminalDispatchTest, VirtualDeviceRecordsTheEnteredCardOnlyForPayments) {
  SPaymentDevice d = device("virtual");
  d.virtualCardKind = QStringLiteral("VISA");
  d.virtualCardNumber = QStringLiteral("4111 1111 1111 1111");
  const TerminalResult sale = send(d);
  ASSERT_EQ(sale.result, TransactionResult::success);
  EXPECT_EQ(sale.provider, P::virtualTerminal);
  ASSERT_TRUE(sale.data);
  const Json& block = (*sale.data)["virtual"]["sale"];
  EXPECT_EQ(block["cardType"], "VISA");
  EXPECT_EQ(block["cardNumber"], "4111 1111 1111 1111");

  const TerminalResult voided = send(d, TransactionType::voidt);
  EXPECT_EQ(voided.result, TransactionResult::success);
  EXPECT_FALSE(voided.data);
}

TEST_F(TerminalDispatchTest, DeviceBoundProvidersRefuseOnAnotherKindOfMachine) {
  const struct {
    const char* provider;
    const char* error;
  } cases[] = {
      {"forteSunmiTerminal", "This device is not a Forte Sunmi Terminal please change payment settings"},
      {"valorTerminal", "This device is not a Valor Terminal please change payment settings"},
      {"sunmiTsysTerminal", ""},
      {"HalykPaxTerminal", "This device is not a Halyk Pax Terminal please change payment settings"},
      {"FreedomPaxTerminal", "This device is not a Freedom Pax Terminal please change payment settings"},
      {"BankCenterPaxTerminal",
       "This device is not a Bank Center Pax Terminal please change payment settings"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.provider);
    const TerminalResult r = send(device(c.provider));
    EXPECT_EQ(r.result, TransactionResult::error);
    EXPECT_EQ(providerKey(r.provider), c.provider);
    EXPECT_EQ(r.error, c.error);
  }
  EXPECT_TRUE(log->entries.isEmpty());
}

TEST_F(TerminalDispatchTest, ProvidersWithoutARequestAreInaccessible) {
  for (const char* provider : {"kaspi", "none", "no such provider"}) {
    SCOPED_TRACE(provider);
    const TerminalResult r = send(device(provider));
    EXPECT_EQ(r.result, TransactionResult::error);
    EXPECT_EQ(r.error, "terminal is inaccessible");
  }
}

TEST_F(TerminalDispatchTest, AFailingProviderGivesItsTextAndOneLogEntry) {
  providers->sources[P::kaspi] = [](TerminalData&) { return std::make_unique<ThrowingSource>(); };
  const TerminalResult r = send(device("kaspi"));
  EXPECT_EQ(r.result, TransactionResult::error);
  EXPECT_EQ(r.provider, P::kaspi);
  EXPECT_EQ(r.error, "Invalid argument(s): port is not a number");
  ASSERT_EQ(log->entries.size(), 1);
  EXPECT_TRUE(log->entries.front().startsWith("Terminal/AppTerminalTypeProvider.kaspi.send: "));
}

TEST_F(TerminalDispatchTest, DisconnectionBeforeSendDependsOnWhetherTheProviderCanBeStopped) {
  Terminal pinPad(TerminalData(device("neteviaPinPad"), TransactionType::sale), providers);
  EXPECT_FALSE(run(pinPad.disconnection()));
  Terminal virtualDevice(TerminalData(device("virtual"), TransactionType::sale), providers);
  EXPECT_TRUE(run(virtualDevice.disconnection()));
  Terminal none(TerminalData(std::nullopt, TransactionType::sale), providers);
  EXPECT_TRUE(run(none.disconnection()));
}

TEST(TerminalDeviceIdTest, ReadsTheTipBlockFirstAndRefusesABlockWithoutAnId) {
  EXPECT_EQ(Terminal::getDeviceIdByPaymentData("{}"), "");
  EXPECT_EQ(Terminal::getDeviceIdByPaymentData(
                R"({"kaspi":{"sale":{"paymentDeviceId":"3"},"addTip":{"paymentDeviceId":"9"}},"fiscal":{}})"),
            "9");
  EXPECT_EQ(Terminal::getDeviceIdByPaymentData(R"({"kaspi":{"auth":{"paymentDeviceId":7}}})"), "7");
  for (const char* text : {R"({"kaspi":{"sale":{"operation":"sale"}}})", R"({"fiscal":{"webKassa":{}}})"}) {
    SCOPED_TRACE(text);
    try {
      Terminal::getDeviceIdByPaymentData(text);
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "paymentData deviceid is empty");
    }
  }
  EXPECT_ANY_THROW(Terminal::getDeviceIdByPaymentData("not json"));
}

}  // namespace

namespace {

class VirtualCardLogTest : public SignedInTerminal {};

TEST_F(VirtualCardLogTest, TheEnteredCardNumberIsMaskedInTheRequestLog) {
  SPaymentDevice d = device("virtual");
  d.virtualCardKind = QStringLiteral("VISA");
  d.virtualCardNumber = QStringLiteral("4111 1111 1111 1111");
  Terminal terminal(TerminalData(d, TransactionType::sale), std::make_shared<TerminalProviders>());
  const TerminalResult r = run(terminal.send());
  ASSERT_TRUE(r.data);
  ApiRequest row;
  row.apiName = QStringLiteral("virtual");
  row.function = QStringLiteral("sale");
  row.response = *r.data;
  run(LoggingMethods::logApiRequest(row));
  const std::string stored = rows(QStringLiteral("api_request")).at(0).dump();
  EXPECT_EQ(stored.find("4111 1111 1111 1111"), std::string::npos) << stored;
  EXPECT_NE(stored.find("VISA"), std::string::npos) << stored;
}

}  // namespace

namespace {

using PaymentDeviceSettingsTest = SignedInTerminal;

TEST_F(PaymentDeviceSettingsTest, GivesTheDevicesEntryOfThisWorkplaceOrNone) {
  addSetting(QStringLiteral("payment.settings"),
             QStringLiteral(R"({"paymentSettings":[{"payment_device_id":"3","print_sales_receipt":"1"},)"
                            R"({"payment_device_id":"8","print_sales_receipt":"0"}]})"));
  const auto settings = sl<GetLocalSettings>();
  const auto entry = run(TerminalFunctions::getPaymentDeviceSettings(*settings, QStringLiteral("8")));
  ASSERT_TRUE(entry);
  EXPECT_EQ((*entry)["print_sales_receipt"], "0");
  EXPECT_FALSE(run(TerminalFunctions::getPaymentDeviceSettings(*settings, QStringLiteral("5"))));
}

}  // namespace
