#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "app/registry/app_settings.h"
#include "core/l10n/app_localizations.h"
#include "domain/order/auto_gratuity_operations.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/order_operations.h"
#include "domain/order/remove_operations.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/clients/clients.h"

// The parts around the order screen that the order operations talk to, as
// recorders: what they were asked is the evidence.
class RecordingReasons : public OrderReasonsWriter {
 public:
  // The request is kept whole and answered at once with an empty optional.
  QCoro::Task<std::optional<QString>> createRTableRecord(OrderReasonCreateRTableDetail request) override {
    rows.push_back(std::move(request));
    co_return std::nullopt;
  }
  std::vector<OrderReasonCreateRTableDetail> rows;
};

class RecordingKitchen : public OrderKitchenTicket {
 public:
  QCoro::Task<> handle(QString orderId) override {
    tickets << orderId;
    co_return;
  }
  QStringList tickets;
};

class ChosenDelivery : public DeliveryBoard {
 public:
  // Returns whatever the test last put in `chosen`, or a default selection if it set nothing.
  DeliverySelection selection() const override { return chosen; }
  DeliverySelection chosen;
};

class RecordingDialogs : public OrderScreenDialogs {
 public:
  void showSnackBar(QString message, int) override { snackBars << message; }
  // Notes the name of each right asked for, then answers with `grant`. Set `grant` to false before
  // the event to play a refusal.
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    co_return grant;
  }
  QStringList snackBars;
  QStringList asked;
  bool grant = true;
};

class RecordingStopList : public OrderStopList {
 public:
  // The answer is an empty list whatever lines are passed in, and the call leaves no record.
  QCoro::Task<std::vector<SStopList>> onUpdateStopList(std::vector<TOrder>) override {
    co_return std::vector<SStopList>{};
  }
  // Keeps the row, the item id and the stock; the last text argument is dropped, so a test cannot
  // check it here.
  QCoro::Task<> onSetStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock,
                              QString) override {
    set.push_back({rowId, item.id, stock});
    co_return;
  }
  struct Change {
    std::optional<QString> rowId;
    QString itemId;
    std::optional<int> stock;
  };
  std::vector<Change> set;
};

class RecordingTerminalRoute : public OrderTerminalRoute {
 public:
  // Each call stays a batch of its own, so one call with two payments can be told from two calls
  // with one. The flag is not recorded.
  void handle(std::vector<OrderTerminalPayment> requests, bool) override {
    calls.push_back(std::move(requests));
  }
  std::vector<std::vector<OrderTerminalPayment>> calls;
};

// The order engine with recorders around it, on a new order at table 101
// unless a test loads another.
class OrderLineOperationsTest : public OrderBlocTest {
 protected:
  void SetUp() override {
    OrderBlocTest::SetUp();
    // These settings are reached through a static accessor and outlive the fixture. They are reset
    // here and again in TearDown so that no test inherits another's values.
    AppSettings::orderInfo() = OrderInfo{};
    AppLocalizations::instance().load(QStringLiteral("en"));
    bloc = makeOperationsBloc();
  }
  void TearDown() override {
    AppSettings::orderInfo() = OrderInfo{};
    OrderBlocTest::TearDown();
  }

  // `adjust` changes the collaborators before the engine is made.
  std::unique_ptr<OrderBloc> makeOperationsBloc(
      const std::function<void(OrderBlocDependencies&)>& adjust = {}) {
    // In `bloc = makeOperationsBloc()` the old engine lives until the assignment. Cancelling its
    // subscription first keeps its late states out of `states`.
    subscription.cancel();
    OrderBlocDependencies d = orderBlocDependencies();
    d.session = session;
    d.menuItems = menu;
    d.customerScreen = screen;
    d.reasons = reasons;
    d.receiptKitchen = kitchen;
    d.deliveryBoard = delivery;
    d.dialogs = dialogs;
    d.stopList = stopList;
    // Gets the same reasons recorder as the engine, so reasons written by either end up in one
    // list.
    d.orderOperations =
        std::make_shared<OrderOperations>(sl<UpdateRemoteOrder>(), sl<GetLocalClients>(), reasons);
    // Runs after the recorders are in place, so a test can replace any of them, and before `d` is
    // moved into the engine.
    if (adjust) adjust(d);
    auto made = std::make_unique<OrderBloc>(std::move(d));
    subscription = made->onState([this](const OrderState& state) { states.push_back(state); });
    return made;
  }

  // Whole-order and line voids with the recorders, handing paid orders to `route`.
  std::shared_ptr<RemoveOperations> removeOperationsWith(std::shared_ptr<OrderTerminalRoute> route) {
    RemoveOperations::Services services;
    services.updateRemoteOrder = sl<UpdateRemoteOrder>();
    services.autoGratuityOperations = sl<AutoGratuityOperations>();
    services.orderMath = sl<OrderMath>();
    services.session = session;
    services.reasons = reasons;
    services.receiptKitchen = kitchen;
    services.terminalRoute = std::move(route);
    services.dialogs = dialogs;
    return std::make_shared<RemoveOperations>(std::move(services));
  }

  // The shift has to be opened first: without one a new order is answered with ShiftIsClosedState,
  // and the wait for OrderLoaded would not be met. The states of the opening are dropped, but the
  // requests it sent stay on the server.
  void openNewOrder() {
    openShift();
    add(loadOf(QString()));
    waitFor<OrderLoaded>();
    states.clear();
  }

  // Loads a stored order and waits for its shown state.
  void openStored(const QString& id, std::vector<TOrder> lines = {}) {
    storeOrder(id, DOrderType::tableService, "1", std::move(lines));
    add(loadOf(id));
    waitFor<OrderLoaded>();
    // Opening a stored order stamps its last action: that update belongs to
    // the opening, so it is awaited before the test records its own requests.
    spinUntil([&] {
      for (const RecordedRequest& update : updates()) {
        const Json header = update.json()["d_order"];
        if (json::text(header, "id") == id && header.contains("last_action_dt")) return true;
      }
      return false;
    });
    // Settle before clearing, otherwise a late state or request of the opening could be counted as
    // the test's own.
    settle();
    states.clear();
    server.clearRequests();
  }

  // The id must name an item the lookup finds, because the result is dereferenced directly.
  SItem item(const QString& id) { return *run(sl<SItemOperations>()->getItemById(id)); }

  // Adds the event and waits for the reload it asks for.
  void addAndReload(OrderEvent event, size_t reloads = 1) {
    // Cleared before the event is added, so that `reloads` counts only what this event brings.
    // Pass 2 for an event that reloads twice.
    states.clear();
    add(std::move(event));
    waitFor<OrderLoaded>(reloads);
    settle();
  }

  // Returns a copy, which stays valid through later events. To change a line in the order, write
  // to bloc->tabs.seatOrders itself. The tab index must exist.
  std::vector<TOrder> linesOfTab(int tab) { return bloc->tabs.seatOrders[tab]; }

  // `id` is the modifier's own and `itemId` the item it adds; the name is built from the latter,
  // as in "Extra 2003".
  static SModifier modifierOf(const QString& id, const QString& itemId, double price) {
    SModifier modifier;
    modifier.id = id;
    modifier.modifier_id = itemId;
    modifier.name = QStringLiteral("Extra ") + itemId;
    modifier.price = price;
    return modifier;
  }

  QList<RecordedRequest> updates() const { return server.requestsTo("/api/v1.9/updateOrder"); }
  QList<RecordedRequest> creates() const { return server.requestsTo("/api/v1.9/addOrder"); }

  std::shared_ptr<RecordingReasons> reasons = std::make_shared<RecordingReasons>();
  std::shared_ptr<RecordingKitchen> kitchen = std::make_shared<RecordingKitchen>();
  std::shared_ptr<ChosenDelivery> delivery = std::make_shared<ChosenDelivery>();
  std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
  std::shared_ptr<RecordingStopList> stopList = std::make_shared<RecordingStopList>();
};
