#include "display/order/order_log_report.h"

#include <QStringList>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "data/models/payment_data_sale_info.h"
#include "data/models/s_payment_device.h"
#include "display/order/order_logging.h"
#include "domain/reports/log_operations_report_bloc.h"

namespace {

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
    qCWarning(lcDisplayOrder) << "an operations log entry's batch figures cannot be read:" << e.what();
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
    qCWarning(lcDisplayOrder) << "an operations log entry's card figures cannot be read:" << e.what();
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

OrderLogReportDialog::OrderLogReportDialog(std::shared_ptr<LogOperationsReportBloc> log, QString orderId,
                                           LogReportRow::Formats formats, QObject* parent)
    : KitOverlayDialog(parent), log_(std::move(log)), formats_(std::move(formats)) {
  if (!log_) return;
  states_ = log_->onState([this](const LogOperationsReportState& state) { show(state); });
  log_->add(LogOperationsReportFetch{std::move(orderId)});
}

QUrl OrderLogReportDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/velmar/LogReportDialog.qml"));
}

void OrderLogReportDialog::show(const LogOperationsReportState& state) {
  loading_ = state.status != LogReportBlocStatus::completed;
  if (!loading_) {
    std::vector<LogReportRow> rows;
    rows.reserve(state.logOperations.size());
    for (const LogOperation& entry : state.logOperations) rows.push_back(LogReportRow::of(entry, formats_));
    if (rows != rows_.records()) rows_.setRecords(std::move(rows));
  }
  emit changed();
}
