#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "display/checkout/vantor/vantor_checkout_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// One of the Vantor checkout's dialogs (the options pop-up, the check review,
// the tax-exempt sheet) raised over the window: its QML file in this folder
// and the checkout it acts on, which closes it when the page goes away.
//
// Lives while it is open.
class VantorCheckoutDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the Vantor checkout")
  Q_PROPERTY(VantorCheckoutController* controller READ controller CONSTANT)

 public:
  VantorCheckoutDialog(QString file, VantorCheckoutController* controller)
      : file_(std::move(file)), controller_(controller) {}

  QUrl source() const override {
    return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Checkout/vantor/") + file_);
  }
  void dismiss() override { close(); }

  QString file() const { return file_; }
  VantorCheckoutController* controller() const { return controller_.data(); }

 private:
  QString file_;
  QPointer<VantorCheckoutController> controller_;
};
