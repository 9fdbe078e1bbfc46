#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "display/settings/local_server/local_server_network.h"

class CodePushUpdater;

// Events of the client role.
struct ClientVerified {
  bool isDataDeleted = false;
};
struct ClientConnect {
  QString host;
};
struct ClientDisconnect {};
struct EventUpdateIsLogging {
  bool isLogging = false;
};
struct SearchServer {};
struct EventDeleteData {};
struct EventCodePushUpdate {};
using ClientEvent = std::variant<ClientVerified, ClientConnect, ClientDisconnect, EventUpdateIsLogging, SearchServer,
                                 EventDeleteData, EventCodePushUpdate>;

struct ClientInitial {};
// The stored client settings.
struct ClientLoaded {
  QString host;
  bool isClientOn = false;
  bool isLogging = false;
  bool isDataDeleted = false;
};
// The probe of `host` succeeded; the settings are being stored.
struct ClientSuccess {
  QString host;
};
// The connection settings changed: the terminal signs in again.
struct ClientInSave {};
struct ClientFailure {
  QString message;
};
// The addresses that accepted a connection, in the order they answered.
struct ServerSearched {
  QStringList servers;
};
struct ServerSuccessDeleted {};

// One state of the client role. A loaded state equal to the shown one in
// host and flags is not delivered again; every other state is, so that a
// second search or failure reaches the screen too.
struct ClientState {
  std::variant<ClientInitial, ClientLoaded, ClientSuccess, ClientInSave, ClientFailure, ServerSearched,
               ServerSuccessDeleted>
      value;
  friend bool operator==(const ClientState& a, const ClientState& b);
};

// What the client role tells the operator once, beside its states.
enum class ClientNotice { updateInstalled, latestVersion };

// This terminal as a client of its venue's local server: the stored
// connection, its probe, the search of the LAN, the error-reporting
// preference, the wiping of all local data and the code-push update.
//
// One for the application (the shell keeps it for the device); its screen
// sends it events. Handlers run side by side, as every event arrives.
class ClientBloc : public Bloc<ClientEvent, ClientState, ClientNotice> {
 public:
  struct Services {
    std::function<std::vector<LocalServerNetwork::InterfaceAddresses>()> interfaces;
    LocalServerNetwork::Probe probe;
    // GETs the status address, throwing when no 2xx answer came in time.
    std::function<QCoro::Task<QByteArray>(QString url)> status;
    quint16 port = LocalServerNetwork::kHttpPort;
    // Applies the stored endpoint to the shared HTTP client again.
    std::function<QCoro::Task<>()> applyEndpoint;
    // Closes the socket channel; it opens again at the next sign-in.
    std::function<void()> disconnectSocket;
    // Closes and removes the account's database file.
    std::function<QCoro::Task<>()> deleteDatabase;
    // Empties the application's own cache and data folders.
    std::function<QCoro::Task<>()> deleteFolders;
    std::function<std::shared_ptr<CodePushUpdater>()> codePush;
    // Has the status bar offer the restart from now on: an update is installed.
    std::function<void()> restartRequired;
  };

  explicit ClientBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("ClientBloc"); }

  // Whether an update check is running (tests).
  bool updating() const { return updating_; }

 private:
  QCoro::Task<> onSettingsVerified(const ClientVerified& event, Emit& emit);
  QCoro::Task<> onUpdateIsLogging(const EventUpdateIsLogging& event, Emit& emit);
  QCoro::Task<> onClientConnect(const ClientConnect& event, Emit& emit);
  QCoro::Task<> onClientDisconnect(const ClientDisconnect& event, Emit& emit);
  QCoro::Task<> onSearchServer(const SearchServer& event, Emit& emit);
  QCoro::Task<> onDeleteData(const EventDeleteData& event, Emit& emit);
  QCoro::Task<> onUpdateCodePush(const EventCodePushUpdate& event, Emit& emit);
  // The server's database type, or none when nothing answered as a local server.
  QCoro::Task<std::optional<QString>> testConnection(QString host);

  Services services_;
  std::shared_ptr<CodePushUpdater> codePush_;
  bool updating_ = false;
};
