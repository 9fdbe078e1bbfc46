#pragma once

#include <QString>
#include <QVariantMap>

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

// The route stack as leaving the checkout needs it.
class CheckoutNavigator {
 public:
  virtual ~CheckoutNavigator() = default;
  virtual void push(const QString& path, const QVariantMap& arguments = {}) = 0;
  // Replaces the whole stack with the screen of `path`.
  virtual void replaceAll(const QString& path, const QVariantMap& arguments = {}) = 0;
  // Pops until the route of class `name` is on top.
  virtual void popUntilRouteWithName(const QString& name) = 0;
  virtual void popUntilRoot() = 0;
  virtual QCoro::Task<> popToTableService() = 0;
};
