#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_printer.h"
#include "data/models/t_workplace.h"
#include "hardware/printer/template_type.h"

class GetLocalDefaultPrinters;
class GetLocalEmployees;
class GetLocalSettings;
class GetLocalTEmployeePopup;
class PrintingQueue;
class SendEmail;
class Templates;

// What a report is printed with at the moment it is printed: the terminal's
// formats, its build, where it stands and the time. Read once per print so
// a report is one consistent picture.
struct ReportEnvironment {
  QString datePattern = QStringLiteral("MM/dd/yyyy");
  QString timePattern = QStringLiteral("hh:mm a");
  QString locale = QStringLiteral("en");  // the interface language the patterns are written in
  QString version;    // the application version
  QString buildDate;  // the eight-digit build code
  QString venueId;    // the preference "apid"
  std::optional<SAutomatedPoint> salesPoint;
  std::optional<TWorkplace> workplace;
  QString address;  // the sales point's address as printed
  QString deviceSn;
  // The "interface.order" section; null when not loaded.
  Json orderSettings;
  QDateTime now = QDateTime::currentDateTime();

  QString lastBuild() const;
  // Date pattern, a blank, time pattern; in local time.
  QString dateTime(const QDateTime& value) const;
  QString dateTimeOr(const std::optional<QDateTime>& value, const QString& absent) const;
  // The sales point's company name, none when there is none.
  std::optional<QString> companyName() const;
};

// Everything the report handlers print and mail with.
struct ReportServices {
  std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
  std::shared_ptr<Templates> templates;
  std::function<std::unique_ptr<PrintingQueue>()> queue;
  std::shared_ptr<GetLocalEmployees> employees;
  std::shared_ptr<GetLocalTEmployeePopup> subscriptions;
  std::shared_ptr<SendEmail> sendEmail;
  std::shared_ptr<GetLocalSettings> settings;
  std::function<QCoro::Task<ReportEnvironment>()> environment;
};

// Which bill printers a report goes to.
enum class ReportPrinters { exceptImage, textOnly };

namespace ReportFrame {

// The printers of the bill-printer role, in name order.
QCoro::Task<std::vector<SPrinter>> billPrinters(const ReportServices& services);
bool receives(const SPrinter& printer, ReportPrinters which);
// The printer's characters per line, 45 when it has none.
int width(const SPrinter& printer);

// Renders one document for one printer at a width; an empty list when there
// is nothing to print.
using Render = std::function<QCoro::Task<QStringList>(const SPrinter&, int width)>;

// Queues the rendered document on each of `printers` that the report goes
// to, one after another. A printer whose document renders to nothing gets
// no job.
QCoro::Task<> queueOn(const ReportServices& services, std::vector<SPrinter> printers, ReportPrinters which,
                      TemplateType documentType, bool sendEmployeeEmail, Render render);

// The addresses of an `email` text that may hold several separated by ",".
QStringList addresses(const QString& email);

// Every address of every employee subscribed to the shift-close reports;
// the subscriptions are pulled from the back office first.
QCoro::Task<QStringList> subscriberAddresses(const ReportServices& services);
// Mails the printed lines as HTML to each of `addresses`.
QCoro::Task<> mailTo(const ReportServices& services, QStringList addresses, QStringList lines, QString subject);

// The figures of a report as map values.
double parsedAmount(const QString& text);
// An amount text with the configured decimals and the currency symbol;
// text that is no number counts as 0.
QString priceText(const QString& amount);
// A whole count text: the number without decimals, "0" when it is none.
QString countText(const QString& count);
QString tr(const char* key);

}  // namespace ReportFrame
