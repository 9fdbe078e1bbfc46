#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

#include "data/models/order_aggregate.h"
#include "display/kiosk/screens/receipt/kiosk_receipt_options_rules.h"

class KioskMenuSelectedBloc;
class MaskInputFormatter;
class Navigator;

// The kiosk's receipt options after a card payment: the order's number, a
// link by SMS or e-mail as "print_options" offers them, the paper receipt
// and the close. Each channel sends once; print and close leave out what
// was served already.
//
// Made by the page that shows the payment's outcome (the tips page, or the
// checkout) when the machine reports the payment's success, and owned by
// it until its next view.
class KioskReceiptOptionsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the kiosk page that shows a payment's success")
  Q_PROPERTY(QString orderNumber READ orderNumber CONSTANT)
  Q_PROPERTY(bool offersSms READ offersSms CONSTANT)
  Q_PROPERTY(bool offersEmail READ offersEmail CONSTANT)
  Q_PROPERTY(Form smsForm READ smsForm NOTIFY channelsChanged)
  Q_PROPERTY(Form emailForm READ emailForm NOTIFY channelsChanged)
  Q_PROPERTY(bool focusEmail READ focusEmail NOTIFY channelsChanged)
  Q_PROPERTY(bool focusPhone READ focusPhone NOTIFY channelsChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY entriesChanged)
  Q_PROPERTY(QString email READ email NOTIFY entriesChanged)
  Q_PROPERTY(QString phoneError READ phoneError NOTIFY entriesChanged)

 public:
  enum class Form { Button, Field, Sent };
  Q_ENUM(Form)

  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    Navigator* navigator = nullptr;
    // The sales point's phone mask, "+1 ### ### ####" without one.
    QString phoneMask;
  };

  KioskReceiptOptionsController(Services services, AOrder order, std::optional<QString> paymentId,
                                QObject* parent = nullptr);
  ~KioskReceiptOptionsController() override;

  QString orderNumber() const;
  bool offersSms() const { return offersSms_; }
  bool offersEmail() const { return offersEmail_; }
  Form smsForm() const;
  Form emailForm() const;
  bool focusEmail() const { return emailOpened_; }
  bool focusPhone() const { return phoneOpened_; }
  QString phone() const { return phone_; }
  QString email() const { return email_; }
  QString phoneError() const;

  Q_INVOKABLE void openSms();
  Q_INVOKABLE void openEmail();
  // The typed phone through the mask, as the field then shows it.
  Q_INVOKABLE QString editPhone(const QString& typed);
  Q_INVOKABLE void editEmail(const QString& typed);
  Q_INVOKABLE void sendSms();
  Q_INVOKABLE void sendEmail();
  Q_INVOKABLE void print();
  Q_INVOKABLE void close();

 signals:
  void channelsChanged();
  void entriesChanged();

 private:
  void sendRequest(const KioskReceiptOptionsRules::KioskReceiptRequest& request);

  Services services_;
  AOrder order_;
  std::optional<QString> paymentId_;
  std::shared_ptr<MaskInputFormatter> mask_;
  bool offersSms_ = false;
  bool offersEmail_ = false;
  QString phone_;
  QString email_;
  bool phoneOpened_ = false;
  bool emailOpened_ = false;
  bool smsSent_ = false;
  bool emailSent_ = false;
  // Print or close has handed the receipt to the machine: once.
  bool handedOver_ = false;
};
