#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The EPI ID and profile type of a Valor payment device. Save checks the
// EPI ID (empty: "cannot be empty"; not 10 characters: "invalid format") and,
// when it passes, sends the payment-device event and closes.
class AuthPinEpiIdDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the PIN screen")
  Q_PROPERTY(QString epiId READ epiId WRITE setEpiId NOTIFY changed)
  Q_PROPERTY(QString profileType READ profileType WRITE setProfileType NOTIFY changed)
  // The field's message after a failed Save; empty otherwise.
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  explicit AuthPinEpiIdDialog(std::function<void()> saved, QObject* parent = nullptr)
      : KitOverlayDialog(parent), saved_(std::move(saved)) {}

  QUrl source() const override;
  void dismiss() override { close(); }

  QString epiId() const { return epiId_; }
  QString profileType() const { return profileType_; }
  QString error() const { return error_; }
  // Keeps at most the first 10 characters, as the field takes them.
  void setEpiId(const QString& text);
  // "0" Traditional, "1" Surcharge.
  void setProfileType(const QString& value);

  Q_INVOKABLE void save();

 signals:
  void changed();

 private:
  std::function<void()> saved_;
  QString epiId_;
  QString profileType_;
  QString error_;
};
