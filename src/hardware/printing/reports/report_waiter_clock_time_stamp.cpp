/*
 * Reads a venue setting that decides whether a clock-in or clock-out note is printed, mailed, both
 * or neither. The report map is built once, after that decision, and serves both outputs; printing
 * is queued before the mail is prepared.
 */
#include "hardware/printing/reports/report_waiter_clock_time_stamp.h"

#include "core/errors/logged.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printer/templates.h"

ReportWaiterClockTimeStamp::ReportWaiterClockTimeStamp(ReportServices services, WaiterClockTimeStamp stamp)
    : services_(std::move(services)), stamp_(std::move(stamp)) {}

QCoro::Task<> ReportWaiterClockTimeStamp::handle() {
  co_await logged(QStringLiteral("ReportWaiter"), QStringLiteral("handle"), [this]() { return run(); });
}

QCoro::Task<> ReportWaiterClockTimeStamp::run() {
  // The environment has to come first, as its venue id selects the setting.
  const ReportEnvironment environment = co_await services_.environment();
  const auto row = co_await services_.settings->getSettingByNameConfigWithoutWpId(
      QStringLiteral("report.wiater.clock_time_stamp"), environment.venueId);
  Json setting = Json::object();
  // A missing row or a blank value keeps the empty object, which switches both outputs off; blank
  // text must not reach the parser, which rejects it.
  if (row && !row->keyValue.trimmed().isEmpty()) setting = Json::parse(json::utf8(row->keyValue));
  // Only the value 1 switches an output on: with print_stamp at 1 and send_email_stamp at 0 the
  // note is printed and not mailed.
  const bool print = json::text(setting, "print_stamp") == QLatin1String("1");
  const bool mail = json::text(setting, "send_email_stamp") == QLatin1String("1");
  if (!print && !mail) co_return;

  const Json report = stamp_.toJson(environment);
  Templates& templates = *services_.templates;
  if (print) {
    std::vector<SPrinter> printers = co_await ReportFrame::billPrinters(services_);
    ReportFrame::Render render = [&templates, &report](const SPrinter& printer,
                                                        int width) -> QCoro::Task<QStringList> {
      co_return co_await templates.receiptText(report, printer, TemplateType::waiterClockTimeStamp, width);
    };
    co_await ReportFrame::queueOn(services_, std::move(printers), ReportPrinters::exceptImage,
                                  TemplateType::waiterReport, true, render);
  }
  if (!mail) co_return;
  // An employee without an email yields an empty text here; with no address left the method ends
  // quietly, after the printing was queued.
  const QStringList to = ReportFrame::addresses(stamp_.employee.email.value_or(QString()));
  if (to.isEmpty()) co_return;
  QStringList copy = co_await templates.receiptText(report, std::nullopt, TemplateType::waiterClockTimeStamp, 45);
  co_await ReportFrame::mailTo(services_, to, std::move(copy), QStringLiteral("Waiter Clock Time Stamp"));
}
