#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// Whether to install the newer version now: "Accept" answers true, "Deny"
// false, a tap beside the dialog nothing.
class UpdatePromptDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the sign-in when a newer version is published")

 public:
  explicit UpdatePromptDialog(QObject* parent = nullptr) : KitOverlayDialog(parent) {}

  QUrl source() const override;
  void dismiss() override { close(); }

  std::optional<bool> answer() const { return answer_; }

  Q_INVOKABLE void accept() { answerWith(true); }
  Q_INVOKABLE void deny() { answerWith(false); }

 private:
  void answerWith(bool value);

  std::optional<bool> answer_;
};
