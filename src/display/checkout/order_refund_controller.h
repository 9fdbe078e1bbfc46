#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

#include "display/checkout/order_refund_amount.h"
#include "ui_kit/timed_message.h"

class CheckoutTerminal;
class Clock;

// The refund of one payment by amount ("/order-checkout-calculator").
//
// Lives per screen: made each time the page opens and owned by the shell's
// root view while it is shown.
class OrderRefundController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell")
  Q_PROPERTY(QString amount READ amount NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)
  Q_PROPERTY(bool hasTip READ hasTip CONSTANT)
  Q_PROPERTY(QString sumText READ sumText CONSTANT)
  Q_PROPERTY(QString tipText READ tipText CONSTANT)
  Q_PROPERTY(QStringList keys READ keys CONSTANT)
  // The snack bar's text, until kMessageMs have passed on the clock; empty
  // while none is shown.
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  // How long a message stays in the snack bar.
  static constexpr qint64 kMessageMs = 4000;

  // `clock` times the messages; the process clock without one. `leave`
  // goes back to where the refund was asked from, nothing refunded.
  OrderRefundController(OrderRefundAmount::Args args, CheckoutTerminal& terminal,
                        std::shared_ptr<Clock> clock = nullptr, std::function<void()> leave = {},
                        QObject* parent = nullptr);

  QString amount() const { return keypad_.amount(); }
  QString error() const { return keypad_.error(); }
  bool hasTip() const { return keypad_.hasTip(); }
  QString sumText() const;
  QString tipText() const;
  QStringList keys() const { return OrderRefundAmount::keys(); }
  QString message() const { return message_.text(); }

  Q_INVOKABLE void press(const QString& key);
  Q_INVOKABLE void back();

 signals:
  void changed();
  void messageChanged();

 private:
  // Shows `text` for kMessageMs from now; an empty text hides the bar.
  void showMessage(const QString& text);

  TimedMessage message_;
  OrderRefundAmount keypad_;
  std::function<void()> leave_;
};
