#include "app/registry/register_device_services.h"

#include "app/registry/service_registry.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/settings_repository_deprecated.h"
#include "data/sources/local/settings_local_source.h"
#include "data/sources/remote/dashboard_remote_source.h"
#include "data/sources/remote/settings_remote_source.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/device_writes.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/notifications/notifications.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/wizard/make_registration.h"

namespace {

template <typename UseCase>
void withRepository(ServiceRegistry& r) {
  r.registerFactory<UseCase>([]() { return std::make_shared<UseCase>(sl<DBRepository>()); });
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
  r.registerFactory<MasterWizardRemoteSource>([]() { return std::make_shared<MasterWizardRemoteSourceImpl>(); });
  r.registerFactory<MasterWizardRepository>(
      []() { return std::make_shared<MasterWizardRepositoryImpl>(sl<MasterWizardRemoteSource>()); });
  r.registerFactory<AIChatRemoteSource>([]() { return std::make_shared<AIChatRemoteSourceImpl>(); });
  r.registerFactory<AIChatRepository>(
      []() { return std::make_shared<AIChatRepositoryImpl>(sl<AIChatRemoteSource>()); });
}

}  // namespace

void registerDeviceServices(ServiceRegistry& r) {
  registerSources(r);
  withRepository<GetLocalPrinters>(r);
  r.registerFactory<GetLocalDefaultPrinters>(
      []() { return std::make_shared<GetLocalDefaultPrinters>(sl<GetLocalPrinters>(), sl<GetLocalSettings>()); });
  withRepository<GetLocalPaymentDevices>(r);
  r.registerFactory<GetPaymentDevices>(
      []() { return std::make_shared<GetPaymentDevices>(sl<DBRepository>(), sl<GetLocalSettings>()); });
  r.registerFactory<GetLocalFiscalization>(
      []() { return std::make_shared<GetLocalFiscalization>(sl<GetLocalSettings>()); });
  withRepository<CreateRemotePrinters>(r);
  withRepository<UpdateRemotePrinters>(r);
  withRepository<DeleteRemotePrinters>(r);
  withRepository<CreateRemotePaymentDevices>(r);
  withRepository<UpdateRemotePaymentDevices>(r);
  withRepository<DeleteRemotePaymentDevices>(r);
  withRepository<GetLocalItemPrinters>(r);
  withRepository<TItemPrinterActions>(r);
  withRepository<TaxesAndFeesOperations>(r);
  withRepository<TTaxOperations>(r);
  withRepository<TTaxRelationsOperations>(r);
  withRepository<GetLocalTips>(r);
  withRepository<CreateRemoteTip>(r);
  withRepository<UpdateRemoteTip>(r);
  withRepository<TypesOfPaymentsOperations>(r);
  withRepository<GetRemoteTypesOfPayments>(r);
  withRepository<GetLocalNotes>(r);
  withRepository<GetLocalClients>(r);
  withRepository<GetLocalClientsBy>(r);
  withRepository<CreateRemoteClients>(r);
  withRepository<UpdateRemoteClients>(r);
  withRepository<GetLocalAddresses>(r);
  withRepository<GetLocalNotifications>(r);
  withRepository<CreateRemoteNotification>(r);
  withRepository<UpdateRemoteNotifications>(r);
  withRepository<AddRemoteImage>(r);
  withSettingsRepository<GetLocalZLogs>(r);
  withSettingsRepository<AddRemoteDump>(r);
  withSettingsRepository<GetRemoteDump>(r);
  withSettingsRepository<GetRemoteDumpList>(r);
  r.registerFactory<MakePreregistration>(
      []() { return std::make_shared<MakePreregistration>(sl<MasterWizardRepository>()); });
  r.registerFactory<MakeRegistration>(
      []() { return std::make_shared<MakeRegistration>(sl<MasterWizardRepository>()); });
}
