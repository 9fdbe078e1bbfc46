#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class AppRouter;

// What the root view hears of the account sign-in.
enum class AuthSignInState { initial, chooseWorkplace, success, other };

struct AuthSignIn {
  AuthSignInState state = AuthSignInState::other;
  bool partner = false;  // a partner login goes to the partner portal
};

// The root view's top-level moves: where each sign-in state leads, and the
// return to the PIN screen when the application is paused.
class RootNavigation {
 public:
  // The routes on which a pause leaves the screen as it is.
  static const QStringList& pauseExemptRoutes();

  // Replaces the stack by the workplace choice, the partner portal, the PIN
  // screen or the sign-in; another state does nothing.
  static QCoro::Task<> followSignIn(AuthSignIn signIn, AppRouter& router);

  // Whether a pause returns to the PIN screen: only with "app.pop_hide" on,
  // a stored token and none of the exempt routes active.
  static bool pauseReturnsToPin(bool paused, bool exitToPin, const QString& token,
                                const std::function<bool(const QString&)>& routeActive);
};
