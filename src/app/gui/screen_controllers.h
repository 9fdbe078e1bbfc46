#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class AppRouter;
class CheckoutDialogs;
class CheckoutTerminal;
class LogsBloc;
class PartRefundBloc;
class Navigator;
class PrintoutsBloc;
class RouterCheckoutNavigator;
class ServiceRegistry;
class ShellTerminalFlow;
class TerminalBloc;

// Makes the controller of each QML screen, with the state machine and the
// use cases it needs: the one place that knows what a screen is built from.
// The state machines shown here live as long as the root view.
class ScreenControllers {
 public:
  // `terminalFlow` hands the terminal screen its request and ways out;
  // without a router the checkout and tips screens have no controller.
  ScreenControllers(ServiceRegistry& registry, Navigator& navigator, ShellTerminalFlow* terminalFlow = nullptr,
                    AppRouter* router = nullptr);
  ~ScreenControllers();

  // The controller of `screen` (a QML URL) for a page opened with
  // `arguments`, owned by the caller; null for a screen without one.
  std::unique_ptr<QObject> create(const QString& screen, const QVariantMap& arguments);

 private:
  using Factory = std::function<std::unique_ptr<QObject>(const QVariantMap&)>;

  std::shared_ptr<LogsBloc> logsBloc();
  // The application-wide machines, held by BlocUtils.
  std::shared_ptr<TerminalBloc> terminalBloc();
  std::shared_ptr<PrintoutsBloc> printoutsBloc();
  void addCheckoutScreens(AppRouter& router);
  std::shared_ptr<PartRefundBloc> partRefundBloc();

  ServiceRegistry& registry_;
  Navigator& navigator_;
  ShellTerminalFlow* terminalFlow_;
  std::map<QString, Factory> factories_;
  std::shared_ptr<LogsBloc> logsBloc_;
  std::unique_ptr<RouterCheckoutNavigator> checkoutNavigator_;
  std::shared_ptr<CheckoutTerminal> terminal_;
  std::unique_ptr<CheckoutDialogs> checkoutDialogs_;
  std::shared_ptr<PartRefundBloc> partRefundBloc_;
};
