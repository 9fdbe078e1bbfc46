#pragma once

#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/reports/sales_overview/sales_overview_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The sales overview of a range in a dialog, owning its controller (and with
// it the machine) while it is open; the end of day's day report.
class SalesOverviewDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the end of day")
  Q_PROPERTY(SalesOverviewController* report READ report CONSTANT)

 public:
  // `services` gets its close from the dialog.
  explicit SalesOverviewDialog(SalesOverviewController::Services services, QObject* parent = nullptr)
      : KitOverlayDialog(parent) {
    services.close = [this] { close(); };
    report_ = std::make_unique<SalesOverviewController>(std::move(services));
  }

  QUrl source() const override {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/sales_overview/SalesOverviewDialogPanel.qml"));
  }
  void dismiss() override { close(); }

  SalesOverviewController* report() const { return report_.get(); }

 private:
  std::unique_ptr<SalesOverviewController> report_;
};
