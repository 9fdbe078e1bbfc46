#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <memory>
#include <optional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Clock;

// The access-PIN dialog on the screen: the rights asked for above the PIN
// pad. A refused PIN shows its reason until the next PIN is submitted while
// the dialog stays for the next attempt (a reason shown for a moment is
// missed while the eyes are on the keys); a tap beside the dialog
// dismisses it.
// Lives while it is raised: one per guarded action, held by the dialog host
// and by the OverlayAccessPinDialog that raised it until it closes.
class AccessPinPrompt : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the access-PIN check")
  Q_PROPERTY(QString title READ title NOTIFY promptChanged)
  Q_PROPERTY(QString pinLabel READ pinLabel NOTIFY promptChanged)
  Q_PROPERTY(QString error READ error NOTIFY errorChanged)
  // Ready for a PIN; false while the last one is being checked.
  Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)

 public:
  explicit AccessPinPrompt(std::shared_ptr<Clock> clock, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QString pinLabel() const { return pinLabel_; }
  QString error() const { return error_; }
  bool waiting() const { return waiting_; }

  // Waits for the next PIN; a non-empty `refusal` is why the previous one
  // was refused and is shown until the next PIN, also when it is the same
  // again.
  void ask(const QString& title, const QString& pinLabel, const QString& refusal);
  // The PIN typed since ask(), or none when the dialog closed.
  std::optional<QString> takePin() { return std::exchange(pin_, std::nullopt); }

  // The form's submit; ignored while a PIN is being checked.
  Q_INVOKABLE void submit(const QString& pin);

  // The localized form of a refusal of the PIN check.
  static QString localizedRefusal(const QString& refusal);

 signals:
  void promptChanged();
  void errorChanged();
  void waitingChanged();
  // A PIN was typed or the dialog closed.
  void settled();

 private:
  void showError(const QString& text);
  void setWaiting(bool waiting);

  std::shared_ptr<Clock> clock_;
  QString title_;
  QString pinLabel_;
  QString error_;
  bool waiting_ = false;
  std::optional<QString> pin_;
};
