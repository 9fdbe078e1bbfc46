/*
 * Checks how the client list is loaded, searched and picked from, and how a newly stored client
 * reaches the open order. The client machine runs beside a real order engine, which it gets
 * through a callback, against a simulated back office holding five clients. Tests pass events
 * through send(), which waits until the queue is empty, and then compare the machine's state with
 * the engine's order. The statuses passed on the way are collected in seen, since the final state
 * no longer shows them.
 */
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
    // The row is read back and changed in one field, so the rest of the sales point stays as it
    // was. Client 1 thereby becomes the default that the load reports.
    Json point = account->rows("s_automated_point", "id = '1'")[0];
    point["cashclientid"] = "1";
    account->putRows("s_automated_point", Json::array({point}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The callback looks the order engine up on each call instead of keeping a pointer from the
    // time of construction.
    clients = std::make_unique<OrderClientsBloc>(orderClientsMachine([this] { return bloc.get(); }));
    watch = clients->onState([this](const OrderClientsState& state) { seen.push_back(state.status); });
  }
  void TearDown() override {
    // The subscription ends before the machine it listens to, and the machine before the base,
    // whose engine its callback reads.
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
    // The assertion ends only this helper: after ten seconds without an empty queue the failure is
    // recorded, but the calling test goes on.
    clients->add(std::move(event));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clients->pending() == 0; }, 10'000));
  }
  QStringList ids(const std::vector<SClient>& list) const {
    QStringList out;
    for (const SClient& client : list) out << client.id;
    return out;
  }
  // An id that is not in the list gives a default client, not an error.
  SClient clientOf(const QString& id) const {
    for (const SClient& client : clients->state().clients) {
      if (client.id == id) return client;
    }
    return {};
  }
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
  EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("5"));
  // 555 may stand anywhere in the number: it is found in +15550111, +17775550 and +1555999, the
  // phones of 2, 3 and 5. Client 5 leads because it is the one picked.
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

// The client editor has stored the client on the back office before the
// machine hears of it.
TEST_F(OrderClientsBlocTest, AStoredNewClientBecomesTheOpenOrdersClientAndAChangedOneIsOnlyReadAgain) {
  openShift();
  add(loadOf(QString()));
  waitFor<OrderLoaded>();
  // Reset after loading, so that the flag later tells whether a client event touched the order.
  bloc->isChanged = false;
  const QString clientBefore = bloc->dOrder.clientid;
  send(OrderClientsLoadClients{});
  send(OrderClientsSelectClient{clientOf("4")});

  const auto storedOnTheBackOffice = [this](Json row) {
    row["dtedit"] = BackOfficeAccount::now().toStdString();
    account->putRows("s_clients", Json::array({row}));
    return SClient::fromJson(row);
  };
  Json ann = account->rows("s_clients", "id = '3'")[0];
  ann["name"] = "Ann Lee";
  const SClient changed = storedOnTheBackOffice(ann);
  // Earlier loads have left statuses here; without them, applyChanges can only come from the next
  // event.
  seen.clear();
  send(OrderClientsClientStored{changed, false});
  EXPECT_NE(std::find(seen.begin(), seen.end(), OrderClientsBlocStatus::applyChanges), seen.end());
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::completed);
  EXPECT_EQ(clientOf("3").name, "Ann Lee");
  EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("4"));
  EXPECT_EQ(bloc->dOrder.clientid, clientBefore);
  EXPECT_FALSE(bloc->isChanged);

  const SClient made = storedOnTheBackOffice(clientRow("6", "Dan", "+1 999 000 1234", "dan@example.test"));
  // The flag marks the client as new, so it is picked and put on the order, which then counts as
  // changed. With false above, the pick stayed on 4 and the order was left alone.
  send(OrderClientsClientStored{made, true});
  EXPECT_EQ(bloc->dOrder.clientid, "6");
  EXPECT_TRUE(bloc->isChanged);
  EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("6"));
  EXPECT_EQ(ids(clients->state().clients).first(), "6");

  // Closing the sheet lets the status and the search go; the lists stay.
  send(OrderClientsDispose{});
  EXPECT_EQ(clients->state().status, OrderClientsBlocStatus::initial);
  // The five clients from the start plus the new client 6.
  EXPECT_EQ(clients->state().clients.size(), 6u);
}

}  // namespace
