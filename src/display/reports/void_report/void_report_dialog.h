#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/reports/void_report/void_report_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The void report over the whole window with a close mark, owning its
// controller while it is open.
class VoidReportDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the end of day")
  Q_PROPERTY(VoidReportController* report READ report CONSTANT)

 public:
  explicit VoidReportDialog(VoidReportController::Services services, QObject* parent = nullptr)
      : KitOverlayDialog(parent), report_(std::make_unique<VoidReportController>(std::move(services))) {}

  QUrl source() const override {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/void_report/VoidReportPanel.qml"));
  }
  void dismiss() override { close(); }

  VoidReportController* report() const { return report_.get(); }

 private:
  std::unique_ptr<VoidReportController> report_;
};
