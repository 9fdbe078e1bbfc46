/*
 * Registers the use cases for the catalogue, the staff and the venue as factories in the service
 * registry. Two templates cover the common shapes: a use case over its repository alone, or over
 * the repository and the SyncTable pull. The few with other dependencies are written out by hand.
 * Registration builds nothing: repositories and collaborators are looked up when a use case is
 * requested, so they must be registered by then, but not before registerReferenceUseCases runs.
 */
#include "app/registry/register_reference_use_cases.h"

#include "app/registry/service_registry.h"
#include "core/utils/employee_utils.h"
#include "data/repositories/catalogue_repository.h"
#include "data/repositories/staff_repository.h"
#include "data/repositories/venue_repository.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/get_local_time_prices.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/staff/change_access_pin.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/floor_plans.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"

namespace {

// A use case built around its area's repository.
template <typename T, typename Repository>
void overRepository(ServiceRegistry& r) {
  // The lookup sits inside the lambda, so the repository is resolved at each construction. T needs
  // a constructor that accepts the pointer sl gives for Repository; a mismatch fails at compile
  // time, at the line that names the pair.
  r.registerFactory<T>([]() { return std::make_shared<T>(sl<Repository>()); });
}

// ... and the single-table pull.
template <typename T, typename Repository>
void overRepositoryAndPull(ServiceRegistry& r) {
  // The argument order is fixed, repository first and SyncTable second, and T's constructor has to
  // follow it. A use case that takes no pull belongs in overRepository instead.
  r.registerFactory<T>([]() { return std::make_shared<T>(sl<Repository>(), sl<SyncTable>()); });
}

// Reads and writes alike are built over CatalogueRepository, and none of them receives SyncTable
// here. A catalogue use case that must pull a table itself needs the other template.
void registerCatalogue(ServiceRegistry& r) {
  overRepository<GetLocalMenus, CatalogueRepository>(r);
  overRepository<SItemOperations, CatalogueRepository>(r);
  overRepository<GetLocalModifiers, CatalogueRepository>(r);
  overRepository<GetLocalSModifier, CatalogueRepository>(r);
  overRepository<GetLocalSTimePrices, CatalogueRepository>(r);
  overRepository<GetLocalTTimePriceAps, CatalogueRepository>(r);
  overRepository<GetLocalTMenuSchedules, CatalogueRepository>(r);
  overRepository<GetLocalPictures, CatalogueRepository>(r);
  overRepository<GetLocalSItemsRecommends, CatalogueRepository>(r);
  overRepository<GetLocalSUnitMeaseruments, CatalogueRepository>(r);
  overRepository<StopListWrites, CatalogueRepository>(r);
  overRepository<ModifierGroupWrites, CatalogueRepository>(r);
  overRepository<ModifierLinkWrites, CatalogueRepository>(r);
  overRepository<PictureWrites, CatalogueRepository>(r);
  overRepository<MenuWrites, CatalogueRepository>(r);
  overRepository<MenuEntryWrites, CatalogueRepository>(r);
  overRepository<MenuScheduleWrites, CatalogueRepository>(r);
  overRepository<TimePriceWrites, CatalogueRepository>(r);
  overRepository<TimePricePointWrites, CatalogueRepository>(r);
}

void registerStaff(ServiceRegistry& r) {
  overRepository<GetLocalEmployee, StaffRepository>(r);
  overRepository<GetLocalEmployees, StaffRepository>(r);
  overRepository<GetLocalEmployeePositions, StaffRepository>(r);
  // The one staff use case of these template lines that also receives the pull.
  overRepositoryAndPull<GetLocalTEmployeePopup, StaffRepository>(r);
  overRepository<AccessTypesOperations, StaffRepository>(r);
  overRepository<NewEmployeeRows, StaffRepository>(r);
  overRepository<EmployeeRowChanges, StaffRepository>(r);
  r.registerFactory<ChangeAccessPin>([]() {
    // Built from other use cases instead of StaffRepository: the employee reads and row changes
    // come from the registrations above, while SyncTable and OrderReasonsWriter must be registered
    // elsewhere. The named fields have to stay in the order in which Dependencies declares them,
    // as C++ requires. The signed-in employee is passed as a plain pointer to the process-wide
    // instance, so no ownership goes with it.
    return std::make_shared<ChangeAccessPin>(ChangeAccessPin::Dependencies{
        .employees = sl<GetLocalEmployees>(),
        .employeeChanges = sl<EmployeeRowChanges>(),
        .syncTable = sl<SyncTable>(),
        .reasons = sl<OrderReasonsWriter>(),
        .signedIn = &EmployeeUtils::instance(),
    });
  });
}

void registerVenue(ServiceRegistry& r) {
  overRepository<GetLocalSAutomatedPoint, VenueRepository>(r);
  overRepository<GetAutomatedPoints, VenueRepository>(r);
  overRepositoryAndPull<SAutomatedPointsOperations, VenueRepository>(r);
  overRepository<SLocationOperations, VenueRepository>(r);
  overRepository<GetRemoteLocations, VenueRepository>(r);
  overRepository<GetLocalLocations, VenueRepository>(r);
  overRepository<GetLocalObjects, VenueRepository>(r);
  overRepository<SObjectOperations, VenueRepository>(r);
  overRepository<GetRemoteTables, VenueRepository>(r);
  // Works through SObjectOperations, registered just above, and not through VenueRepository, so
  // neither template fits.
  r.registerFactory<MergeTables>(
      []() { return std::make_shared<MergeTables>(sl<SObjectOperations>(), sl<SyncTable>()); });
  overRepository<GetRemoteArea, VenueRepository>(r);
  overRepository<FloorPlanWrites, VenueRepository>(r);
  overRepositoryAndPull<SaveRemoteArea, VenueRepository>(r);
  overRepository<GetLocalWorkplace, VenueRepository>(r);
  overRepository<GetLocalWorkplaces, VenueRepository>(r);
  overRepository<TWorkplacesOperations, VenueRepository>(r);
  overRepository<GetRemoteWorkplaces, VenueRepository>(r);
}

}  // namespace

// The order of the three calls is free, since no factory body runs while they register.
void registerReferenceUseCases(ServiceRegistry& r) {
  registerCatalogue(r);
  registerStaff(r);
  registerVenue(r);
}
