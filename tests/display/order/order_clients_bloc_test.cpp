#include <gtest/gtest.h>

#include <QTest>

#include "core/l10n/app_localizations.h"
#include "data/db/shared_db.h"
#include "display/order/order_clients_bloc.h"
#include "display/order/order_satellite_machines.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

// The clients machine over the terminal's services and the simulated back
// office, beside a real order engine. The demo venue has the clients
// "1" (Walk-in, no phone) and "2" (Jane Doe, +15550111, jane@example.test).
class OrderClientsBlocTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    account->putRows("s_clients", Json::array({clientRow("3", "Ann", "+17775550", "ann@example.test"),
                                               clientRow("4", "Bob", "+14440000", "bob@example.test"),
                                               clientRow("5", "Cid", "+1555999", "")}));
    Json point = account->rows("s_automated_point", "id = '1'")[0];
    point["cashclientid"] = "1";
    account->putRows("s_automated_point", Json::array({point}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    clients = std::make_unique<OrderClientsBloc>(
        orderClientsMachine([this] { return required; }, [this] { return bloc.get(); }));
    watch = clients->onState([this](const OrderClientsState& state) { seen.push_back(state.status); });
  }
  void TearDown() override {
    watch.cancel();
    clients.reset();
    OrderBlocTest::TearDown();
  }

  static Json clientRow(const char* id, const char* name, const char* phone, const char* email) {
    return Json{{"id", id},         {"name", name},     {"fullname", name}, {"phone", phone},
                {"email", email},   {"isgroup", "0"},   {"parentid", "0"},  {"mark_deleted", "0"},
                {"dtedit", BackOfficeAccount::now().toStdString()}};
  }

  // Sends the event and waits until the machine has handled it and every
  // event it queued.
  void send(OrderClientsEvent event) {
    clients->add(std::move(event));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients->pending() == 0; }, 10'000));
  }
  void fill(const QString& name, const QString& phone, const QString& email, const QString& birthday = {}) {
    send(OrderClientsAddNameChanged{name});
    send(OrderClientsAddPhoneChanged{phone});
    send(OrderClientsAddEmailChanged{email});
    send(OrderClientsAddBirthdayChanged{birthday});
  }
  QStringList ids(const std::vector<SClient>& list) const {
    QStringList out;
    for (const SClient& client : list) out << client.id;
    return out;
  }
  int writesOf(const char* path) const {
    int count = 0;
    for (const RecordedRequest& request : server.requestsTo(QStringLiteral("/api/v1.9/") + path)) {
      if (request.json()["table"] == "s_clients") ++count;
    }
    return count;
  }
  SClient clientOf(const QString& id) const {
    for (const SClient& client : clients->state().clients) {
      if (client.id == id) return client;
    }
    return {};
  }
  static QString text(const std::optional<QString>& message) { return message.value_or(QString()); }

  QString required = QStringLiteral("0,1,2");
  std::unique_ptr<OrderClientsBloc> clients;
  Subscription watch;
  std::vector<OrderClientsBlocStatus> seen;
};

TEST_F(OrderClientsBlocTest, TheLoadPutsTheNamedClientFirstAndTheSearchFiltersByPhoneWithThePickFirst) {
  send(OrderClientsLoadClients{QString(), true});
  const QStringList asRead = ids(clients->state().clients);
  ASSERT_EQ(asRead.size(), 5) << asRead.join(',').toStdString();
  EXPECT_EQ(clients->state().defaultClientId, "1");
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::completed);

  send(OrderClientsLoadClients{asRead.last(), true});
  QStringList expected = asRead;
  expected.move(expected.size() - 1, 0);
  EXPECT_EQ(ids(clients->state().clients), expected);
  EXPECT_EQ(clients->state().selectedClientId, asRead.last());

  send(OrderClientsSelectClient{clientOf("5")});
  EXPECT_EQ(clients->state().phone, "+1555999");
  // The walk-in client has no birthday stored: the form shows none.
  ASSERT_EQ(clientOf("1").birthday, "null");
  send(OrderClientsSelectClient{clientOf("1")});
  EXPECT_TRUE(clients->state().birthday.isEmpty());
  send(OrderClientsSelectClient{clientOf("5")});
  send(OrderClientsSearchByPhoneNumber{QStringLiteral("555")});
  EXPECT_EQ(ids(clients->state().shownClients()), QStringList({"5", "2", "3"}));
  send(OrderClientsSearchByPhoneNumber{QStringLiteral("000555")});
  EXPECT_TRUE(clients->state().shownClients().empty());
  send(OrderClientsSearchByPhoneNumber{QString()});
  EXPECT_EQ(clients->state().shownClients().size(), 5u);

  // Reopening clears the search and keeps the named client first.
  send(OrderClientsSearchByPhoneNumber{QStringLiteral("444")});
  send(OrderClientsLoadClients{QStringLiteral("4"), true});
  EXPECT_TRUE(clients->state().searchValue.isEmpty());
  EXPECT_EQ(ids(clients->state().shownClients()).first(), "4");
}

TEST_F(OrderClientsBlocTest, TheAddFormReportsEveryMessageTogetherAndChecksDuplicatesOnlyOfRequiredFields) {
  struct Case {
    const char* name;
    const char* required;
    const char* clientName;
    const char* phone;
    const char* email;
    const char* birthday;
    const char* nameError;
    const char* phoneError;
    const char* emailError;
  };
  const Case cases[] = {
      {"an empty form", "0,1,2", "", "", "", "", "You can't create empty client", "Client phone is required.",
       "Client email address is required."},
      {"only a birthday with nothing required", "", "", "", "", "1990-03-05", "You can't create empty client", "",
       ""},
      {"a phone another client has", "0,1,2", "Dan", "+15550111", "dan@example.test", "",
       "", "Client with the same phone number already exists.", ""},
      {"an e-mail another client has", "0,1,2", "Dan", "+19990000", "jane@example.test", "", "", "",
       "Client with the same email already exists."},
      {"a missing name", "0", "", "+19990001", "", "", "Client name is required.", "", ""},
  };
  send(OrderClientsLoadClients{});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    required = QLatin1String(c.required);
    fill(c.clientName, c.phone, c.email, c.birthday);
    server.clearRequests();
    send(OrderClientsClientAdded{});
    const OrderClientsState& state = clients->state();
    EXPECT_EQ(state.status, OrderClientsBlocStatus::failed);
    EXPECT_EQ(text(state.nameError), c.nameError);
    EXPECT_EQ(text(state.phoneError), c.phoneError);
    EXPECT_EQ(text(state.emailError), c.emailError);
    EXPECT_EQ(writesOf("create"), 0);
    // The refused values stay in the form.
    EXPECT_EQ(state.phone, c.phone);
  }

  // Not required, the same phone is no obstacle; only a name is enough.
  required = QStringLiteral("0");
  fill("Dan", "+15550111", "");
  send(OrderClientsClientAdded{});
  EXPECT_EQ(writesOf("create"), 1);
  required = QString();
  fill("Eve", "", "");
  send(OrderClientsClientAdded{});
  EXPECT_EQ(writesOf("create"), 2);
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::completed);
}

TEST_F(OrderClientsBlocTest, ANewClientBecomesTheOpenOrdersClientAndIsPickedInTheReloadedList) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  bloc->isChanged = false;
  send(OrderClientsLoadClients{});
  fill("Dan", "+19990000", "dan@example.test", "1990-03-05");
  send(OrderClientsClientAdded{});

  const Json created = account->rows("s_clients", "name = 'Dan'");
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]["fullname"], "Dan");
  EXPECT_EQ(created[0]["phone"], "+19990000");
  EXPECT_EQ(created[0]["birthday"], "1990-03-05");
  const QString id = json::text(created[0], "id");
  EXPECT_EQ(bloc->dOrder.clientid, id);
  EXPECT_TRUE(bloc->isChanged);
  EXPECT_NE(std::find(seen.begin(), seen.end(), OrderClientsBlocStatus::applyChanges), seen.end());
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::completed);
  EXPECT_EQ(clients->state().selectedClientId, id);
  EXPECT_EQ(ids(clients->state().clients).first(), id);

  // The form is emptied by the dispose of the dialog, the lists stay.
  send(OrderClientsDispose{});
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::initial);
  EXPECT_TRUE(clients->state().name.isEmpty());
  EXPECT_EQ(clients->state().clients.size(), 6u);
}

TEST_F(OrderClientsBlocTest, AWriteTheBackOfficeDidNotTakeIsAFailureAndNeverApplied) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  const QString clientBefore = bloc->dOrder.clientid;
  bloc->isChanged = false;
  send(OrderClientsLoadClients{});
  server.reply(QStringLiteral("/api/v1.9/create"), Json::object());
  server.reply(QStringLiteral("/api/v1.9/update"), Json::object());
  seen.clear();

  fill("Dan", "+19990000", "dan@example.test");
  send(OrderClientsClientAdded{});
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::failed);
  EXPECT_EQ(text(clients->state().error), "The client could not be created. Please try again.");
  EXPECT_EQ(clients->state().name, "Dan");
  EXPECT_EQ(bloc->dOrder.clientid, clientBefore);
  EXPECT_FALSE(bloc->isChanged);

  send(OrderClientsSelectClient{clientOf("4")});
  send(OrderClientsAddNameChanged{QStringLiteral("Robert")});
  send(OrderClientdsSaveChanges{});
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::failed);
  EXPECT_EQ(text(clients->state().error), "The client's changes could not be saved. Please try again.");
  EXPECT_EQ(clients->state().name, "Robert");
  EXPECT_EQ(std::find(seen.begin(), seen.end(), OrderClientsBlocStatus::applyChanges), seen.end());
}

TEST_F(OrderClientsBlocTest, AnEditKeepsItsOwnPhoneAndEmailButNotAnotherClientsAndNeedsAClient) {
  send(OrderClientsLoadClients{});
  // No client picked: a fault of the whole form, not of the e-mail.
  fill("Nobody", "+19990002", "nobody@example.test");
  send(OrderClientdsSaveChanges{});
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::failed);
  EXPECT_EQ(text(clients->state().error), "Client id is missing.");
  EXPECT_FALSE(clients->state().emailError.has_value());

  send(OrderClientsSelectClient{clientOf("2")});
  send(OrderClientsAddNameChanged{QStringLiteral("Jane Roe")});
  send(OrderClientdsSaveChanges{});
  EXPECT_FALSE(clients->state().phoneError.has_value());
  EXPECT_FALSE(clients->state().emailError.has_value());
  const Json stored = account->rows("s_clients", "id = '2'");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0]["name"], "Jane Roe");
  EXPECT_EQ(stored[0]["phone"], "+15550111");
  EXPECT_EQ(clientOf("2").name, "Jane Roe");
  EXPECT_EQ(clients->state().selectedClientId, "2");
  EXPECT_TRUE(clients->state().name.isEmpty());

  send(OrderClientsSelectClient{clientOf("3")});
  send(OrderClientsAddPhoneChanged{QStringLiteral("+15550111")});
  send(OrderClientdsSaveChanges{});
  EXPECT_EQ(text(clients->state().phoneError), "Client with the same phone number already exists.");
  send(OrderClientsAddPhoneChanged{QStringLiteral("+17775550")});
  send(OrderClientsAddEmailChanged{QStringLiteral("jane@example.test")});
  send(OrderClientdsSaveChanges{});
  EXPECT_EQ(text(clients->state().emailError), "Client with the same email already exists.");
  EXPECT_EQ(json::text(account->rows("s_clients", "id = '3'")[0], "email"), "ann@example.test");
}

}  // namespace
