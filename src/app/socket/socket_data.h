#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"
#include "data/sources/socket/mes_socket.h"

class CustomerScreenUtils;
class DeviceUtils;
class SyncTables;

// The one dispatcher of incoming socket messages, from this terminal's own
// connection and, on the venue's server, from its client terminals. It
// reacts to customer-display messages, to a sign-in of the signed-in
// employee on another workplace and to the names of changed tables (pulls
// them and raises change events), republishes every accepted envelope and,
// on the venue's server, relays it to the client terminals. Messages of
// another account are ignored.
class SocketData : public QObject {
  Q_OBJECT

 public:
  // What the dispatcher needs of the screens; the shell wires these.
  struct Environment {
    std::function<QString()> currentPath;                   // the router's current path
    std::function<bool(const QString&)> isRouteActive;      // by route name
    std::function<void(const QString&, int)> showWarning;   // warning snack bar with a dismiss button
    std::function<void()> popToAuthPin;                     // back to the PIN screen
    std::function<void()> runSocketPrintQueue;              // print the socket jobs
  };

  // The routes on which a changed order is announced.
  static const QStringList& announcingPaths();

  static SocketData& instance();

  // `sender`: the push-server token of the client terminal that sent it;
  // empty for what came over this terminal's own socket channel.
  QCoro::Task<> onDataSocket(QString message, QString source, QString sender = QString());

  void setEnvironment(Environment environment) { env_ = std::move(environment); }
  // The holders that customer-display messages update; without them those
  // messages change nothing here.
  void setHolders(CustomerScreenUtils& customerScreen, DeviceUtils& device);
  // What a notice of changed orders raises, for the notices that may have
  // been missed while the channel was down: the lists and the floor read
  // the orders again as the server holds them.
  void ordersMayHaveChanged();

  // Hands every message of the socket client and of the push server to this
  // dispatcher, lets the customer-display pairing send through the client,
  // lets a rejected token close the channel, and catches up with what a
  // reconnected channel missed.
  static void install(CustomerScreenUtils& customerScreen, DeviceUtils& device);

  void setSyncTablesForTests(std::shared_ptr<SyncTables> tables) { tables_ = std::move(tables); }
  void resetForTests();

 Q_SIGNALS:
  void received(const MesSocket& message);

 private:
  SocketData();
  SyncTables& syncTables();
  // A client terminal's offline state follows its push channel to the venue
  // server, and a return of the server reconnects the channel and reads
  // the orders again.
  void followVenueServer();
  QCoro::Task<> signInElsewhere(const MesSocket& message);
  QCoro::Task<> changedTables(const MesSocket& message, const Json& map);
  // Pulls the tables, once each: tables named while a pull runs wait for
  // the next one, which takes all of them together, so that a flood of
  // notices makes one pull at a time and never one per notice.
  QCoro::Task<> pull(QStringList tables);

  Environment env_;
  std::shared_ptr<SyncTables> tables_;
  CustomerScreenUtils* customerScreen_ = nullptr;
  DeviceUtils* device_ = nullptr;
  QStringList queuedTables_;
  bool pulling_ = false;
};
