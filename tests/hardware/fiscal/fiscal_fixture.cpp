#include "hardware/fiscal/fiscal_fixture.h"

#include "app/logging/logging_methods.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client.h"
#include "data/db/dio_client_interceptor.h"
#include "data/db/shared_db.h"
#include "domain/usecases/settings/get_local_settings.h"

void FiscalFixture::SetUp() {
  SignedInTerminal::SetUp();
  Clock::install(clock);
  AppLocalizations::instance().load(QStringLiteral("en"));
  ExceptionUtils::setSink(log);
  rekassa = std::make_unique<SimulatedRekassa>(defaults.rekassaKey);
  ASSERT_TRUE(webkassa.start());
  ASSERT_TRUE(rekassa->start());
  addSetting(QStringLiteral("fiscal.endpoints.webkassaUrl"), webkassa.baseUrl());
  addSetting(QStringLiteral("fiscal.endpoints.webkassaTestUrl"), webkassa.baseUrl());
  addSetting(QStringLiteral("fiscal.endpoints.rekassaUrl"), rekassa->baseUrl());
  addSetting(QStringLiteral("fiscal.endpoints.rekassaTestUrl"), rekassa->baseUrl());

  auto backOffice = std::make_shared<DioClient>();
  backOffice->setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:9/api/v1.9")));
  backOffice->addInterceptor(
      std::make_shared<QueryParamsInterceptor>(QStringLiteral("3"), QStringLiteral("12")));
  context = std::make_shared<FiscalContext>();
  context->fiscalization = std::make_shared<GetLocalFiscalization>(sl<GetLocalSettings>());
  context->backOffice = backOffice;
  context->webkassaHttp = std::make_shared<DioClient>();
  context->log = [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
  context->preferences.read = [](const QString& key) { return SharedDB::instance().read(key); };
  context->preferences.write = [](QString key, QString value) {
    return SharedDB::instance().write(std::move(key), std::move(value));
  };
}

void FiscalFixture::TearDown() {
  ExceptionUtils::setSink(nullptr);
  Clock::install(nullptr);
  SignedInTerminal::TearDown();
}

void FiscalFixture::configure(const Json& settings) {
  addSetting(QStringLiteral("fiscal.settings"), json::dump(settings));
}

void FiscalFixture::removeSettings() {
  run(LocalDB::instance().rawUpdate(
      QStringLiteral("DELETE FROM c_base_config WHERE key_name = 'fiscal.settings'")));
}

void FiscalFixture::configureWebkassa() {
  configure(
      Json{{"services",
            {{"webKassa",
              {{"login", "cashier@venue.kz"},
               {"password", "s3cret-pass"},
               {"serial", "SWK00012345"},
               {"pin", ""}}},
             {"reKassa", {{"login", ""}, {"password", "kkm-pass"}, {"serial", "KKM-001"}, {"pin", "2468"}}}}},
           {"default", "webKassa"},
           {"afterPayment", "1"}});
}

void FiscalFixture::configureRekassa() {
  configure(
      Json{{"services",
            {{"reKassa", {{"login", ""}, {"password", "kkm-pass"}, {"serial", "KKM-001"}, {"pin", "2468"}}}}},
           {"default", "reKassa"}});
}

FiscalResult FiscalFixture::send(TFiscalOperation operation, std::optional<AOrder> order,
                                 std::optional<Json> paymentData) {
  Fiscal fiscal(context, operation, std::move(order), std::move(paymentData));
  return run(fiscal.send());
}

AOrder FiscalFixture::order() {
  AOrder o;
  o.dOrder.id = QStringLiteral("9001");
  o.dOrder.guid = QStringLiteral("5b0e3c1e-8f0a-4d53-9a43-2f1f6f1d7a10");
  o.dOrder.totalsum = 1120;
  TOrder line;
  line.id = QStringLiteral("1");
  line.name = QStringLiteral("Лагман");
  line.quantity = 2;
  line.price = 500;
  line.sum = 1000;
  TOrderTax tax;
  tax.tax_percent = 12;
  line.t_order_tax.push_back(tax);
  TOrder modifier;
  modifier.id = QStringLiteral("2");
  modifier.parentid = QStringLiteral("1");
  modifier.name = QStringLiteral("Острый соус");
  modifier.quantity = 2;
  modifier.price = 60;
  modifier.sum = 120;
  o.tOrders = {line, modifier};
  TOrderPriceType card;
  card.pricetypeid = QStringLiteral("2");
  card.sum = 1120;
  o.tOrderPriceTypes = {card};
  return o;
}
