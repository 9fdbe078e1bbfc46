/*
 * Passes a sign-out on to receivers held weakly, so one that is gone or was never attached is
 * skipped.
 */
#include "data/sources/remote/session_reset.h"

SessionReset& SessionReset::instance() {
  // Never deleted, so it stays usable during static destruction.
  static SessionReset* reset = new SessionReset();
  return *reset;
}

void SessionReset::sendResetEvents() {
  send<AuthReset>();
  send<AuthPinLogout>();
  send<OtherSettingsDispose>();
  send<AppearanceSettingsDispose>();
  send<TablesDisposeEvent>();
  send<OrderEventDisposed>();
}

void SessionReset::disconnectSocket() {
  if (socketDisconnect_) socketDisconnect_();
}

void SessionReset::requestAuthenticationErrorDialog(const QString& message) {
  Q_EMIT authenticationErrorDialogRequested(QStringLiteral("Authentication Error"), message, QStringLiteral("OK"));
}

void SessionReset::resetForTests() {
  // Signal connections are not touched.
  receivers_ = {};
  socketDisconnect_ = nullptr;
}
