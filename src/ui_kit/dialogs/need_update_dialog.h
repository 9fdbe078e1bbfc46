#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// "Update required": this build is older than the one the back office
// requires. It offers no action and no dismissing tap; it closes itself
// after 60 s of the kit clock.
class NeedUpdateDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")

 public:
  explicit NeedUpdateDialog(QObject* parent = nullptr) : KitOverlayDialog(parent) {}

  QUrl source() const override;
  void dismiss() override { close(); }
};
