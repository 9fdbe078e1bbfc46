#pragma once

#include "display/checkout/checkout_screen_ports.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The checkout actions' dialogs as the kit draws them, raised through the
// dialog host that `host` finds (null while there is no window: a notice
// then ends at once, an alert is not shown). Lives as long as the shell's
// screen controllers, which make it once.
class QuickCheckoutDialogs : public CheckoutDialogs {
 public:
  explicit QuickCheckoutDialogs(KitDialogHostLookup host);

  QCoro::Task<> showNotice(QString title, QString content) override;
  void showAlert(QString title) override;

 private:
  KitDialogHostLookup host_;
};
