#include "app/registry/register_payment_services.h"

#include "app/logging/logging_methods.h"
#include "app/registry/app_settings.h"
#include "app/registry/service_registry.h"
#include "app/rights/access_pin_utils.h"
#include "core/utils/employee_utils.h"
#include "core/utils/old_utils.h"
#include "data/db/aes_helper.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/sources/remote/remote_db.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/fiscal/fiscal_context.h"
#include "hardware/terminal/forte_sunmi/forte_sunmi_request.h"
#include "hardware/terminal/halyk_qr/halyk_qr_request.h"
#include "hardware/terminal/halyk_tap2pay/halyk_tap2pay_request.h"
#include "hardware/terminal/lan_device_context.h"
#include "hardware/terminal/netevia/netevia_instant_funding.h"
#include "hardware/terminal/payment_data.h"
#include "hardware/terminal/payment_gateway.h"
#include "hardware/terminal/poslink_test_operations.h"
#include "hardware/terminal/provider_description.h"
#include "hardware/terminal/sunmi_tsys/sunmi_tsys.h"
#include "hardware/terminal/sunmi_utils.h"
#include "hardware/terminal/terminal_contexts.h"
#include "hardware/terminal/terminal_source.h"
#include "hardware/terminal/valor/valor_plugin.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/sunmi_tsys/method_channel_sunmi_tsys.h"
#include "platform/valor/method_channel_valor_plugin.h"

namespace {

// The vendor SDKs answer through the host process of the payment device;
// where none runs, every channel answers as an absent SDK does.
std::shared_ptr<BinaryMessenger> vendorSdkMessenger() {
  static const auto messenger = std::make_shared<LocalSocketMessenger>(QStringLiteral("velmar-vendor-sdk"));
  return messenger;
}

ApiRequestLog requestLog() {
  return [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
}

QString sunmiApiKey() {
  // The vendor's key stands until the installation configures its own.
  const QString key = SharedDB::instance().read(QStringLiteral("sunmiSdkApiKey")).value_or(QString());
  return key.isEmpty() ? QStringLiteral("3b9c41a7-62de-4f08-9a1c-57e2d0b6c4f9") : key;
}

}  // namespace

std::shared_ptr<SunmiUtils> sunmiUtils() {
  return std::make_shared<SunmiUtils>(std::make_shared<SunmiSdk>(vendorSdkMessenger(), requestLog(), sunmiApiKey()),
                                      AppSettings::device().isSunmi);
}

VendorSdkStartup vendorSdkStartup() {
  VendorSdkStartup steps;
  steps.initValor = []() -> QCoro::Task<> {
    ValorUtils utils(std::make_shared<MethodChannelValorPlugin>(vendorSdkMessenger()), requestLog(),
                     AppSettings::device().isNewlandOrQti);
    co_await utils.init();
  };
  steps.initSunmi = []() -> QCoro::Task<> {
    const std::shared_ptr<SunmiUtils> utils = sunmiUtils();
    co_await utils->init();
  };
  steps.initSunmiTsys = []() -> QCoro::Task<> {
    SunmiTsysUtils utils(std::make_shared<MethodChannelSunmiTsys>(vendorSdkMessenger()), requestLog(),
                         AppSettings::device().isSunmi);
    co_await utils.init();
  };
  return steps;
}

void registerPaymentServices(ServiceRegistry& r) {
  // The device facts are known once start-up has read the device model.
  r.registerFactory<TerminalProviders>([]() {
    auto providers = std::make_shared<TerminalProviders>();
    const DeviceUtils& device = AppSettings::device();
    providers->facts = {device.isSunmi, device.isNewlandOrQti, device.isPax};
    auto gateway = std::make_shared<PaymentGatewayContext>();
    gateway->backOffice = RemoteDB::shared();
    gateway->selectEndpoint = []() -> QCoro::Task<> { co_await RemoteDB::setEndpoint(); };
    gateway->readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    gateway->log = [](ApiRequest row) { return LoggingMethods::logApiRequest(std::move(row)); };
    auto funding = std::make_shared<InstantFundingContext>();
    // The deposit reaches the back office through a copy of the gateway made
    // before the gateway offers it: the gateway holds the offer, and an offer
    // holding the gateway in turn would keep both, and the client, for ever.
    funding->backOffice = std::make_shared<const PaymentGatewayContext>(*gateway);
    funding->merchantId = []() -> QCoro::Task<std::optional<QString>> {
      const std::shared_ptr<GetLocalSettings> settings = sl<GetLocalSettings>();
      const QString key = QStringLiteral("netevia_mid");
      const QString wholeSalesPoint = QStringLiteral("0");
      const std::optional<CBaseConfig> row = co_await settings->getSettingByNameConfig(key, wholeSalesPoint);
      if (!row) co_return std::nullopt;
      co_return QString(row->keyValue);
    };
    // The screen that asks the operator registers itself; without it the
    // offer is verified and nothing is transferred.
    if (ServiceRegistry::instance().isRegistered<InstantFundingDialog>())
      funding->dialog = sl<InstantFundingDialog>();
    gateway->instantFunding = [funding](double amount) {
      return NeteviaInstantFunding::offer(funding, amount);
    };
    // The shell registers the dialog that shows the code; without it no code
    // can be shown and the payment ends unpaid.
    std::shared_ptr<QrPaymentDialog> qrDialog;
    if (ServiceRegistry::instance().isRegistered<QrPaymentDialog>()) qrDialog = sl<QrPaymentDialog>();
    auto lan = std::make_shared<LanDeviceContext>();
    lan->http = std::make_shared<DioClient>();
    lan->log = gateway->log;
    lan->instantFunding = gateway->instantFunding;
    auto sdk = std::make_shared<SdkChannelContext>();
    sdk->messenger = vendorSdkMessenger();
    sdk->log = gateway->log;
    sdk->facts = providers->facts;
    auto forte = std::make_shared<ForteContext>();
    forte->sdk = sdk;
    forte->apiKey = sunmiApiKey();
    forte->deviceSettings = [](QString deviceId) -> QCoro::Task<std::optional<Json>> {
      co_return co_await TerminalFunctions::getPaymentDeviceSettings(*sl<GetLocalSettings>(), deviceId);
    };
    forte->employeeId = []() -> QCoro::Task<std::optional<QString>> {
      co_return EmployeeUtils::instance().employeeId();
    };
    forte->readPreference = [](const QString& key) { return SharedDB::instance().read(key); };
    forte->uniqueId = [] { return OldUtils::getUniqueID(); };
    auto tap2pay = std::make_shared<Tap2PayContext>();
    tap2pay->gateway = gateway;
    tap2pay->writePreference = [](QString key, QString value) {
      return SharedDB::instance().write(std::move(key), std::move(value));
    };
    tap2pay->decrypt = [](const QString& encrypted, const QString& label) {
      return AESHelper::decrypt(encrypted, label);
    };
    // The bank's salt stands until the installation configures its own.
    tap2pay->salt = SharedDB::instance().read(QStringLiteral("halykTap2PaySalt")).value_or(QString());
    if (tap2pay->salt.isEmpty()) tap2pay->salt = QStringLiteral("Tq7MzKw2PbLd9VsNx4HgRc8JfYe3UaWo");
    auto contexts = std::make_shared<TerminalContexts>();
    contexts->gateway = gateway;
    contexts->lan = lan;
    contexts->sdk = sdk;
    contexts->forte = forte;
    contexts->tap2pay = tap2pay;
    contexts->qrDialog = qrDialog;
    // Each described provider makes its requests on the contexts it needs.
    for (const PaymentProviderDescription& provider : paymentProviders().all()) {
      if (!provider.makeSource) continue;
      providers->sources[provider.id] = [contexts, make = provider.makeSource](TerminalData& data) {
        return make(data, *contexts);
      };
    }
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
  // A fresh one for every visit of the POSLink test menu, which keeps nothing.
  r.registerFactory<PosLinkTestOperations>([]() {
    return std::make_shared<PosLinkTestOperations>(vendorSdkMessenger(), []() {
      return AccessPinUtils::instance().showAccessToFeatureDialog(
          {&ApplicationRights::posOrderRefundPayment});
    });
  });
}
