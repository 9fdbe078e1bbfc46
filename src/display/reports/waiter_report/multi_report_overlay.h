#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/reports/waiter_report/multi_report_controller.h"
#include "display/waiter_report_views.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The waiter report over the whole window, owning its view's controller
// (and with it the machine) while it is open.
class MultiReportOverlay : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the screens that show a waiter report")
  Q_PROPERTY(MultiReportController* report READ report CONSTANT)

 public:
  explicit MultiReportOverlay(QObject* parent = nullptr) : KitOverlayDialog(parent) {}

  // Made after the dialog, so that its close and print can close it.
  void setReport(std::unique_ptr<MultiReportController> report);

  QUrl source() const override;
  void dismiss() override { close(); }

  MultiReportController* report() const { return report_.get(); }

 private:
  std::unique_ptr<MultiReportController> report_;
};

// Raises one employee's report through the dialog host, over a machine of
// its own that `services` makes for each dialog.
class MultiReportOverlayViews : public WaiterReportViews {
 public:
  MultiReportOverlayViews(KitDialogHostLookup host, std::function<MultiReportController::Services()> services)
      : host_(std::move(host)), services_(std::move(services)) {}

  bool showEmployeeReport(SEmployee employee, std::optional<QDateTime> fromDate,
                          std::optional<QDateTime> toDate) override;
  bool showOpenShiftReport(SEmployee employee, QDateTime fromDate, QDateTime toDate, QString actionLabel,
                           std::function<QCoro::Task<>()> action) override;
  bool showPrintSeveral(std::vector<SEmployee> employees, std::optional<QDateTime> fromDate,
                        std::optional<QDateTime> toDate) override;

 private:
  bool raiseReport(SEmployee employee, std::optional<QDateTime> fromDate, std::optional<QDateTime> toDate,
                   bool openShift, std::vector<MultiReportAction> actions);

  KitDialogHostLookup host_;
  std::function<MultiReportController::Services()> services_;
};
