#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The notice that a downloaded update waits for a restart: "OK" closes it,
// "Restart" starts the terminal anew. A tap beside it does nothing, so the
// operator reads it.
class UpdateInstalledDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host once an update is installed")

 public:
  explicit UpdateInstalledDialog(std::function<void()> restart, QObject* parent = nullptr)
      : KitOverlayDialog(parent), restart_(std::move(restart)) {}

  QUrl source() const override;
  void dismiss() override { close(); }

  Q_INVOKABLE void restart();

 private:
  std::function<void()> restart_;
};
