#include "display/printouts/printouts_screens.h"

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "display/printouts/printouts_bloc.h"
#include "display/printouts/printouts_controller.h"
#include "display/printouts/printouts_routes.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"

void registerPrintoutsScreens(ScreenRoutes& routes, PrintoutsScreenServices services) {
  routes.add(screenRoute<PrintoutPage>(
      "qrc:/qt/qml/Velmar/Display/Printouts/PrintoutScreen.qml", RecordRule::required,
      {&ApplicationRights::posInterfaceSettings}, [services = std::move(services)] {
        const DateFormatUtils* dates = services.dateFormat;
        const TimeFormatUtils* times = services.timeFormat;
        // The holders are read at each call: a sign-in may change the patterns.
        const auto dateTime = [dates, times](const QDateTime& time) {
          const QString language = AppLocalizations::instance().language();
          const QString date =
              IcuDateFormat(dates ? dates->dateFormat() : DateFormatUtils().dateFormat(), language)
                  .format(time);
          return date + u' ' +
                 (times ? times->timeFormatter() : TimeFormatUtils().timeFormatter()).format(time);
        };
        Navigator* navigator = services.navigator;
        std::function<PrintoutsBloc::Services()> machine = services.machine;
        std::shared_ptr<PrintoutsBloc> bloc =
            services.hold([machine] { return std::make_shared<PrintoutsBloc>(machine()); });
        return std::make_unique<PrintoutsController>(bloc, dateTime, [navigator] { navigator->pop(); });
      }));
}
