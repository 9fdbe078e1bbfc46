#pragma once

#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/reciept_options/reciept_options_screen_logic.h"
#include "ui_kit/bloc_controller.h"

// The receipt-options page ("/checkout-shelter-receipt") in either edition:
// the Velmar column of buttons with its dialogs, the Quenda card with its
// fields, and the waiting panel while the customer chooses on the display.
class RecieptOptionsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  Q_PROPERTY(bool quenda READ quenda NOTIFY stateChanged)
  // The customer chooses on the paired display; never on the display itself.
  Q_PROPERTY(bool waiting READ waiting NOTIFY stateChanged)
  Q_PROPERTY(bool completed READ completed NOTIFY stateChanged)
  Q_PROPERTY(bool fiscalizationOffered READ fiscalizationOffered CONSTANT)
  Q_PROPERTY(QString email READ email NOTIFY stateChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY stateChanged)
  Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY stateChanged)
  Q_PROPERTY(QString phoneMask READ phoneMask CONSTANT)
  // The snack bar's text; empty while none is shown.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  struct Options {
    bool isCustomerDisplay = false;
    // "+1 ### ### ####" when empty.
    QString phoneMask;
  };

  // `shell` prints, talks to the display and leaves; the controller shows
  // the failures itself.
  RecieptOptionsController(std::shared_ptr<RecieptOptionsBloc> bloc, std::shared_ptr<RecieptOptionsScreenPorts> shell,
                           RecieptOptionsScreenArgs args, Options options, QObject* parent = nullptr);
  ~RecieptOptionsController() override;

  bool quenda() const;
  bool waiting() const;
  bool completed() const;
  bool fiscalizationOffered() const { return args_.isFiscalization; }
  QString email() const;
  QString phone() const;
  bool submitEnabled() const;
  QString phoneMask() const { return options_.phoneMask; }
  QString message() const { return message_; }

  Q_INVOKABLE void noReceipt();
  Q_INVOKABLE void print();
  Q_INVOKABLE void fiscal();
  Q_INVOKABLE void chooseYourself();
  Q_INVOKABLE void changeEmail(const QString& text);
  Q_INVOKABLE void changePhone(const QString& text);
  // The dialogs' "Accept": sends what the state holds, or says what is missing.
  Q_INVOKABLE void acceptEmail(const QString& typed);
  Q_INVOKABLE void acceptPhone(const QString& typed);
  Q_INVOKABLE void submit();
  Q_INVOKABLE void dismissMessage();
  // Keeps digits and "+" only, laid into the phone mask.
  Q_INVOKABLE QString formatPhone(const QString& text) const;
  // The fields' validator texts; empty for a valid (or empty) entry.
  Q_INVOKABLE QString emailError(const QString& text) const;
  Q_INVOKABLE QString phoneError(const QString& text) const;
  // How the Velmar column sits in a page of this size: {buttonHeight, top
  // (aligned to the top, else centred), paddingTop, paddingBottom, spacing
  // (-1: the free height shared equally)}.
  Q_INVOKABLE static QVariantMap buttonLayout(double width, double height);

 signals:
  void messageChanged();

 private:
  class Ports;

  void showMessage(const QString& text);
  bool phoneInvalid(const QString& text) const;
  static bool emailInvalid(const QString& text);

  std::shared_ptr<RecieptOptionsBloc> bloc_;
  std::shared_ptr<RecieptOptionsScreenPorts> shell_;
  RecieptOptionsScreenArgs args_;
  Options options_;
  QString message_;
  std::unique_ptr<RecieptOptionsScreenLogic> logic_;
};
