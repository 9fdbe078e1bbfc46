#include "app/registry/register_reference_use_cases.h"

#include "app/registry/service_registry.h"
#include "data/repositories/db_repository.h"
#include "data/sources/local/db_local_source_impl.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/get_local_time_prices.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/floor_plans.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

// A use case built around the repository facade.
template <typename T>
void overRepository(ServiceRegistry& r) {
  r.registerFactory<T>([]() { return std::make_shared<T>(sl<DBRepository>()); });
}

// ... and the single-table pull.
template <typename T>
void overRepositoryAndPull(ServiceRegistry& r) {
  r.registerFactory<T>([]() { return std::make_shared<T>(sl<DBRepository>(), sl<SyncTable>()); });
}

void registerCatalogue(ServiceRegistry& r) {
  r.registerFactory<GetLocalMenus>([]() { return std::make_shared<GetLocalMenus>(sl<DBLocalSourceImpl>()); });
  overRepository<SItemOperations>(r);
  overRepository<GetLocalModifiers>(r);
  overRepository<GetLocalSModifier>(r);
  overRepository<GetLocalSTimePrices>(r);
  overRepository<GetLocalTTimePriceAps>(r);
  overRepository<GetLocalTMenuSchedules>(r);
  overRepository<GetLocalPictures>(r);
  overRepository<GetLocalSItemsRecommends>(r);
  overRepository<GetLocalSUnitMeaseruments>(r);
  overRepository<CreateRemoteStopList>(r);
  overRepository<UpdateRemoteStopList>(r);
  overRepository<CreateRemoteModifierGroup>(r);
  overRepository<UpdateRemoteModifierGroup>(r);
  overRepository<CreateRemoteModifier>(r);
  overRepository<DeleteRemoteModifierItem>(r);
  overRepository<DeleteLocalModifierItem>(r);
  overRepository<SModifierItemActions>(r);
  overRepository<CreateRemotePictures>(r);
  overRepository<UpdateRemotePictures>(r);
  overRepository<DeleteRemotePictures>(r);
  overRepository<CreateRemoteMenu>(r);
  overRepository<UpdateRemoteSMenu>(r);
  overRepository<CreateRemoteTMenuItem>(r);
  overRepository<UpdateRemoteTMenuItems>(r);
  overRepository<DeleteRemoteTMenuItem>(r);
  overRepository<CreateRemoteTMenuSchedule>(r);
  overRepository<UpdateRemoteTMenuSchedule>(r);
  overRepository<CreateRemoteSTimePrice>(r);
  overRepository<UpdateRemoteSTimePrice>(r);
  overRepository<CreateRemoteTTimePriceAp>(r);
  overRepository<DeleteRemoteSTimePriceAp>(r);
  overRepository<DeleteLocalSTimePriceAp>(r);
}

void registerStaff(ServiceRegistry& r) {
  overRepository<GetLocalEmployee>(r);
  overRepository<GetLocalEmployees>(r);
  overRepository<GetLocalEmployeePositions>(r);
  overRepositoryAndPull<GetLocalTEmployeePopup>(r);
  overRepository<AccessTypesOperations>(r);
  overRepository<CreateRemoteEmployee>(r);
  overRepository<UpdateRemoteEmployee>(r);
  overRepository<UpdateRemoteSEmployee>(r);
}

void registerVenue(ServiceRegistry& r) {
  overRepository<GetLocalSAutomatedPoint>(r);
  overRepository<GetAutomatedPoints>(r);
  overRepositoryAndPull<SAutomatedPointsOperations>(r);
  overRepository<SLocationOperations>(r);
  overRepository<GetRemoteLocations>(r);
  overRepository<GetLocalLocations>(r);
  overRepository<GetLocalObjects>(r);
  overRepository<SObjectOperations>(r);
  overRepository<GetRemoteTables>(r);
  r.registerFactory<MergeTables>(
      []() { return std::make_shared<MergeTables>(sl<SObjectOperations>(), sl<SyncTable>()); });
  overRepository<GetRemoteArea>(r);
  overRepository<CreateRemoteAreaRow>(r);
  overRepository<DeleteRemoteAreaRow>(r);
  overRepositoryAndPull<SaveRemoteArea>(r);
  overRepository<GetLocalWorkplace>(r);
  overRepository<GetLocalWorkplaces>(r);
  overRepository<TWorkplacesOperations>(r);
  overRepository<GetRemoteWorkplaces>(r);
}

}  // namespace

void registerReferenceUseCases(ServiceRegistry& r) {
  registerCatalogue(r);
  registerStaff(r);
  registerVenue(r);
}
