/*
 * Connects the print jobs' bloc to the application: it builds the bloc's services from the ports,
 * registers the screen's route and gives other features access to the machine in device scope.
 * printoutsMachine() serves both the offered maker and the route's own, so the services are set up
 * in one place. The stored callbacks hold the ports by reference, so the ports must outlive the
 * routes, the makers and the bloc.
 */
#include "display/printouts/printouts_screens.h"

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/devices_repository.h"
#include "display/printouts/printout_picture_dialog.h"
#include "display/printouts/printouts_bloc.h"
#include "display/printouts/printouts_controller.h"
#include "display/printouts/printouts_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/printouts_routes.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "hardware/printer/device_print.h"
#include "hardware/printing/get_remote_print_queue.h"
#include "hardware/printing/printouts_use_cases.h"

namespace {

// Handed to the bloc as a function rather than a value, so each call reads the stored id again. A
// missing entry gives an empty string.
QString venueId() {
  return SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
}

PrintoutsBloc::Services printoutsMachine(ScreenPorts& ports) {
  PrintoutsBloc::Services s;
  s.printouts = ports.use<GetRemotePrintouts>();
  s.updateSingle = ports.use<UpdateRemoteSinglePrintout>();
  s.updateMany = ports.use<UpdateRemotePrintouts>();
  s.queue = ports.use<GetRemotePrintQueue>();
  // The job is taken by value so that it lives in the coroutine's own frame; a reference could
  // dangle once the coroutine suspends.
  s.print = [print = ports.use<DevicePrint>()](PrintQueue job) -> QCoro::Task<> {
    co_await print->print(QStringLiteral("PrintoutsBloc._reprintAllPrintouts"), std::move(job));
  };
  // No right of its own exists for the print queue; changing it is a settings matter.
  s.confirmAccess = [&ports]() { return ports.allows({&ApplicationRights::posInterfaceSettings}); };
  s.venueId = venueId;
  // Looks up the signed-in employee at each call, so a later sign-in is seen. It needs both an
  // employee id and a row that is a JSON object; without either there is no employee.
  s.employee = [&ports]() -> std::optional<SEmployee> {
    const EmployeeUtils& signedIn = ports.signedIn();
    const Json& row = signedIn.employee();
    if (!signedIn.employeeId() || !row.is_object()) return std::nullopt;
    return SEmployee::fromJson(row);
  };
  return s;
}

}  // namespace

void registerPrintoutsMachines(ScreenMachineMakers& makers, ScreenPorts& machinePorts,
                               PrintoutsMachineLinks links) {
  // The links are captured by copy because the maker may run after this function has returned and
  // its parameter is gone.
  makers.offer<PrintoutsBloc>([&machinePorts, links] {
    PrintoutsBloc::Services s = printoutsMachine(machinePorts);
    // These two links are set by this maker only; the route's own maker below leaves them empty.
    s.notificationsLoading = links.notificationsLoading;
    s.reloadNotifications = links.reloadNotifications;
    return std::make_shared<PrintoutsBloc>(std::move(s));
  });
}

void registerPrintoutsScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  routes.add(screenRoute<PrintoutPage>(
      "qrc:/qt/qml/Velmar/Display/Printouts/PrintoutScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceSettings}, [&ports] {
        // The holders are read at each call: a sign-in may change the patterns.
        const auto dateTime = [&ports](const QDateTime& time) {
          const SettingHolders holders = ports.settings();
          const QString language = AppLocalizations::instance().language();
          // Date and time have separate settings, so each is formatted with its own pattern and
          // the two are joined with a space.
          const QString date = IcuDateFormat(holders.dateFormat.dateFormat(), language).format(time);
          return date + u' ' + holders.timeFormat.timeFormatter().format(time);
        };
        // The pointer is copied into the back callback, which runs long after this maker's locals
        // are gone.
        Navigator* navigator = &ports.navigator();
        std::shared_ptr<PrintoutsBloc> bloc = ports.keep<PrintoutsBloc>(ScreenPorts::Scope::device)(
            [&ports] { return std::make_shared<PrintoutsBloc>(printoutsMachine(ports)); });
        return std::make_unique<PrintoutsController>(bloc, dateTime, [navigator] { navigator->pop(); });
      }));
}

// Gives null in two cases, so callers must test the result. An unregistered maker is found by the
// first check and passes without a log entry; a std::logic_error thrown while getting the machine
// is logged as a warning. Other exceptions pass through to the caller.
std::shared_ptr<PrintoutsBloc> keptPrintoutsMachine(ScreenPorts& ports) {
  if (!ports.offers<PrintoutsBloc>()) return nullptr;
  try {
    return ports.machine<PrintoutsBloc>(ScreenPorts::Scope::device);
  } catch (const std::logic_error& missing) {
    // A use case of the print queue is not registered: there is no queue to drive.
    qCWarning(lcDisplayPrintouts) << "no print jobs' machine:" << missing.what();
    return nullptr;
  }
}

// The machine is asked for before the host is tested, so it may be made even when there is no
// window to show the picture in.
void viewPrintoutPicture(ScreenPorts& ports, const QString& jobId) {
  const std::shared_ptr<PrintoutsBloc> machine = keptPrintoutsMachine(ports);
  KitDialogHost* host = ports.dialogHost();
  if (!machine || !host) return;
  host->raise(std::make_shared<PrintoutPictureDialog>(machine, jobId));
}
