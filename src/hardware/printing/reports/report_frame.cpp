#include "hardware/printing/reports/report_frame.h"

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/models/s_employee.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "hardware/printing/printing_queue.h"

QString ReportEnvironment::lastBuild() const {
  if (version.isEmpty()) return buildDate;
  if (buildDate.isEmpty()) return version;
  return version + QLatin1Char('.') + buildDate;
}

QString ReportEnvironment::dateTime(const QDateTime& value) const {
  const QString date = datePattern.isEmpty() || datePattern == QLatin1String("0") ? QStringLiteral("MM/dd/yyyy")
                                                                                   : datePattern;
  const QString time = timePattern.isEmpty() ? QStringLiteral("hh:mm a") : timePattern;
  return IcuDateFormat(date + QLatin1Char(' ') + time, locale).format(value.toLocalTime());
}

QString ReportEnvironment::dateTimeOr(const std::optional<QDateTime>& value, const QString& absent) const {
  return value && value->isValid() ? dateTime(*value) : absent;
}

std::optional<QString> ReportEnvironment::companyName() const {
  if (!salesPoint || salesPoint->nameForPrint.isEmpty()) return std::nullopt;
  return salesPoint->nameForPrint;
}

namespace ReportFrame {

QCoro::Task<std::vector<SPrinter>> billPrinters(const ReportServices& services) {
  const QString role = QStringLiteral("bill_printers");
  co_return co_await services.defaultPrinters->handle(role);
}

bool receives(const SPrinter& printer, ReportPrinters which) {
  if (which == ReportPrinters::textOnly) return printer.printTypeValue == AppPrintType::text;
  return printer.printTypeValue != AppPrintType::image;
}

int width(const SPrinter& printer) { return printer.lineWidth > 0 ? printer.lineWidth : 45; }

QCoro::Task<> queueOn(const ReportServices& services, std::vector<SPrinter> printers, ReportPrinters which,
                      TemplateType documentType, bool sendEmployeeEmail, Render render) {
  for (const SPrinter& printer : printers) {
    if (!receives(printer, which)) continue;
    QStringList lines = co_await render(printer, width(printer));
    if (lines.isEmpty()) continue;
    PrintJobArgs args;
    args.sendEmployeeEmail = sendEmployeeEmail;
    args.sourceTxt = std::move(lines);
    std::unique_ptr<PrintingQueue> queue = services.queue();
    co_await queue->handle(printer, documentType, std::move(args));
  }
}

QStringList addresses(const QString& email) {
  QStringList found;
  for (const QString& part : email.split(QLatin1Char(','))) {
    const QString address = part.trimmed();
    if (!address.isEmpty()) found << address;
  }
  return found;
}

QCoro::Task<> mailTo(const ReportServices& services, QStringList to, QStringList lines, QString subject) {
  if (lines.isEmpty()) co_return;
  const QString body = PrintingQueue::emailBody(lines);
  for (const QString& address : to) co_await services.sendEmail->handle(address, body, subject);
}

QCoro::Task<QStringList> subscriberAddresses(const ReportServices& services) {
  const std::vector<SEmployee> employees = co_await services.employees->handle();
  const TEmployeePopups popups = co_await services.subscriptions->handle();
  QStringList to;
  for (const TEmployeePopup& popup : popups.list) {
    if (!popup.u_changeClose) continue;
    for (const SEmployee& employee : employees) {
      if (employee.id != popup.employee_id) continue;
      to << addresses(employee.email.value_or(QString()));
      break;
    }
  }
  co_return to;
}

double parsedAmount(const QString& text) { return json::toDouble(text, 0); }

QString priceText(const QString& amount) { return DecimalExtension::correctWithMark(parsedAmount(amount)); }

QString countText(const QString& count) {
  bool ok = false;
  const double value = count.trimmed().toDouble(&ok);
  return ok ? QString::number(value, 'f', 0) : QStringLiteral("0");
}

QString tr(const char* key) { return AppLocalizations::instance().text(QString::fromLatin1(key)); }

}  // namespace ReportFrame
