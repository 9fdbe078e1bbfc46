#pragma once

#include <QPointer>

#include <functional>

#include "display/checkout/checkout_screen_ports.h"

class QQuickItem;

// The checkout actions' dialogs as the kit draws them, over the window of
// the item `host` gives (null while there is no window: a notice then ends
// at once, an alert is not shown).
class QuickCheckoutDialogs : public CheckoutDialogs {
 public:
  explicit QuickCheckoutDialogs(std::function<QQuickItem*()> host);

  QCoro::Task<> showNotice(QString title, QString content) override;
  void showAlert(QString title) override;

 private:
  QObject* show(const char* kind, const QVariantList& arguments);

  std::function<QQuickItem*()> host_;
  QPointer<QObject> dialogs_;
};
