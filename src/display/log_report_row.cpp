#include "display/log_report_row.h"

#include <QLoggingCategory>
#include <QStringList>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/models/payment_data_sale_info.h"
#include "data/models/s_payment_device.h"
#include "core/clock.h"
#include "core/formats/icu_date_format.h"
#include "core/money/decimal_extension.h"
#include "display/screen_ports.h"
#include "domain/settings/date_format_utils.h"
#include "domain/settings/setting_holders.h"
#include "domain/settings/time_format_utils.h"

namespace {

Q_LOGGING_CATEGORY(lcLogReportRow, "velmar.display.log_report")

QString logReportText(const char16_t* key, const QString& value) {
  return AppLocalizations::instance().format(key, {{QStringLiteral("value"), value}});
}

// The card batch's totals, when the provider's batch answer has a reading.
QStringList logReportBatchLines(const LogOperation& entry) {
  if (!entry.batch_data || entry.batch_data->isEmpty() || !entry.payment_provider) return {};
  const std::optional<AppTerminalTypeProvider> provider = terminalProviderByName(*entry.payment_provider);
  if (!provider) return {};
  std::optional<PaymentDataBatchInfo> info;
  try {
    info = PaymentDataBatchInfo::closeBatchDataParse(json::parseOrNull(*entry.batch_data), *provider);
  } catch (const std::exception& e) {
    qCWarning(lcLogReportRow) << "an operations log entry's batch figures cannot be read:" << e.what();
    return {};
  }
  if (!info) return {};
  return {logReportText(u"logReportSum", json::doubleText(info->amount)),
          logReportText(u"logReportCount", json::doubleText(info->count)),
          logReportText(u"logReportTaxes", json::doubleText(info->taxes)),
          logReportText(u"logReportTips", json::doubleText(info->tips))};
}

QStringList logReportCardLines(const LogOperation& entry) {
  if (!entry.payment_data) return {};
  const Json decoded = json::parseOrNull(*entry.payment_data);
  if (!decoded.is_object()) return {};
  PaymentDataSaleInfo card;
  try {
    card = PaymentDataSaleInfo::fromJson(decoded);
  } catch (const std::exception& e) {
    qCWarning(lcLogReportRow) << "an operations log entry's card figures cannot be read:" << e.what();
    return {};
  }
  return {logReportText(u"logReportOperation", card.operation.value_or(QString())),
          logReportText(u"logReportCardNumber", card.cardNumber.value_or(QString())),
          logReportText(u"logReportCardType", card.brand.value_or(QString())),
          logReportText(u"logReportRefNumber", card.reference.value_or(QString()))};
}

QDateTime logReportMoment(const std::optional<QString>& dt) {
  if (!dt) return {};
  QDateTime moment = QDateTime::fromString(*dt, Qt::ISODateWithMs);
  if (!moment.isValid()) moment = QDateTime::fromString(*dt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  return moment;
}

}  // namespace

LogReportRow LogReportRow::of(const LogOperation& entry, const Formats& formats) {
  LogReportRow row;
  if (const std::optional<OperationReason> operation = entry.operation()) {
    row.label = AppLocalizations::instance().text(OperationReasons::labelKey(*operation));
  }
  if (entry.idout) row.number = QStringLiteral("# ") + *entry.idout;
  QStringList figures = logReportBatchLines(entry);
  figures << logReportCardLines(entry);
  row.figures = figures.join(QLatin1Char('\n'));
  QDateTime moment = logReportMoment(entry.dt);
  if (!moment.isValid() && formats.now) moment = formats.now();
  if (formats.when) row.when = formats.when(moment);
  row.employee = entry.employee.value_or(QString());
  row.workplace = entry.workplace.value_or(QString());
  row.details = entry.details.value_or(QString());
  if (entry.t_order_name) {
    const double quantity = json::toDouble(entry.t_order_quantity.value_or(QString()), 0);
    row.line = json::doubleText(quantity) + QStringLiteral(" * ") + *entry.t_order_name;
    const double price = json::toDouble(entry.t_order_price.value_or(QString()), 0);
    if (formats.money) row.linePrice = formats.money(price);
  }
  return row;
}

LogReportRow::Formats logReportFormats(ScreenPorts& ports) {
  LogReportRow::Formats formats;
  formats.when = [&ports](const QDateTime& moment) {
    const SettingHolders settings = ports.settings();
    return QLatin1Char(' ') + settings.dateFormat.dateFormatter().format(moment) + QLatin1Char(' ') +
           settings.timeFormat.timeFormatter().format(moment);
  };
  formats.money = [](double amount) { return DecimalExtension::correctWithMark(amount); };
  formats.now = [&ports] { return ports.clock().now(); };
  return formats;
}
