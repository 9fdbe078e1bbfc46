#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "display/checkout/order_refund_amount.h"

class CheckoutTerminal;

// The refund of one payment by amount ("/order-checkout-calculator").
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

 public:
  OrderRefundController(OrderRefundAmount::Args args, CheckoutTerminal& terminal, QObject* parent = nullptr);

  QString amount() const { return keypad_.amount(); }
  QString error() const { return keypad_.error(); }
  bool hasTip() const { return keypad_.hasTip(); }
  QString sumText() const;
  QString tipText() const;
  QStringList keys() const { return OrderRefundAmount::keys(); }

  Q_INVOKABLE void press(const QString& key);

 signals:
  void changed();
  void snackBar(const QString& text);

 private:
  OrderRefundAmount keypad_;
};
