#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/settings/local_server/client_bloc.h"
#include "display/settings/local_server/server_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// One address of a list of the local-role screens.
struct LocalServerAddressRow {
  Q_GADGET
  Q_PROPERTY(QString address MEMBER address)

 public:
  QString address;
  bool operator==(const LocalServerAddressRow&) const = default;
};

// What both local-role screens are shown with. The messages, the alert and
// the way back to the sign-in belong to the application window, so that
// they outlive the screen that asked for them.
struct LocalServerScreenServices {
  enum class Snack { refusal, success, warning };
  std::shared_ptr<AccessPinPort> accessPin;
  // Whether the device holds an account's employees: then every change of
  // the role asks the PIN of "pos.interface.server_settings"; before that
  // there is nobody to ask and nothing to protect.
  std::function<QCoro::Task<bool>()> holdsEmployees;
  std::function<void(QString text, int ms, Snack kind)> snack;
  std::function<void(QString text)> alert;
  KitDialogHostLookup dialogHost;
  // Leaves only the sign-in on the route stack and signs the terminal in
  // again (AuthReset, then AuthInit); called after the event that asked.
  std::function<void()> signInAgain;
  std::function<void()> back;
  // Ends the process (the update alert's Restart).
  std::function<void()> exitProcess;
};

// Asks the access PIN of the server settings when the device holds employees.
QCoro::Task<bool> localServerAccess(const LocalServerScreenServices& services);

// The client settings screen over the application-wide ClientBloc.
//
// Lives per page: the route makes one each time "/server-client" opens; the
// machine outlives it.
class ServerClientSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the client settings route with the application's client machine")
  Q_PROPERTY(bool loaded READ loaded NOTIFY viewChanged)
  Q_PROPERTY(QString host READ host WRITE setHost NOTIFY hostChanged)
  Q_PROPERTY(bool isLogging READ isLogging NOTIFY viewChanged)
  Q_PROPERTY(bool connectActive READ connectActive NOTIFY viewChanged)
  Q_PROPERTY(bool disconnectActive READ disconnectActive NOTIFY viewChanged)
  Q_PROPERTY(bool searching READ searching NOTIFY viewChanged)
  Q_PROPERTY(QAbstractItemModel* servers READ servers CONSTANT)
  Q_PROPERTY(int serverCount READ serverCount NOTIFY viewChanged)
  Q_PROPERTY(QString updateLabel READ updateLabel CONSTANT)
  Q_PROPERTY(QString updateTitle READ updateTitle CONSTANT)

 public:
  static constexpr int kMessageMs = 4000;
  static constexpr const char* kServiceName = "CodePush";

  struct Services {
    std::shared_ptr<ClientBloc> bloc;
    LocalServerScreenServices screen;
    // The address the field shows before any host is stored (a deployment value).
    QString defaultAddress;
  };

  explicit ServerClientSettingsController(Services services, QObject* parent = nullptr);

  bool loaded() const { return loaded_; }
  QString host() const { return host_; }
  void setHost(const QString& host);
  bool isLogging() const { return isLogging_; }
  bool connectActive() const { return connectActive_; }
  bool disconnectActive() const { return disconnectActive_; }
  bool searching() const { return searching_; }
  QAbstractItemModel* servers() { return &servers_; }
  int serverCount() const { return static_cast<int>(servers_.records().size()); }
  const std::vector<LocalServerAddressRow>& serverRows() const { return servers_.records(); }
  QString updateLabel() const;
  QString updateTitle() const;

  // Every build of the screen reads the stored settings again.
  Q_INVOKABLE void start();
  Q_INVOKABLE void toggleLogging();
  Q_INVOKABLE void connectServer();
  Q_INVOKABLE void search();
  Q_INVOKABLE void disconnectServer();
  Q_INVOKABLE void chooseServer(int position);
  // After the access-code pop-up confirmed.
  Q_INVOKABLE void deleteData();
  Q_INVOKABLE void updateApp();
  Q_INVOKABLE void back();

 signals:
  void viewChanged();
  void hostChanged();

 private:
  void show(const ClientState& state);
  void notice(ClientNotice notice);
  // Sends the event once the PIN of the server settings allowed it.
  void guarded(ClientEvent event, const char* method);
  void snack(const QString& text, LocalServerScreenServices::Snack kind);

  Services services_;
  Subscription states_;
  Subscription notices_;
  bool loaded_ = false;
  QString host_;
  bool isLogging_ = false;
  bool connectActive_ = true;
  bool disconnectActive_ = false;
  bool searching_ = false;
  RecordListModel<LocalServerAddressRow> servers_;
};

// The server settings screen over the application-wide ServerBloc.
//
// Lives per page: the route makes one each time "/server" opens.
class ServerSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the server settings route with the application's server machine")
  Q_PROPERTY(QAbstractItemModel* addresses READ addresses CONSTANT)
  Q_PROPERTY(int addressCount READ addressCount NOTIFY viewChanged)
  Q_PROPERTY(int chosen READ chosen NOTIFY viewChanged)
  Q_PROPERTY(bool startActive READ startActive NOTIFY viewChanged)
  Q_PROPERTY(bool stopActive READ stopActive NOTIFY viewChanged)

 public:
  static constexpr int kSuccessMs = 10000;
  static constexpr int kMessageMs = 4000;

  struct Services {
    std::shared_ptr<ServerBloc> bloc;
    LocalServerScreenServices screen;
    // Every IPv4 address of the device's interfaces, loopback and
    // link-local ones left out, in the system's order.
    std::function<QStringList()> deviceAddresses;
    // Whether the current shift is closed, once that is known.
    std::function<QCoro::Task<bool>()> shiftClosed;
  };

  explicit ServerSettingsController(Services services, QObject* parent = nullptr);

  QAbstractItemModel* addresses() { return &addresses_; }
  int addressCount() const { return static_cast<int>(addresses_.records().size()); }
  int chosen() const { return chosen_; }
  QString chosenAddress() const;
  bool startActive() const { return startActive_; }
  bool stopActive() const { return stopActive_; }

  Q_INVOKABLE void start();
  Q_INVOKABLE void choose(int position);
  Q_INVOKABLE void startServer();
  Q_INVOKABLE void stopServer();
  Q_INVOKABLE void back();

 signals:
  void viewChanged();

 private:
  void show(const ServerState& state);
  void act(ServerEvent event, const char* method);

  Services services_;
  Subscription states_;
  RecordListModel<LocalServerAddressRow> addresses_;
  int chosen_ = -1;
  bool startActive_ = true;
  bool stopActive_ = false;
  // A press whose shift check or PIN is still open makes the next one wait its turn out.
  bool asking_ = false;
};
