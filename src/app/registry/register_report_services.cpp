/*
 * Gathers what the printed reports need: services looked up when reportServices is called, plus
 * two functions that are evaluated later. One makes a print queue, the other builds a
 * ReportEnvironment with formats, language, version, venue, workplace and time. Because the
 * environment comes from a coroutine, each call of it picks up the settings and the clock as they
 * then are.
 */
#include "app/registry/register_report_services.h"

#include "app/registry/app_settings.h"
#include "app/registry/register_print_services.h"
#include "app/registry/service_registry.h"
#include "app/startup/old_platform_info.h"
#include "core/build/build_utils.h"
#include "core/clock.h"
#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/settings/address_utils.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/time_format_utils.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/sales_points.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"

namespace {

// The ids come from the preferences first, since the sales point and workplace lookups that follow
// depend on them.
QCoro::Task<ReportEnvironment> currentEnvironment() {
  ReportEnvironment env;
  env.datePattern = AppSettings::dateFormat().dateFormat();
  const QString time = AppSettings::timeFormat().timeFormat();
  // An empty pattern is not copied, so the default that ReportEnvironment starts with stays in
  // force. The locale below is treated the same way.
  if (!time.isEmpty()) env.timePattern = time;
  if (!AppLocalizations::instance().language().isEmpty())
    env.locale = AppLocalizations::instance().language();
  // The build's own version: the package's is empty where no installer set it.
  env.version = BuildUtils::buildVersion();
  if (env.version.isEmpty()) env.version = sl<OldPlatformInfo>()->version();
  env.buildDate = BuildUtils::buildDate();
  // An id that is not stored becomes an empty string, and the sales point is still looked up with
  // it.
  env.venueId = SharedDB::instance().read(QStringLiteral("apid")).value_or(QString());
  const QString workplaceId = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
  const std::shared_ptr<GetAutomatedPoints> salesPoints = sl<GetAutomatedPoints>();
  env.salesPoint = co_await salesPoints->handle(env.venueId);
  const std::shared_ptr<GetLocalWorkplace> workplaces = sl<GetLocalWorkplace>();
  env.workplace = co_await workplaces->handle(workplaceId);
  env.address = AppSettings::address().formattedAddress();
  env.deviceSn = OldUtils::getDeviceID();
  env.orderSettings = MoneySettings::current().orderSettings;
  // Taken after both awaited lookups, so the time they spend is not missing from the report's
  // moment.
  env.now = Clock::instance().now();
  co_return env;
}

}  // namespace

ReportServices reportServices() {
  ReportServices s;
  s.defaultPrinters = sl<GetLocalDefaultPrinters>();
  s.templates = sl<Templates>();
  s.queue = [] { return sl<PrintingQueueFactory>()->make(); };
  s.employees = sl<GetLocalEmployees>();
  s.subscriptions = sl<GetLocalTEmployeePopup>();
  s.sendEmail = sl<SendEmail>();
  s.settings = sl<GetLocalSettings>();
  // The function is stored, not called: no environment is built until a report asks for one.
  s.environment = currentEnvironment;
  return s;
}
