#include "app/rights/access_pin_utils.h"

#include <algorithm>
#include <utility>

#include "core/clock.h"

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "domain/rights/access_pin_check.h"
#include "domain/rights/access_pin_dialog.h"

AccessPinUtils& AccessPinUtils::instance() {
  static AccessPinUtils utils;
  return utils;
}

bool AccessPinUtils::takeJustGranted(const RightRefs& rights) {
  const std::optional<Grant> grant = std::exchange(justGranted_, std::nullopt);
  if (!grant || grant->at.msecsTo(Clock::instance().now()) > kJustGrantedMs) return false;
  return std::all_of(rights.begin(), rights.end(), [&](const ApplicationRightModel* right) {
    return std::find(grant->rights.begin(), grant->rights.end(), right) != grant->rights.end();
  });
}

QString AccessPinUtils::dialogTitle(const RightRefs& rights) {
  QStringList captions;
  for (const ApplicationRightModel* right : rights) captions << right->localize();
  return AppLocalizations::instance().format(u"rightsLabel",
                                             {{QStringLiteral("rights"), captions.join(QLatin1Char(','))}});
}

bool AccessPinUtils::writesThroughLocalServer() {
  const SharedDB& prefs = SharedDB::instance();
  return prefs.read(QStringLiteral("is_client_on")) == QStringLiteral("true") ||
         prefs.read(QStringLiteral("is_server_on")) == QStringLiteral("true");
}

bool AccessPinUtils::changesPaidOrders(const RightRefs& rights) {
  return std::any_of(rights.begin(), rights.end(), [](const ApplicationRightModel* right) {
    return right == &ApplicationRights::posOrderReopen || right == &ApplicationRights::posOrderRefundPayment ||
           right == &ApplicationRights::posOrderVoidPayment || right == &ApplicationRights::posOrderAdjustTips ||
           right == &ApplicationRights::posOrderAllowChangeTips;
  });
}

QCoro::Task<bool> AccessPinUtils::showAccessToFeatureDialog(RightRefs rights, Options options) {
  // The venue's local server changes a paid order only in the name of an
  // employee whose PIN it checked moments before: there the signed-in
  // employee's own right does not spare the PIN, which the server checks.
  const bool serverChecksPin = writesThroughLocalServer() && changesPaidOrders(rights);
  if (rights.empty() || (!options.askPassowrd && !serverChecksPin && ApplicationRights::allGrant(rights, options.flag))) {
    if (options.method) options.method();
    co_return true;
  }
  if (options.takesJustGranted && takeJustGranted(rights)) {
    if (options.method) options.method();
    co_return true;
  }
  std::shared_ptr<AccessPinDialog> dialog = dialog_;
  if (!dialog) {
    co_await ExceptionUtils::logRuntime(QStringLiteral("context is null"), QString(),
                                        QStringLiteral("AccessPinUtils"),
                                        QStringLiteral("showAccessToFeatureDialog"));
    co_return false;
  }
  const bool settingsPasswordAlsoApplies = rights.front() == &ApplicationRights::posInterfaceSettings;
  AccessPinDialog::Prompt prompt{dialogTitle(rights), AppLocalizations::instance().text(u"authPinPin"),
                                 QString()};
  // No attempt limit: the dialog asks until a PIN grants or it is dismissed.
  while (true) {
    const std::optional<QString> pin = co_await dialog->askPin(prompt);
    if (!pin) co_return false;
    const AccessPinResult result = co_await AccessPinCheck::check(*pin, rights, settingsPasswordAlsoApplies, options.flag);
    if (result.allowed) {
      dialog->close();
      justGranted_ = Grant{rights, Clock::instance().now()};
      if (grantListener_) grantListener_(result.employeeId.value_or(QString()), *pin, options.logInEmployee);
      // The settings password names no employee to sign in.
      if (options.logInEmployee && result.employeeId && signIn_) signIn_(*pin);
      if (options.method) options.method();
      co_return true;
    }
    prompt.error = result.error;
  }
}
