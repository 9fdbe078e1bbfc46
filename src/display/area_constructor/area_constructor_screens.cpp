/*
 * Wires the floor-plan editor into the shell: one function registers the page's route, the other
 * hands out its leave test for use without a page. Both build the same bundle of services from the
 * ports and links, and through it reach one shared editor machine. The ports are captured by
 * reference throughout, so they must outlive the routes and the returned function.
 */
#include "display/area_constructor/area_constructor_screens.h"

#include "display/area_constructor/area_constructor_bloc.h"
#include "display/area_constructor/area_constructor_controller.h"
#include "display/area_constructor/area_constructor_logging.h"
#include "domain/navigation/work_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/settings/dump_usecases.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/floor_plans.h"
#include "domain/usecases/venue/rooms_and_tables.h"

namespace {

IAreaConstructorScreenBloc::Services areaConstructorMachine(ScreenPorts& ports,
                                                            const AreaConstructorLinks& links) {
  IAreaConstructorScreenBloc::Services s;
  s.locations = ports.use<GetRemoteLocations>();
  s.tables = ports.use<GetRemoteTables>();
  s.area = ports.use<GetRemoteArea>();
  s.plans = ports.use<FloorPlanWrites>();
  s.save = ports.use<SaveRemoteArea>();
  s.syncTable = ports.use<SyncTable>();
  s.reloadTables = links.reloadTables;
  return s;
}

AreaConstructorScreenServices areaConstructorPage(ScreenPorts& ports, const AreaConstructorLinks& links) {
  AreaConstructorScreenServices s;
  // Kept at device scope, so a page opened again and the leave test see the same unsaved plan; the
  // factory copies the links because it may not rely on the caller's reference.
  s.bloc = ports.keep<IAreaConstructorScreenBloc>(ScreenPorts::Scope::device)([&ports, links] {
    return std::make_shared<IAreaConstructorScreenBloc>(areaConstructorMachine(ports, links));
  });
  // Aliases an empty owner: the pointer is usable but counts no references and deletes nothing,
  // since the port belongs to the shell.
  s.accessPin = std::shared_ptr<AccessPinPort>(std::shared_ptr<void>(), &ports.accessPin());
  s.navigator = &ports.navigator();
  s.dialogHost = ports.dialogHostLookup();
  s.showTablesRoom = links.showTablesRoom;
  s.showMessage = [&ports](const QString& text) { ports.showMessage(QString(), text); };
  s.background = links.background;
  s.pickPicture = links.pickPicture;
  s.uploadImage = [&ports](QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
    const ImageUploadResult uploaded = co_await ports.use<AddRemoteImage>()->handle(std::move(bytes));
    // On failure the value is logged, not returned as an address; the caller gets nullopt.
    if (!uploaded.ok) {
      qCWarning(lcDisplayAreaConstructor) << "The background picture was not uploaded:" << uploaded.value;
      co_return std::nullopt;
    }
    co_return uploaded.value;
  };
  s.setBackground = links.setBackground;
  return s;
}

}  // namespace

void registerAreaConstructorScreens(ScreenRoutes& routes, ScreenPorts& ports, AreaConstructorLinks links) {
  routes.add(screenRoute<IAreaConstructorPage>(
      "qrc:/qt/qml/Velmar/Display/AreaConstructor/AreaConstructorScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceAreaConstruction}, [&ports, links = std::move(links)] {
        return std::make_unique<AreaConstructorController>(areaConstructorPage(ports, links));
      }));
}

std::function<QCoro::Task<>()> areaConstructorLeaveTest(ScreenPorts& ports, AreaConstructorLinks links) {
  return [&ports, links = std::move(links)] {
    // Needs no controller: leaveTest takes the services by value, so its coroutine holds them
    // while the question is open.
    return AreaConstructorController::leaveTest(areaConstructorPage(ports, links));
  };
}
