#include "app/registry/register_payment_services.h"

#include "app/logging/logging_methods.h"
#include "app/registry/service_registry.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/terminal/chargeanywhere_request.h"
#include "hardware/terminal/kaspi_request.h"
#include "hardware/terminal/netevia_request.h"
#include "hardware/terminal/pax_bank_app_request.h"
#include "hardware/terminal/pax_request.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/terminal_source.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/halyk_sdk/method_channel_halyk_sdk.h"

void registerPaymentServices(ServiceRegistry& r) {
  // The device facts are known once start-up has read the device model.
  r.registerFactory<TerminalProviders>([]() {
    auto providers = std::make_shared<TerminalProviders>();
    const DeviceUtils& device = DeviceUtils::instance();
    providers->facts = {device.isSunmi, device.isNewlandOrQti, device.isPax};
    auto gateway = std::make_shared<PaymentGatewayContext>();
    gateway->backOffice = RemoteDB::shared();
    gateway->selectEndpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
    gateway->readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    gateway->log = [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
    providers->sources[AppTerminalTypeProvider::netevia] = [gateway](TerminalData& data) {
      return std::make_unique<NeteviaRequest>(data, gateway);
    };
    providers->sources[AppTerminalTypeProvider::chargeanywhere] = [gateway](TerminalData& data) {
      return std::make_unique<ChargeAnyWhereRequest>(data, gateway);
    };
    auto lan = std::make_shared<LanDeviceContext>();
    lan->http = std::make_shared<DioClient>();
    lan->log = gateway->log;
    providers->sources[AppTerminalTypeProvider::kaspi] = [lan](TerminalData& data) {
      return std::make_unique<KaspiRequest>(data, lan);
    };
    // The vendor SDKs answer through the host process of the payment device;
    // where none runs, every channel answers as an absent SDK does.
    static const auto messenger = std::make_shared<LocalSocketMessenger>(QStringLiteral("velmar-vendor-sdk"));
    auto sdk = std::make_shared<SdkChannelContext>();
    sdk->messenger = messenger;
    sdk->log = gateway->log;
    sdk->facts = providers->facts;
    const auto bankApp = [sdk](auto tag) {
      using Request = typename decltype(tag)::type;
      return [sdk](TerminalData& data) -> std::unique_ptr<TerminalSource> {
        return std::make_unique<Request>(data, std::make_shared<MethodChannelHalykSdk>(sdk->messenger), sdk);
      };
    };
    providers->sources[AppTerminalTypeProvider::HalykPaxTerminal] = bankApp(std::type_identity<HalykRequest>());
    providers->sources[AppTerminalTypeProvider::FreedomPaxTerminal] = bankApp(std::type_identity<FreedomRequest>());
    providers->sources[AppTerminalTypeProvider::BankCenterPaxTerminal] =
        bankApp(std::type_identity<BankCenterRequest>());
    providers->sources[AppTerminalTypeProvider::pax] = [sdk](TerminalData& data) {
      return std::make_unique<PaxRequst>(data, sdk);
    };
    return providers;
  });
  // One context for the process: reKassa's token and register stay for it.
  auto context = std::make_shared<std::shared_ptr<FiscalContext>>();
  r.registerFactory<FiscalContext>([context]() {
    if (*context) return *context;
    auto made = std::make_shared<FiscalContext>();
    made->fiscalization = sl<GetLocalFiscalization>();
    made->backOffice = RemoteDB::shared();
    made->webkassaHttp = std::make_shared<DioClient>();
    made->log = [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
    made->preferences.read = [](const QString& key) { return SharedDB::instance().read(key); };
    made->preferences.write = [](QString key, QString value) {
      return SharedDB::instance().write(std::move(key), std::move(value));
    };
    *context = made;
    return made;
  });
}
