#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

// What the checkout actions reach beyond the checkout engine. Each is an
// interface the application shell fills; tests record what they are asked.

// The dialogs of the checkout actions.
class CheckoutDialogs {
 public:
  virtual ~CheckoutDialogs() = default;
  // A notice with one "Accept" button; completes however it was closed
  // (the button or a tap outside): it offers no way to cancel.
  virtual QCoro::Task<> showNotice(QString title, QString content) = 0;
  // A plain alert with one "OK" button.
  virtual void showAlert(QString title) = 0;
};
