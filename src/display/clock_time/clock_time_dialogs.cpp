/*
 * Hands the employee, day, time range and hours of one worked interval, fixed at construction, to
 * the QML panel named by source(), as properties that never change.
 */
#include "display/clock_time/clock_time_dialogs.h"

#include <utility>

ClockTimeReportDialog::ClockTimeReportDialog(QString employeeName, QString date, QString timeRange, QString hours,
                                             QObject* parent)
    : KitOverlayDialog(parent),
      employeeName_(std::move(employeeName)),
      date_(std::move(date)),
      timeRange_(std::move(timeRange)),
      hours_(std::move(hours)) {}

QUrl ClockTimeReportDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/ClockTime/ClockTimeReportPanel.qml"));
}
