#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

#include "data/models/order_aggregate.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_navigation.h"
#include "domain/order/split_check.h"

class CheckoutTerminal;

// The other payment types dialog: one row per payment type that is neither
// cash nor card; a tap pays the amount by that type.
class OtherPaymentController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the checkout calculator")
  Q_PROPERTY(QStringList names READ names CONSTANT)

 public:
  struct Payment {
    AOrder order;
    NavigateTo navigateTo = NavigateTo::tables;
    std::vector<STypesPayment> types;
    std::optional<SplitCheck> splitCheck;
    double amount = 0;
  };

  OtherPaymentController(Payment payment, CheckoutTerminal& terminal, QObject* parent = nullptr);

  QStringList names() const;

  // The dialog stays open: the terminal screen opens over it.
  Q_INVOKABLE void pay(int index);

 private:
  Payment payment_;
  CheckoutTerminal& terminal_;
};
