#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"

class Navigator;

// The thank-you page after a recorded cash payment
// ("/checkout-partial-done"): what the payment paid (not the cash handed
// over), the change apart, and what the order still owes (after a check of a
// split, the other checks' rest), or "Please come again" once it is paid; its
// close leads out of the order once it is paid, else back to the checkout,
// which loads the new balance.
//
// Lives per screen: made by the route table each time the page opens.
class VantorPaymentDoneController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the recorded payment")
  Q_PROPERTY(QString workplace READ workplace NOTIFY workplaceChanged)
  Q_PROPERTY(QString tendered READ tendered CONSTANT)
  Q_PROPERTY(QString paid READ paid CONSTANT)
  Q_PROPERTY(QString change READ change CONSTANT)
  Q_PROPERTY(bool changeShown READ changeShown CONSTANT)
  Q_PROPERTY(QString remaining READ remaining CONSTANT)
  Q_PROPERTY(bool remainingShown READ remainingShown CONSTANT)

 public:
  struct Args {
    double tendered = 0;
    double remaining = 0;
    AOrder order;
    // What was owed when the cash was handed over; 0 when not known, and
    // the whole tender counts as paid.
    double total = 0;
  };
  struct Services {
    Navigator* navigator = nullptr;
    // The name of this terminal's workplace; empty when none is loaded.
    std::function<QCoro::Task<QString>()> workplaceName;
    // The money digits the paid test rounds to.
    std::function<int()> digits;
    // The order engine starts a fresh quick order.
    std::function<void()> startQuickOrder;
    // The checkout engine loads the order again (its progress page first).
    std::function<void(QString orderId)> reloadCheckout;
    std::function<QString(double)> formatPrice;
  };

  VantorPaymentDoneController(Args args, Services services, QObject* parent = nullptr);
  ~VantorPaymentDoneController() override;

  QString workplace() const;
  QString tendered() const { return money(args_.tendered); }
  QString paid() const;
  QString change() const;
  bool changeShown() const;
  QString remaining() const { return money(rest()); }
  bool remainingShown() const { return rest() > 0; }

  Q_INVOKABLE void close();
  // The close's way; a failure is logged and the page stays.
  QCoro::Task<> leave();

 signals:
  void workplaceChanged();

 private:
  QString money(double amount) const;
  // What the order still owes: the rest of this tender, or, when it paid its
  // check of a split in full, what the other checks still owe.
  double rest() const;

  Args args_;
  Services services_;
  QString workplace_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
