/*
 * Feeds one order's log entries into a list model: the constructor subscribes and requests, and
 * the states that come back pass through show.
 */
#include "display/order/order_log_report.h"

#include "display/order/order_logging.h"
#include "domain/reports/log_operations_report_bloc.h"

OrderLogReportDialog::OrderLogReportDialog(std::shared_ptr<LogOperationsReportBloc> log, QString orderId,
                                           LogReportRow::Formats formats, QObject* parent)
    : KitOverlayDialog(parent), log_(std::move(log)), formats_(std::move(formats)) {
  if (!log_) return;
  // Subscribing before the fetch is added ensures that no state it causes is missed.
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
    // Equal rows are not set again, which spares the view a needless reload. Until completion the
    // earlier rows stay.
    if (rows != rows_.records()) rows_.setRecords(std::move(rows));
  }
  emit changed();
}
