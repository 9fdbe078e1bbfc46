#pragma once

#include <QMetaObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/layout/edition/edition.h"
#include "display/settings/diagnostics/diagnostics_socket_bloc.h"
#include "ui_kit/bloc_controller.h"

struct DiagnosticsScreenServices {
  // The application-wide test connection.
  std::shared_ptr<DiagnosticsSocketBloc> socket;
  Edition edition = mainEdition();
  // The account-level "websocket.url"; none without one.
  std::function<QCoro::Task<std::optional<QString>>()> websocketUrl;
  // Shown in its place without the setting.
  QString fallbackSocketAddress;
  // The shared HTTP client's base address of the moment.
  std::function<QString()> apiUrl;
  // The preference "is_server_on" is "true".
  std::function<bool()> deviceIsServer;
  // This workplace's "server_ping"; none without one.
  std::function<QCoro::Task<std::optional<QString>>()> serverPing;
  // Calls `reading` with every round trip the server pinger publishes, for as
  // long as `context` lives.
  std::function<void(QObject* context, std::function<void(int ms)> reading)> pingReadings;
  // The socket tools.
  std::function<void()> back;
  std::function<void()> openSocketLogs;
  std::function<void()> reconnect;
  std::function<QCoro::Task<bool>()> checkNetworkHealth;
  // The application's snack bar, for `ms` of the clock.
  std::function<void(QString text, int ms)> snackBar;
};

// The diagnostics screen ("/diagnostics-screen"): the socket and API
// addresses, the latest ping, the synchronisation level, whether this device
// is the local server, and whether the test connection is open. Each opening
// starts one test connection; it ends, with its message timer, when the
// screen goes.
//
// Lives per screen; the test connection's machine is application-wide.
class DiagnosticsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the diagnostics route")
  Q_PROPERTY(bool compact READ compact CONSTANT)
  Q_PROPERTY(QString serverAddress READ serverAddress NOTIFY infoChanged)
  Q_PROPERTY(QString apiUrl READ apiUrl CONSTANT)
  Q_PROPERTY(QString ping READ ping NOTIFY pingChanged)
  Q_PROPERTY(QString syncLevel READ syncLevel NOTIFY infoChanged)
  Q_PROPERTY(bool deviceIsServer READ deviceIsServer CONSTANT)
  Q_PROPERTY(bool socketOpen READ socketOpen NOTIFY stateChanged)

 public:
  static constexpr int kSnackMs = 4000;

  explicit DiagnosticsController(DiagnosticsScreenServices services, QObject* parent = nullptr);
  ~DiagnosticsController() override;

  // The Yorv edition shows only ping, synchronisation level, socket and the
  // socket log button.
  bool compact() const { return services_.edition.settings.compactDiagnostics; }
  QString serverAddress() const { return serverAddress_; }
  QString apiUrl() const { return apiUrl_; }
  QString ping() const { return ping_; }
  QString syncLevel() const { return syncLevel_; }
  bool deviceIsServer() const { return deviceIsServer_; }
  bool socketOpen() const;

  // Reads what the page shows and starts this opening's test connection.
  Q_INVOKABLE void start();
  QCoro::Task<> startFlow();
  Q_INVOKABLE void back();
  Q_INVOKABLE void openSocketLogs();
  Q_INVOKABLE void reconnect();
  // "Pinging server....", then whether the network is healthy, 4 s each.
  Q_INVOKABLE void pingServer();

 signals:
  void infoChanged();
  void pingChanged();

 private:
  DiagnosticsScreenServices services_;
  QString serverAddress_;
  QString apiUrl_;
  QString ping_;
  QString syncLevel_ = QStringLiteral("-");
  bool deviceIsServer_ = false;
  bool started_ = false;
  Subscription following_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
