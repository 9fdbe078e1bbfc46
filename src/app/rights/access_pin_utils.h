#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

class AccessPinDialog;

// The shell's access-PIN check: lets a guarded action pass when the
// signed-in employee holds `edit` of every listed right, and otherwise asks
// in the installed dialog for the PIN of an employee who does. A terminal
// that writes through the venue's local server always asks to reopen,
// refund or void a paid order. The shell holds the one the screens use; a test builds
// its own.
class AccessPinUtils : public AccessPinPort {
 public:
  using Options = AccessPinOptions;

  // Told about every PIN that granted access: the employee (empty when the
  // settings password granted), the PIN itself and the logInEmployee option.
  using GrantListener =
      std::function<void(const QString& employeeId, const QString& pin, bool logInEmployee)>;

  static AccessPinUtils& instance();
  AccessPinUtils() = default;

  // Null while no view can show the dialog. A grant typed in another view
  // opens nothing in this one.
  void setDialog(std::shared_ptr<AccessPinDialog> dialog) {
    dialog_ = std::move(dialog);
    justGranted_.reset();
  }
  const std::shared_ptr<AccessPinDialog>& dialog() const { return dialog_; }
  void setGrantListener(GrantListener listener) { grantListener_ = std::move(listener); }
  // Signs the granting employee in by the PIN they typed, when the guarded
  // action asked for logInEmployee: the PIN sign-in's submission of a login.
  using SignIn = std::function<void(const QString& pin)>;
  void setSignIn(SignIn signIn) { signIn_ = std::move(signIn); }

  using AccessPinPort::showAccessToFeatureDialog;
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, Options options) override;

  // A client terminal of the venue's server, or that server itself: both
  // write through the local server under their workplace's token.
  static bool writesThroughLocalServer();
  // Whether `rights` hold one that reopens, refunds or voids a paid order,
  // or adjusts or changes the tip of one of its payments.
  static bool changesPaidOrders(const RightRefs& rights);

  // "Rights: " followed by the captions of the rights joined by ",".
  static QString dialogTitle(const RightRefs& rights);

  // How long a typed PIN still opens the page its action leads to.
  static constexpr qint64 kJustGrantedMs = 10'000;

 private:
  struct Grant {
    RightRefs rights;
    QDateTime at;
  };
  // Takes the last grant when it covers `rights` and is recent enough.
  bool takeJustGranted(const RightRefs& rights);

  std::optional<Grant> justGranted_;
  std::shared_ptr<AccessPinDialog> dialog_;
  GrantListener grantListener_;
  SignIn signIn_;
};
