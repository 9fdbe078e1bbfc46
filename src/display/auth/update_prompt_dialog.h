#pragma once

#include <QtQml/qqmlregistration.h>

#include <optional>

#include "ui_kit/dialogs/kit_confirm_dialog.h"

// Whether to install the newer version now: "Deny" (drawn full, first)
// answers false, "Accept" true, a tap beside the dialog nothing.
class UpdatePromptDialog : public KitConfirmDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the sign-in when a newer version is published")

 public:
  explicit UpdatePromptDialog(QObject* parent = nullptr);

  std::optional<bool> answer() const { return answer_; }

  Q_INVOKABLE void accept() { confirm(); }
  Q_INVOKABLE void deny() { cancel(); }

 private:
  std::optional<bool> answer_;
};
