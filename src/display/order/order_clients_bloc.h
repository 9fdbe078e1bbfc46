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

class CreateRemoteClients;
class GetAutomatedPoints;
class GetLocalClients;
class GetLocalClientsBy;
class OrderBloc;
class SyncTable;
class UpdateRemoteClients;

// The customers of the client dialogs: the list with its phone search, the
// pick, and the add or edit form. A new customer becomes the open order's
// client. Events are taken one at a time in arrival order; a load a handler
// queues runs after it.
//
//   initial ──(load)──> loading ──> completed | failed
//   completed ──(pick, field)──> completed
//   completed ──(add, save)──> applyChanges ──(queued load)──> completed
//                          └──> failed (field messages or error)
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
struct OrderClientsAddNameChanged {
  QString text;
};
struct OrderClientsAddPhoneChanged {
  QString text;
};
struct OrderClientsAddEmailChanged {
  QString text;
};
struct OrderClientsAddBirthdayChanged {
  QString text;  // "yyyy-MM-dd"
};
struct OrderClientsClientAdded {};
// The to-go dialog of the table service, which checks its own fields.
struct OrderClientsClientAddedQuenda {
  QString name;
  QString phone;
  QString email;
};
struct OrderClientdsSaveChanges {};
struct OrderClientsDispose {};

using OrderClientsEvent =
    std::variant<OrderClientsLoadClients, OrderClientsSearchByPhoneNumber, OrderClientsSelectClient,
                 OrderClientsAddNameChanged, OrderClientsAddPhoneChanged, OrderClientsAddEmailChanged,
                 OrderClientsAddBirthdayChanged, OrderClientsClientAdded, OrderClientsClientAddedQuenda,
                 OrderClientdsSaveChanges, OrderClientsDispose>;

enum class OrderClientsBlocStatus { initial, loading, completed, failed, applyChanges };

struct OrderClientsState {
  OrderClientsBlocStatus status = OrderClientsBlocStatus::initial;
  std::vector<SClient> clients;          // the live customers, group rows left out
  std::vector<SClient> searchedClients;  // the result of the last phone search
  QString searchValue;                   // the lists show searchedClients while it is not empty
  QString name;
  QString phone;
  QString email;
  QString birthday;
  std::optional<QString> selectedClientId;
  QString defaultClientId;  // the sales point's default client
  // One-shot: empty in every state unless the step that made it set them.
  std::optional<QString> nameError;
  std::optional<QString> phoneError;
  std::optional<QString> emailError;
  std::optional<QString> error;

  // The rows the list shows.
  const std::vector<SClient>& shownClients() const { return searchValue.isEmpty() ? clients : searchedClients; }
  // A copy for the next step: the one-shot messages dropped.
  OrderClientsState next(OrderClientsBlocStatus nextStatus) const;
  bool operator==(const OrderClientsState& other) const;
};

// Which client fields a customer needs, from the required-fields text
// ("0" name, "1" phone, "2" e-mail); the same digits switch the duplicate
// checks of phone and e-mail on.
struct OrderClientRequiredFields {
  bool name = false;
  bool phone = false;
  bool email = false;
  static OrderClientRequiredFields of(const QString& text);
};

class OrderClientsBloc : public Bloc<std::variant<std::shared_ptr<const OrderClientsEvent>>, OrderClientsState> {
 public:
  // A stored client's field as the form shows it: an absent value reads as
  // the text "null", which the form shows empty.
  static QString formText(const QString& stored);

  struct Services {
    std::shared_ptr<GetLocalClients> clients;
    std::shared_ptr<GetLocalClientsBy> clientsBy;
    std::shared_ptr<CreateRemoteClients> create;
    std::shared_ptr<UpdateRemoteClients> update;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetAutomatedPoints> salesPoints;
    std::function<std::optional<QString>(const QString&)> preference;  // the device store ("apid")
    std::function<QString()> requiredFields;                          // "requiredFields" of the order settings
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
  QCoro::Task<> clientAdded(Emit& emitter);
  QCoro::Task<> clientAddedQuenda(const OrderClientsClientAddedQuenda& event, Emit& emitter);
  QCoro::Task<> saveChanges(Emit& emitter);
  // Creates the customer, makes it the open order's client and queues the
  // reload naming it; a customer the back office did not create is a failure.
  QCoro::Task<> createClient(QString name, QString phone, QString email, std::optional<QString> birthday,
                             Emit& emitter);
  // The live customers other than `except` whose phone (or e-mail) is this.
  QCoro::Task<bool> anotherClientHas(std::optional<QString> phone, std::optional<QString> email,
                                     std::optional<QString> except);
  void fail(Emit& emitter, std::exception_ptr error);

  Services services_;
  int pending_ = 0;
};
