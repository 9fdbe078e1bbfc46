#pragma once

#include <QString>

#include <functional>

#include <qcoro/qcorotask.h>

class AppRouter;

// The navigations that many screens share, each telling the application-wide
// state machines what to reload. They take the router of the calling screen.
class NavigationUtils {
 public:
  // What the navigations tell the state machines. The sign-in, order, tables
  // and delivery features set them; one left unset is skipped.
  struct Hooks {
    std::function<void()> skipNextPinSync;    // the PIN screen applies only the theme after its next sign-in
    std::function<void()> authPinInit;        // the PIN screen starts again
    std::function<void()> forgetPinEmployee;  // the PIN screen forgets the employee it signed in
    std::function<void()> authInit;           // the terminal sign-in starts again
    std::function<void()> authVerify;         // the terminal sign-in verifies the stored sign-in again
    std::function<void()> orderLastActionChanged;  // the open order writes its last-action time
    std::function<void()> tablesLoad;              // the tables reload
    std::function<void()> deliveryFetch;  // the delivery board fetches its orders (without announcing)
    std::function<void()> deliveryStopTimer;  // the delivery board stops its periodic refresh
  };

  static Hooks& hooks();

  // Back to the PIN screen (after an order, on inactivity, on pause); no
  // right holds until the next PIN.
  static QCoro::Task<> popToAuthPin(AppRouter& router);
  // Back to the terminal sign-in: the employee is signed out, with the
  // rights and the application-wide state of the employee's work.
  static QCoro::Task<> popToAuth(AppRouter& router);
  // Back to the tables screen. Without the tables in the stack, the order's
  // road under the current page (its checkout, with the order page right
  // under it, and every page over them) goes too: back from the tables never
  // reaches a paid or left checkout.
  static QCoro::Task<> popToTableService(AppRouter& router);
  // To the bottom page, with a tables reload.
  static void pushToTableService(AppRouter& router);
  // Back to the delivery board.
  static QCoro::Task<> popToDelivery(AppRouter& router);
  // Remembers the signed-in employee's last main screen: the preference
  // "lastNavigate" followed by the employee id holds the screen name.
  static QCoro::Task<> saveLastNavigation(QString screenName);
};
