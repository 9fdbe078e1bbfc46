#include "display/logs/logs_screens.h"

#include "display/logs/details_controller.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "domain/navigation/logs_routes.h"
#include "display/logs/socket_logs_controller.h"
#include "domain/usecases/settings/dump_usecases.h"

namespace {

// The list's state machine is made when the list first opens and then kept,
// so that reopening the list shows what it showed.
struct LogsScreens {
  Navigator* navigator = nullptr;
  std::shared_ptr<LogsBloc> bloc;
};

}  // namespace

void registerLogsScreens(ScreenRoutes& routes, ScreenPorts& ports) {
  auto screens = std::make_shared<LogsScreens>();
  screens->navigator = &ports.navigator();
  routes.add(screenRoute<LogsPage>(
      "qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml", RecordRule::required, {}, [screens, &ports] {
        if (!screens->bloc) screens->bloc = std::make_shared<LogsBloc>(ports.use<GetLocalZLogs>());
        return std::make_unique<LogsController>(screens->bloc, *screens->navigator);
      }));
  routes.add(screenRoute<DetailsRouteArgs>("qrc:/qt/qml/Velmar/Display/Logs/DetailsScreen.qml",
                                           RecordRule::required, {}, [screens](const DetailsRouteArgs& args) {
                                             return std::make_unique<DetailsController>(
                                                 args.text, args.details, args.stackTrace,
                                                 *screens->navigator);
                                           }));
  // Nothing writes to the socket channel's log yet: the page shows it empty.
  routes.add(screenRoute<SocketLogsPage>(
      "qrc:/qt/qml/Velmar/Display/Logs/SocketLogsScreen.qml", RecordRule::required, {},
      [screens] { return std::make_unique<SocketLogsController>(QStringList{}, *screens->navigator); }));
}
