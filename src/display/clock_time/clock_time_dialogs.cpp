#include "display/clock_time/clock_time_dialogs.h"

#include <utility>

ClockTimeNoticeDialog::ClockTimeNoticeDialog(QString title, QString message, QString confirmText,
                                             QString cancelText, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      message_(std::move(message)),
      confirmText_(std::move(confirmText)),
      cancelText_(std::move(cancelText)) {}

QUrl ClockTimeNoticeDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/ClockTime/ClockTimeNoticePanel.qml"));
}

void ClockTimeNoticeDialog::confirm() {
  if (!isOpen()) return;
  confirmed_ = true;
  close();
}

void ClockTimeNoticeDialog::cancel() {
  if (!isOpen()) return;
  close();
}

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
