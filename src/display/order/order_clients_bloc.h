#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_client.h"

class GetAutomatedPoints;
class GetLocalClients;
class OrderBloc;
class SyncTable;

// The customers of the clients sheets: the list with its phone search and
// the pick. A client the one client editor stored comes back as an event: a
// new one becomes the open order's client. Events are taken one at a time
// in arrival order; a load a handler queues runs after it.
//
//   initial ──(load)──> loading ──> completed | failed
//   completed ──(search, pick)──> completed
//   completed ──(client stored)──> applyChanges ──(queued load)──> completed
//   any ──(dispose)──> initial

struct OrderClientsLoadClients {
  std::optional<QString> clientId;  // the client to put first
  bool clearSearch = false;
};
struct OrderClientsSearchByPhoneNumber {
  QString text;
};
struct OrderClientsSelectClient {
  SClient client;
};
// The client editor stored `client`; `created` when it is a new one.
struct OrderClientsClientStored {
  SClient client;
  bool created = false;
};
struct OrderClientsDispose {};

using OrderClientsEvent = std::variant<OrderClientsLoadClients, OrderClientsSearchByPhoneNumber,
                                       OrderClientsSelectClient, OrderClientsClientStored, OrderClientsDispose>;

enum class OrderClientsBlocStatus { initial, loading, completed, failed, applyChanges };

struct OrderClientsState {
  OrderClientsBlocStatus status = OrderClientsBlocStatus::initial;
  std::vector<SClient> clients;          // the live customers, group rows left out
  std::vector<SClient> searchedClients;  // the result of the last phone search
  QString searchValue;                   // the lists show searchedClients while it is not empty
  std::optional<QString> selectedClientId;
  QString defaultClientId;  // the sales point's default client
  // One-shot: empty in every state unless the step that made it set it.
  std::optional<QString> error;

  // The rows the list shows.
  const std::vector<SClient>& shownClients() const { return searchValue.isEmpty() ? clients : searchedClients; }
  // A copy for the next step: the one-shot message dropped.
  OrderClientsState next(OrderClientsBlocStatus nextStatus) const;
  bool operator==(const OrderClientsState& other) const;
};

class OrderClientsBloc : public Bloc<std::variant<std::shared_ptr<const OrderClientsEvent>>, OrderClientsState> {
 public:
  struct Services {
    std::shared_ptr<GetLocalClients> clients;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetAutomatedPoints> salesPoints;
    std::function<std::optional<QString>(const QString&)> preference;  // the device store ("apid")
    std::function<OrderBloc*()> engine;                               // the open order's engine; null when none
  };

  explicit OrderClientsBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("OrderClientsBloc"); }

  void add(OrderClientsEvent event);
  // Events taken but not yet handled, those queued by a handler included.
  int pending() const { return pending_; }

 private:
  using Boxed = std::shared_ptr<const OrderClientsEvent>;
  QCoro::Task<> handle(const Boxed& event, Emit& emitter);

  QCoro::Task<> loadClients(const OrderClientsLoadClients& event, Emit& emitter);
  void search(const OrderClientsSearchByPhoneNumber& event, Emit& emitter);
  void selectClient(const OrderClientsSelectClient& event, Emit& emitter);
  void clientStored(const OrderClientsClientStored& event, Emit& emitter);
  void fail(Emit& emitter, std::exception_ptr error);

  Services services_;
  int pending_ = 0;
};
