#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The Yorv receipt page's e-mail or text form over the page: one field,
// checked as it is typed; "Send" hands the address or number to the
// receipt options and closes with a confirmation once they have sent it,
// or stays open when they could not.
class DravonReceiptSendDialog : public KitOverlayDialog,
                                public std::enable_shared_from_this<DravonReceiptSendDialog> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool phone READ phone CONSTANT)
  Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
  Q_PROPERTY(QString error READ error NOTIFY fieldChanged)
  Q_PROPERTY(bool valid READ valid NOTIFY fieldChanged)
  // The offers-and-messages box; it changes nothing that is sent.
  Q_PROPERTY(bool consent READ consent WRITE setConsent NOTIFY consentChanged)
  Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)

 public:
  struct Services {
    // Sends the receipt link to the one address or number given (the other
    // empty); true once it was sent.
    std::function<QCoro::Task<bool>(QString email, QString phone)> send;
    std::function<QString()> phoneMask;
    std::function<void(QString)> confirmed;
  };
  DravonReceiptSendDialog(bool phone, Services services, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  bool phone() const { return phone_; }
  QString field() const { return field_; }
  void setField(const QString& text);
  QString error() const;
  bool valid() const { return error().isEmpty(); }
  bool consent() const { return consent_; }
  void setConsent(bool consent);
  bool sending() const { return sending_; }

  // The phone form's key pad: "0".."9", "+" and the backspace. The "+" of
  // an international number is taken only as the number's first sign.
  Q_INVOKABLE void key(const QString& key);
  Q_INVOKABLE void erase();
  Q_INVOKABLE void send();

 signals:
  void fieldChanged();
  void consentChanged();
  void sendingChanged();

 private:
  QCoro::Task<> run(QString email, QString phone, QString shown);

  bool phone_ = false;
  Services services_;
  QString field_;
  bool consent_ = false;
  bool sending_ = false;
};
