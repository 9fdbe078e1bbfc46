#include "app/registry/register_device_services.h"

#include "app/registry/app_settings.h"
#include "app/registry/register_payment_services.h"
#include "app/registry/service_registry.h"
#include "data/repositories/clients_repository.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/devices_repository.h"
#include "data/repositories/location_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/sources/local/settings_local_source.h"
#include "data/sources/remote/dashboard_remote_source.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/settings_remote_source.h"
#include "domain/settings/device_utils.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/notifications/notifications.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_print_queue_config.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/wizard/make_registration.h"
#include "hardware/printer/print_busy_flag.h"
#include "hardware/printer/printer.h"
#include "hardware/printer/printer_utils_impl_new.h"
#include "platform/channels/local_socket_messenger.h"
#include "platform/thermal_printer/device_node_thermal_printer.h"

namespace {

template <typename UseCase, typename Repository>
void withRepository(ServiceRegistry& r) {
  r.registerFactory<UseCase>([]() { return std::make_shared<UseCase>(sl<Repository>()); });
}

template <typename UseCase>
void withSettingsRepository(ServiceRegistry& r) {
  r.registerFactory<UseCase>([]() { return std::make_shared<UseCase>(sl<SettingsRepositoryDeprecated>()); });
}

void registerSources(ServiceRegistry& r) {
  r.registerFactory<SettingsLocalSource>([]() { return std::make_shared<SettingsLocalSource>(); });
  r.registerFactory<DashboardRemoteSource>([]() { return std::make_shared<DashboardRemoteSourceImpl>(); });
  r.registerFactory<DashboardRepository>(
      []() { return std::make_shared<DashboardRepositoryImpl>(sl<DashboardRemoteSource>()); });
  r.registerFactory<MasterWizardRemoteSource>(
      []() { return std::make_shared<MasterWizardRemoteSourceImpl>(); });
  r.registerFactory<MasterWizardRepository>(
      []() { return std::make_shared<MasterWizardRepositoryImpl>(sl<MasterWizardRemoteSource>()); });
  // The address forms' countries, regions, cities and zip codes.
  r.registerFactory<LocationRepository>([]() {
    return std::make_shared<LocationRepositoryImpl>(std::make_shared<LocationRemoteSourceImpl>(&RemoteDB::shared));
  });
  r.registerFactory<AIChatRemoteSource>([]() { return std::make_shared<AIChatRemoteSourceImpl>(); });
  r.registerFactory<AIChatRepository>(
      []() { return std::make_shared<AIChatRepositoryImpl>(sl<AIChatRemoteSource>()); });
}

// What every print dispatch reaches besides the network: USB printers'
// device nodes, and the Star and built-in printers' plug-ins in the device's
// SDK host. The dispatch's own settings are filled in by whoever prints.
void registerPrinterPlatform(ServiceRegistry& r) {
  const auto thermal = std::make_shared<DeviceNodeThermalPrinter>();
  r.registerSingleton(std::make_shared<PrinterUtilsImplNew>(thermal));
  r.registerFactory<Printer::Options>([thermal]() {
    static const auto messenger = std::make_shared<LocalSocketMessenger>(QStringLiteral("velmar-vendor-sdk"));
    auto options = std::make_shared<Printer::Options>();
    options->messenger = messenger;
    options->thermal = thermal;
    const DeviceUtils& device = AppSettings::device();
    options->device = {.sunmi = device.isSunmi,
                       .p2a11 = device.isP2A11,
                       .valor = device.isNewlandOrQti,
                       .pax = device.isPax};
    return options;
  });
}

}  // namespace

void registerDeviceServices(ServiceRegistry& r) {
  registerSources(r);
  registerPaymentServices(r);
  withRepository<GetLocalPrinters, DevicesRepository>(r);
  r.registerFactory<GetLocalDefaultPrinters>([]() {
    return std::make_shared<GetLocalDefaultPrinters>(sl<GetLocalPrinters>(), sl<GetLocalSettings>());
  });
  withRepository<GetLocalPaymentDevices, DevicesRepository>(r);
  r.registerFactory<GetPaymentDevices>(
      []() { return std::make_shared<GetPaymentDevices>(sl<DevicesRepository>(), sl<GetLocalSettings>()); });
  r.registerFactory<GetLocalFiscalization>(
      []() { return std::make_shared<GetLocalFiscalization>(sl<GetLocalSettings>()); });
  r.registerFactory<GetLocalPrintQueueConfig>(
      []() { return std::make_shared<GetLocalPrintQueueConfig>(sl<GetLocalSettings>()); });
  r.registerSingleton(std::make_shared<PrintBusyFlag>());
  registerPrinterPlatform(r);
  withRepository<PrinterWrites, DevicesRepository>(r);
  withRepository<PaymentDeviceWrites, DevicesRepository>(r);
  withRepository<GetLocalItemPrinters, DevicesRepository>(r);
  withRepository<TItemPrinterActions, DevicesRepository>(r);
  withRepository<TaxesAndFeesOperations, DevicesRepository>(r);
  withRepository<TTaxOperations, DevicesRepository>(r);
  withRepository<TTaxRelationsOperations, DevicesRepository>(r);
  withRepository<GetLocalTips, DevicesRepository>(r);
  withRepository<NewTipRow, DevicesRepository>(r);
  withRepository<TipRowChanges, DevicesRepository>(r);
  withRepository<TypesOfPaymentsOperations, DevicesRepository>(r);
  withRepository<GetRemoteTypesOfPayments, DevicesRepository>(r);
  withRepository<GetLocalNotes, DevicesRepository>(r);
  withRepository<GetLocalClients, ClientsRepository>(r);
  withRepository<GetLocalClientsBy, ClientsRepository>(r);
  withRepository<CreateRemoteClients, ClientsRepository>(r);
  withRepository<UpdateRemoteClients, ClientsRepository>(r);
  withRepository<GetLocalAddresses, ClientsRepository>(r);
  withRepository<GetLocalNotifications, NotificationsRepository>(r);
  withRepository<NotificationWrites, NotificationsRepository>(r);
  withRepository<AddRemoteImage, DBRepository>(r);
  withSettingsRepository<GetLocalZLogs>(r);
  withSettingsRepository<AddRemoteDump>(r);
  withSettingsRepository<GetRemoteDump>(r);
  withSettingsRepository<GetRemoteDumpList>(r);
  r.registerFactory<MakePreregistration>(
      []() { return std::make_shared<MakePreregistration>(sl<MasterWizardRepository>()); });
  r.registerFactory<MakeRegistration>(
      []() { return std::make_shared<MakeRegistration>(sl<MasterWizardRepository>()); });
}
