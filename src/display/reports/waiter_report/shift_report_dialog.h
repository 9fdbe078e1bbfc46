#pragma once

#include <QDateTime>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/reports/waiter_report/multi_report_controller.h"
#include "domain/reports/shift_report_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The waiter report of the first shift of the end of day's list, from its
// clock-in to now, with the pickers and a close mark. It fetches the list at
// each opening over a machine of its own: a waiting mark meanwhile, "No
// data" for a failed fetch or a list without a shift.
class ShiftReportDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the tables' options")
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(MultiReportController* report READ report NOTIFY statusChanged)

 public:
  enum class Status { Loading, Shown, NoData };
  Q_ENUM(Status)

  struct Services {
    std::shared_ptr<ShiftReportBloc> bloc;
    // A waiter report view's services, before the shift is set on them.
    std::function<MultiReportController::Services()> report;
    std::function<QDateTime()> now;
  };

  explicit ShiftReportDialog(Services services, QObject* parent = nullptr);
  ~ShiftReportDialog() override;

  QUrl source() const override {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/ShiftReportPanel.qml"));
  }
  void dismiss() override { close(); }

  Status status() const { return status_; }
  MultiReportController* report() const { return report_.get(); }

 signals:
  void statusChanged();

 private:
  void show(const ShiftReportState& state);

  Services s_;
  Status status_ = Status::Loading;
  std::unique_ptr<MultiReportController> report_;
  Subscription subscription_;
};
