#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"

struct LocalServerServices;

// The receipt links that the server handed out for the venue's orders
// ("/getOrderShortlink"), the latest kKept of them: a message to an address
// the venue does not know may carry one of them and nothing else of note.
class ReceiptLinks {
 public:
  static constexpr int kKept = 256;
  // Room for what a receipt message says around its link: the venue's
  // name, the order's number, the payment.
  static constexpr int kTextAround = 300;

  void note(const QString& link);
  // Whether `message` is a receipt: one of the noted links, no other
  // address, and no more text around it than a receipt has.
  bool isReceipt(const QString& message) const;

 private:
  QStringList links_;
};

// What the server checks of a forwarded call's body before it makes it;
// each throws BadResponseError when the call must not be made.
namespace ForwardChecks {

// An e-mail goes to the venue's staff or customers (the addresses of its
// employees and customers); to any other address only a receipt of the
// venue (ReceiptLinks) goes.
QCoro::Task<> emailRecipient(const LocalServerServices& services, QString token, Json body);
// The same for a text message, by phone number (its digits): the venue's
// employees, customers and delivery orders.
QCoro::Task<> smsRecipient(const LocalServerServices& services, QString token, Json body);
// A card payment runs only from the workplace whose payment settings name
// the device ("paymentId"); a body that names nothing ({}) runs nothing
// and passes.
QCoro::Task<> paymentDevice(const LocalServerServices& services, QString token, Json body);

}  // namespace ForwardChecks
