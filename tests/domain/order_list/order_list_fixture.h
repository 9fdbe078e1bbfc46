/*
 * Gives each order-list test a repository wired to a local database with a small catalogue and to
 * a simulated server that records its requests. SetUp fills the database, registers the services
 * and builds the repository last, from the bundle made by services(). Edition, rights and
 * signed-in employee are fixture members read through closures, so a test can change them after
 * SetUp without a new repository. serverOrder and day supply rows and a request; orderListIds and
 * searchedConditions turn the answer and the recorded searches into lists that can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "display/edition_fixture.h"
#include "domain/order_list/order_list_repository.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_local_fiscalization.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/orders/get_order_type_count.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/staff/staff.h"
#include "domain/usecases/venue/rooms_and_tables.h"
#include "support/orders_back_office_fixture.h"

inline const QString kOrderListSearch = QStringLiteral("/api/v1.9/searchOrders");

// The order list over the simulated back office and a real local database:
// employees 1 (Anna, signed in) and 2 (Boris), payment types 1 (Cash) and
// 2 (Card, the sales point's card type) and a deleted 3, tables "B2" (12)
// and "A1" (11), client 5 (Ann).
class OrderListRepositoryTest : public OrdersBackOfficeTest {
 protected:
  // The order matters: the schema must exist before localCatalogue inserts into it, and the
  // services must be registered before services() looks them up.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // Same id as the Card row in localCatalogue. Change both together, since the tests expect
    // payments of type 2 to leave a closed order waiting for a tip.
    setPref(QStringLiteral("slipid"), QStringLiteral("2"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    localCatalogue();
    repository = std::make_unique<OrderListRepository>(services());
    // Drops what was recorded during set-up, so that a test counts the requests of its own loads.
    server.clearRequests();
  }

  // Runs against the order of SetUp: the repository holds use cases taken from the registry and
  // lambdas over this fixture, so it goes first.
  void TearDown() override {
    repository.reset();
    ServiceRegistry::instance().resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // QLatin1String views the characters without owning them, so the table name must outlive the
  // insert; the callers pass literals.
  void localRow(const char* table, Json row) { run(LocalDB::instance().insert(QLatin1String(table), row)); }

  // Called from SetUp and not from a constructor, so an override in a derived fixture takes
  // effect. It replaces these rows unless it calls this version too.
  virtual void localCatalogue() {
    localRow("s_employee", Json{{"id", "1"}, {"fio", "Anna"}, {"name", "Anna"}, {"mark_deleted", "0"}});
    localRow("s_employee", Json{{"id", "2"}, {"fio", "Boris"}, {"name", "Boris"}, {"mark_deleted", "0"}});
    localRow("s_employee", Json{{"id", "3"}, {"fio", "Gone"}, {"name", "Gone"}, {"mark_deleted", "1"}});
    localRow("s_types_of_payment", Json{{"id", "1"}, {"name", "Cash"}, {"mark_deleted", "0"}});
    localRow("s_types_of_payment", Json{{"id", "2"}, {"name", "Card"}, {"mark_deleted", "0"}});
    localRow("s_types_of_payment", Json{{"id", "3"}, {"name", "Old"}, {"mark_deleted", "1"}});
    localRow("s_location", Json{{"id", "1"}, {"name", "Hall"}, {"pointid", "1"}, {"mark_deleted", "0"}});
    // B2 goes in before A1 and has the higher id, while getTables is expected to give A1 first, so
    // insertion order cannot pass for sorting by name.
    localRow("s_objects", Json{{"id", "12"}, {"name", "B2"}, {"locationid", "1"}, {"mark_deleted", "0"}});
    localRow("s_objects", Json{{"id", "11"}, {"name", "A1"}, {"locationid", "1"}, {"mark_deleted", "0"}});
    localRow("s_clients", Json{{"id", "5"}, {"name", "Ann"}, {"isgroup", "0"}, {"mark_deleted", "0"}});
  }

  OrderListRepository::Services services() {
    OrderListRepository::Services s;
    s.remoteOrders = sl<GetRemoteOrders>();
    s.objects = sl<GetLocalObjects>();
    s.paymentTypes = sl<TypesOfPaymentsOperations>();
    s.clients = sl<GetLocalClients>();
    s.orderCounts = sl<GetOrderTypeCount>();
    s.fiscal = sl<GetLocalFiscalization>();
    auto employees = sl<GetLocalEmployees>();
    // The captured use case lives in the lambda object, not in the coroutine's frame, so the
    // stored function must outlive a task it has started.
    s.employees = [employees]() -> QCoro::Task<std::vector<SEmployee>> {
      co_return co_await employees->handle(QStringLiteral("mark_deleted = 0"));
    };
    // An empty preference is reported as no value, so the repository is never handed an empty
    // text.
    s.preference = [this](const QString& key) -> std::optional<QString> {
      const QString value = pref(key);
      if (value.isEmpty()) return std::nullopt;
      return value;
    };
    // This and the closures below read the members at the time of the call. They capture the
    // fixture, which must therefore outlive a repository built from them.
    s.signedInEmployeeId = [this] { return signedIn; };
    s.edition = [this]() -> const Edition& { return editionFor(edition); };
    s.tipsInUse = [this] { return tipsInUse; };
    s.mayViewOthers = [this] { return mayViewOthers; };
    s.mayEditOthers = [this] { return mayEditOthers; };
    return s;
  }

  // An order on the server; `payments` are (type, sum) rows in this order.
  void serverOrder(const char* id, const char* closed, const char* creationdt, const char* dtclose = "",
                   std::vector<std::pair<const char*, double>> payments = {}, const char* parent = "0",
                   const char* employee = "1", const char* markDeleted = "0") {
    // Client, table, sales point and total are fixed, and idout repeats the id; a test that needs
    // others puts its own row. The total is not summed from the payments: order 103 pays 7 and
    // still has 20.
    account->putRows(QStringLiteral("d_order"),
                     Json::array({Json{{"id", id},
                                       {"idout", id},
                                       {"closed", closed},
                                       {"creationdt", creationdt},
                                       {"dtclose", dtclose},
                                       {"employeeid", employee},
                                       {"clientid", "5"},
                                       {"objectid", "11"},
                                       {"idautomated_point", "1"},
                                       {"parentid", parent},
                                       {"order_type", 1},
                                       {"totalsum", 20},
                                       {"mark_deleted", markDeleted}}}));
    int n = 0;
    for (const auto& [type, sum] : payments) {
      // The id is the order's id and a running number from 1, so the first payment of 202 is 2021.
      // Tip id and amount are 0, which leaves the payment untipped.
      account->putRows(QStringLiteral("t_order_price_type"),
                       Json::array({Json{{"id", (QString::fromLatin1(id) + QString::number(++n)).toStdString()},
                                         {"orderid", id},
                                         {"pricetypeid", type},
                                         {"sum", sum},
                                         {"parentid", "0"},
                                         {"tip_id", "0"},
                                         {"tip_amount", 0}}}));
    }
  }

  // The whole day of 2026-03-02.
  OrderListLoadRequest day(OrderListType type) {
    OrderListLoadRequest request;
    request.listType = type;
    request.selectedStartDateTime = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    request.selectedEndDateTime = QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59));
    return request;
  }

  // Keeps the order of the response, so a comparison checks the sorting along with the content.
  static QStringList orderListIds(const OrderListLoadResponse& response) {
    QStringList ids;
    for (const SOrderList& entry : response.sOrderList) ids << entry.aOrder.dOrder.id;
    return ids;
  }

  // Gives one condition for each request, so a search read in three pages yields three.
  QStringList searchedConditions() const {
    QStringList conditions;
    for (const RecordedRequest& request : server.requestsTo(kOrderListSearch)) {
      conditions << QString::fromStdString(request.json()["condition"]["d_order"].get<std::string>());
    }
    return conditions;
  }

  std::unique_ptr<OrderListRepository> repository;
  std::optional<QString> signedIn = QStringLiteral("1");
  AppInterface edition = AppInterface::velmarpos;
  bool tipsInUse = true;
  // While false, the search is held to the signed-in employee: Boris's order 106 stays out of
  // Anna's closed list.
  bool mayViewOthers = false;
  bool mayEditOthers = false;
};
