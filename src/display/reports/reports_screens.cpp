#include "display/reports/reports_screens.h"

#include <QFont>

#include "display/reports/sales_overview/sales_overview_controller.h"
#include "display/sales_overview_source.h"
#include "domain/navigation/reports_routes.h"
#include "domain/navigation/side_drawer.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/settings/time_format_utils.h"

void registerReportsScreens(ScreenRoutes& routes, ScreenPorts& ports, ReportsShellLinks links) {
  // The previews keep the printer's columns in a fixed-width face.
  QFont::insertSubstitution(QStringLiteral("ConsolasRegular"), QStringLiteral("DejaVu Sans Mono"));
  // The route table's row asks "pos.interface.reports" through the access PIN.
  routes.attach(screenRoute<ReportsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Reports/ReportsScreen.qml", RecordRule::required, {},
      [&ports, links](const ReportsRouteArgs&) {
        SalesOverviewController::Services s;
        s.bloc = salesOverviewMachine(ports);
        s.lines = links.salesOverviewLines;
        s.print = links.printSalesOverview;
        s.dateTime = links.dateTime;
        s.datePattern = [&ports] { return ports.settings().dateFormat.dateFormat(); };
        s.timePattern = [&ports] { return ports.settings().timeFormat.timeFormat(); };
        s.navigator = &ports.navigator();
        // Reached from a menu that put the page in place of the one before,
        // the way back is that menu.
        s.menu = [&ports, depth = links.stackDepth]() {
          if (depth && depth() > 1) return false;
          SideDrawer* drawer = ports.sideDrawer();
          if (!drawer) return false;
          drawer->open();
          return true;
        };
        s.clock = &ports.clock();
        return std::make_unique<SalesOverviewController>(std::move(s));
      }));
}
