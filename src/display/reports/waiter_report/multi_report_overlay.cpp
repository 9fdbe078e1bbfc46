/*
 * Builds the waiter report dialogs and hands them to the dialog host. Both single-report entries
 * go through raiseReport, which completes a fresh set of services before making the controller,
 * while showPrintSeveral takes only the machine from such a set. Each entry returns false when
 * there is no host or no services factory.
 */
#include "display/reports/waiter_report/multi_report_overlay.h"

#include "display/reports/waiter_report/multi_report_dialog.h"

void MultiReportOverlay::setReport(std::unique_ptr<MultiReportController> report) { report_ = std::move(report); }

QUrl MultiReportOverlay::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReportPanel.qml"));
}

bool MultiReportOverlayViews::raiseReport(SEmployee employee, std::optional<QDateTime> fromDate,
                                          std::optional<QDateTime> toDate, bool openShift,
                                          std::vector<MultiReportAction> actions) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host || !services_) return false;
  auto dialog = std::make_shared<MultiReportOverlay>();
  MultiReportController::Services s = services_();
  s.employee = std::move(employee);
  s.fromDate = fromDate;
  s.toDate = toDate;
  // This also governs the waiter picker: without controls canPickWaiter() is false whatever the
  // employee's rights.
  s.showControls = openShift;
  s.showCloseButton = true;
  // A plain pointer, because the dialog owns the controller that holds these callbacks; a
  // shared_ptr in them would make a cycle and keep the dialog alive.
  MultiReportOverlay* shown = dialog.get();
  s.close = [shown] { shown->close(); };
  // An open shift's report stays for its button once it printed.
  s.onPrinted = openShift ? std::function<void()>() : [shown] { shown->close(); };
  s.actions = std::move(actions);
  // The controller sends its first fetch while being constructed, so employee, period and
  // callbacks must all be set by now.
  dialog->setReport(std::make_unique<MultiReportController>(std::move(s)));
  return host->raise(dialog);
}

bool MultiReportOverlayViews::showEmployeeReport(SEmployee employee, std::optional<QDateTime> fromDate,
                                                std::optional<QDateTime> toDate) {
  return raiseReport(std::move(employee), fromDate, toDate, false, {});
}

bool MultiReportOverlayViews::showOpenShiftReport(SEmployee employee, QDateTime fromDate, QDateTime toDate,
                                                  QString actionLabel, std::function<QCoro::Task<>()> action) {
  return raiseReport(std::move(employee), fromDate, toDate, true,
                     {MultiReportAction{std::move(actionLabel), std::move(action)}});
}

bool MultiReportOverlayViews::showPrintSeveral(std::vector<SEmployee> employees, std::optional<QDateTime> fromDate,
                                               std::optional<QDateTime> toDate) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host || !services_) return false;
  return host->raise(std::make_shared<MultiReportDialog>(services_().bloc, std::move(employees), fromDate, toDate));
}
