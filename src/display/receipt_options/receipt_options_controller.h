#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantMap>

#include <memory>

#include "display/receipt_options/receipt_options_screen_logic.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/timed_message.h"

class Clock;

// The receipt-options page ("/checkout-shelter-receipt") in either edition:
// the Velmar column of buttons with its dialogs, the Quenda card with its
// fields, and the waiting panel while the customer chooses on the display.
//
// Lives per screen: the application shell makes one each time the page
// opens, over the state machine it holds per employee; the shell's root view
// owns it while the page is shown.
class ReceiptOptionsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with its state machine")
  Q_PROPERTY(bool quenda READ quenda CONSTANT)
  Q_PROPERTY(Status status READ status NOTIFY statusChanged)
  Q_PROPERTY(bool fiscalizationOffered READ fiscalizationOffered CONSTANT)
  Q_PROPERTY(QString email READ email NOTIFY entriesChanged)
  Q_PROPERTY(QString phone READ phone NOTIFY entriesChanged)
  Q_PROPERTY(bool submitEnabled READ submitEnabled NOTIFY entriesChanged)
  Q_PROPERTY(QString phoneMask READ phoneMask CONSTANT)
  // The snack bar's text; empty while none is shown.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  // What the page shows. The options stand while the step loads, after a
  // failure (whose text the snack bar carries) and on the customer display
  // while it is the one choosing; the waiting panel shows on the till while
  // the customer chooses; Completed hides the options behind the indicator.
  enum class Status { Loading, Ready, Failed, Waiting, Completed };
  Q_ENUM(Status)

  // How long a message stays in the snack bar.
  static constexpr qint64 kMessageMs = 5000;

  struct Options {
    bool isCustomerDisplay = false;
    // "+1 ### ### ####" when empty.
    QString phoneMask;
    // Times the snack bar's messages; the process clock without one.
    std::shared_ptr<Clock> clock;
  };

  // `shell` prints, talks to the display and leaves; the controller shows
  // the failures itself.
  ReceiptOptionsController(std::shared_ptr<ReceiptOptionsBloc> bloc,
                           std::shared_ptr<ReceiptOptionsScreenPorts> shell, ReceiptOptionsScreenArgs args,
                           Options options, QObject* parent = nullptr);
  ~ReceiptOptionsController() override;

  bool quenda() const { return quenda_; }
  Status status() const;
  bool fiscalizationOffered() const { return args_.isFiscalization; }
  QString email() const;
  QString phone() const;
  bool submitEnabled() const;
  QString phoneMask() const { return options_.phoneMask; }
  QString message() const { return message_.text(); }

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
  void statusChanged();
  void entriesChanged();
  void messageChanged();

 protected:
  void refresh() override;

 private:
  class Ports;

  // What the properties last announced, so that each group notifies only
  // when one of its values moved.
  struct Shown {
    Status status = Status::Loading;
    QString email;
    QString phone;
    bool submitEnabled = false;
    int sends = 0;
  };

  Shown shownNow() const;
  // Shows `text` for kMessageMs from now; an empty text hides the bar.
  void showMessage(const QString& text);
  bool phoneInvalid(const QString& text) const;
  static bool emailInvalid(const QString& text);

  std::shared_ptr<ReceiptOptionsBloc> bloc_;
  std::shared_ptr<ReceiptOptionsScreenPorts> shell_;
  ReceiptOptionsScreenArgs args_;
  Options options_;
  bool quenda_ = false;
  Shown shown_;
  TimedMessage message_;
  std::unique_ptr<ReceiptOptionsScreenLogic> logic_;
};
