/*
 * Takes a refund by items through its whole course: orders are stored in the simulated back
 * office, PartRefundBloc loads one and nets earlier refunds against it, then posts a refund order
 * and asks the recorded terminal to pay it back. A subscription collects the bloc's states, and
 * drive() adds an event and waits for the state that ends it. The order is loaded before a refund
 * on it is asked for. The refund order is stored with closed "-2" before the terminal is called,
 * and is marked deleted if the terminal is done without finishing it. Tests of the page put a
 * PartRefundController over the same bloc, which then has to be shared.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "data/db/local_db.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/part_refund_bloc.h"
#include "display/checkout/part_refund_controller.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_order_json.h"
#include "domain/order_list/order_list_entry.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rights_gate.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "support/orders_back_office_fixture.h"

namespace {

// Reads a figure that may arrive in a body either as a JSON number or as text. Text that does not
// begin with a number makes std::stod throw, which fails the test.
double number(const Json& v) {
  return v.is_number() ? v.get<double>() : std::stod(v.get<std::string>());
}

// Answers every rights question with the allow flag and keeps the names asked for, so a test can
// refuse a refund and then see which right was checked.
class FixedRights : public OrderRightsGate {
 public:
  QCoro::Task<bool> allows(const ApplicationRightModel& right) override {
    asked << right.rightname;
    co_return allow;
  }
  QStringList asked;
  bool allow = true;
};

// The refund by items over the simulated back office and the real local
// database; the terminal flow is recorded.
class PartRefundBlocTest : public OrdersBackOfficeTest {
 protected:
  // The order of the steps matters: the schema has to exist before rows go into it, the services
  // have to be registered before sl() looks them up, and the bloc is built last from those
  // services.
  void SetUp() override {
    OrdersBackOfficeTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    openLocalDb();
    createLocalSchema();
    ServiceRegistry::instance().resetForTests();
    registerServices();
    CreateRemoteOrder::resetForTests();
    // Leaves only the two types inserted next, so "1" is Cash and "2" is Card throughout the
    // tests.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM s_types_of_payment")));
    run(LocalDB::instance().insertManyBatch(
        QStringLiteral("s_types_of_payment"),
        {Json{{"id", "1"}, {"name", "Cash"}, {"dtedit", "2026-01-01 10:00:00"}, {"mark_deleted", "0"}},
         Json{{"id", "2"}, {"name", "Card"}, {"dtedit", "2026-01-01 10:00:00"}, {"mark_deleted", "0"}}}));
    PartRefundBloc::Services s;
    s.getOrders = sl<GetRemoteOrders>();
    s.getOrder = sl<GetRemoteOrder>();
    s.createOrder = sl<CreateRemoteOrder>();
    s.updateOrder = sl<UpdateRemoteOrder>();
    s.taxes = sl<TaxesAndFeesOperations>();
    s.paymentTypes = sl<TypesOfPaymentsOperations>();
    s.orderMath = sl<OrderMath>();
    s.rights = rights;
    s.terminal = terminal;
    s.cashId = [] { return QStringLiteral("1"); };
    // Ids differ on each call and can be foretold: 91001, 91002 and so on.
    s.newId = [this] { return QStringLiteral("9100") + QString::number(++issued); };
    bloc = std::make_unique<PartRefundBloc>(s);
    subscription = bloc->onState([this](const PartRefundState& state) { states.push_back(state); });
  }

  // The subscription goes first because its handler writes into states through this. The bloc goes
  // next, before the registry and the back office it works with. Only one of the two pointers
  // still holds the bloc, so the other reset does nothing.
  void TearDown() override {
    subscription.cancel();
    bloc.reset();
    sharedBloc.reset();
    ServiceRegistry::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    OrdersBackOfficeTest::TearDown();
  }

  // A sale without change, its two amounts being equal. A test that needs a void takes such a row
  // and changes its operation type and parent.
  static TOrderPriceType payment(const QString& id, const QString& orderId, double sum, const QString& type) {
    TOrderPriceType p;
    p.id = id;
    p.orderid = orderId;
    p.pricetypeid = type;
    p.sum = p.sum_client = sum;
    p.operation_type = PriceTypeOperation::sale;
    p.discount_id = QStringLiteral("0");
    p.payment_device_id = QStringLiteral("0");
    p.tip_amount = 0;
    p.dt = QDateTime(QDate(2026, 1, 15), QTime(11, 0));
    return p;
  }

  // A closed order of `lines` on the back office.
  AOrder storeOrder(const QString& id, std::vector<TOrder> lines, std::vector<TOrderPriceType> payments,
                    const QString& closed = QStringLiteral("1"), const QString& parent = QString()) {
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    // The total follows the lines, so a refund order with negative prices gets a negative total.
    double total = 0;
    for (const TOrder& l : lines) total += l.sum;
    args.dOrder.totalsum = args.dOrder.subtotal = total;
    args.dOrder.closed = closed;
    if (!parent.isEmpty()) args.dOrder.parentid = parent;
    args.tOrders = lines;
    args.tOrderPriceTypes = payments;
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    // An EXPECT, since the fatal ASSERT macros cannot be used in a function that returns a value.
    EXPECT_FALSE(stored.isFailure());
    // Put together from the arguments and not read back, so the copy does not follow later changes
    // in the back office. The test with the voided payment relies on that.
    AOrder order;
    order.dOrder = args.dOrder;
    order.tOrders = lines;
    order.tOrderPriceTypes = payments;
    return order;
  }

  // The sum is price times quantity. A refund line has a negative price and a positive quantity,
  // -4.50 x 1 = -4.50, and a parent other than "0" makes the line a modifier of that line.
  static TOrder soldLine(const QString& id, const QString& orderId, double price, double quantity,
                         const QString& parent = QStringLiteral("0")) {
    TOrder line = newLine(id, orderId);
    line.price = price;
    line.quantity = quantity;
    line.sum = line.salesum = price * quantity;
    line.parentid = parent;
    return line;
  }

  // Sends the event to whichever pointer holds the bloc and waits for completed or error; both end
  // the wait, as refusals are tested too. Only states that arrive after the call count, otherwise
  // the completed state of an earlier event would end the wait at once.
  void drive(PartRefundEvent event) {
    const size_t before = states.size();
    (sharedBloc ? sharedBloc.get() : bloc.get())->add(std::move(event));
    spinUntil([&] {
      for (size_t i = before; i < states.size(); ++i) {
        if (states[i].status == PartRefundBlocStatus::completed || states[i].status == PartRefundBlocStatus::error)
          return true;
      }
      return false;
    });
    // Gives work still queued in the event loop time to run, because tests read the last state
    // right after this.
    QTest::qWait(20);
  }

  // The result points into the order passed in and is null when no line has the id. It must not be
  // used once that order is gone or moved.
  const TOrder* lineOf(const AOrder& order, const QString& id) {
    for (const TOrder& l : order.tOrders)
      if (l.id == id) return &l;
    return nullptr;
  }

  // Includes the orders a test stores itself, since storeOrder and the bloc use the same create
  // use case. Tests therefore note the count before a refund and compare with it afterwards.
  std::vector<Json> addOrderBodies() const {
    std::vector<Json> bodies;
    for (const auto& request : server.requestsTo(QStringLiteral("/api/v1.9/addOrder"))) bodies.push_back(request.json());
    return bodies;
  }

  // The selection pairs line ids with counts. The callback reads the shown flag when it is called
  // and not when the event is made, so it reports the flag as it stands then.
  PartRefundInitRefund refundOf(PartRefundSelection selection, const AOrder& order, const QString& typeId) {
    STypesPayment type;
    type.id = typeId;
    type.name = typeId == "1" ? QStringLiteral("Cash") : QStringLiteral("Card");
    return PartRefundInitRefund{std::move(selection), order, [this] { return shown; }, type};
  }

  // PartRefundController is built on a shared pointer, so the first call moves the bloc out of the
  // unique one and later calls return the same bloc. After that the unique pointer is null, and
  // code that uses it directly must not run in the same test. The state handler is cancelled and
  // added again around the move.
  std::shared_ptr<PartRefundBloc> shared() {
    if (!sharedBloc) {
      subscription.cancel();
      sharedBloc = std::shared_ptr<PartRefundBloc>(bloc.release());
      subscription = sharedBloc->onState([this](const PartRefundState& state) { states.push_back(state); });
    }
    return sharedBloc;
  }

  std::shared_ptr<PartRefundBloc> sharedBloc;
  std::shared_ptr<FixedRights> rights = std::make_shared<FixedRights>();
  std::shared_ptr<RecordingCheckoutTerminal> terminal = std::make_shared<RecordingCheckoutTerminal>();
  std::unique_ptr<PartRefundBloc> bloc;
  Subscription subscription;
  std::vector<PartRefundState> states;
  // Whether the refund screen is still open, as the bloc sees it through the callback in
  // refundOf().
  bool shown = true;
  int issued = 0;
};

// Order 7002 is closed with "1" and gives back one of the three sold, so 3 - 1 = 2 are left. Order
// 7003 still has "-2", so its line takes nothing off and the quantity stays 1.
TEST_F(PartRefundBlocTest, EarlierFinishedRefundsAreNettedAgainstTheSoldLines) {
  const AOrder sold = storeOrder("7001", {soldLine("70011", "7001", 4.50, 3), soldLine("70012", "7001", 2.00, 1)},
                                 {payment("70013", "7001", 15.50, "2")});
  TOrder back = soldLine("70021", "7002", -4.50, 1);
  // Names the sold line that this line gives back; the parent order alone does not say which one
  // it is.
  back.refuse_id = "70011";
  storeOrder("7002", {back}, {}, "1", "7001");
  TOrder open = soldLine("70031", "7003", -2.00, 1);
  open.refuse_id = "70012";
  storeOrder("7003", {open}, {}, "-2", "7001");  // never finished: still sold
  drive(PartRefundLoad{sold});
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  EXPECT_EQ(states.front().message, "Getting orders...");
  // Refers into the last collected state, so it holds only until another state is added to the
  // vector.
  const AOrder& netted = *states.back().updatedOrder;
  ASSERT_NE(lineOf(netted, "70011"), nullptr);
  EXPECT_DOUBLE_EQ(lineOf(netted, "70011")->quantity, 2);
  EXPECT_DOUBLE_EQ(lineOf(netted, "70012")->quantity, 1);
  EXPECT_EQ(states.back().payments.size(), 2u);
}

// The load ends in an error state, and neither the list nor the search endpoint has received a
// request.
TEST_F(PartRefundBlocTest, AnOrderIdThatIsNotDigitsNeverReachesTheQuery) {
  AOrder sold;
  sold.dOrder = newHeader("1 OR 1=1");
  drive(PartRefundLoad{sold});
  EXPECT_EQ(states.back().status, PartRefundBlocStatus::error);
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/getOrders")).isEmpty());
  EXPECT_TRUE(server.requestsTo(QStringLiteral("/api/v1.9/searchOrders")).isEmpty());
}

// Two at 4.50 make 9.00. The cash payment of 3.50 is of the wrong type and too small, so the
// refund goes against card payment 71013 of 10.00.
TEST_F(PartRefundBlocTest, TwoOfALineArePostedAsARefundOrderThenRefundedOnTheCoveringPayment) {
  const AOrder sold = storeOrder("7101", {soldLine("71011", "7101", 4.50, 3)},
                                 {payment("71012", "7101", 3.50, "1"), payment("71013", "7101", 10.00, "2")});
  drive(PartRefundLoad{sold});
  const size_t posted = addOrderBodies().size();
  drive(refundOf({{"71011", 2}}, sold, "2"));
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  const std::vector<Json> bodies = addOrderBodies();
  ASSERT_EQ(bodies.size(), posted + 1);
  const Json& body = bodies.back();
  EXPECT_EQ(body["d_order"]["closed"], "-2");
  EXPECT_EQ(body["d_order"]["parentid"], "7101");
  ASSERT_EQ(body["t_order"].size(), 1u);
  const Json& line = body["t_order"][0];
  EXPECT_EQ(json::qs(line["refuse_id"].get<std::string>()), "71011");
  EXPECT_DOUBLE_EQ(number(line["quantity"]), 2);
  // The minus sits in the price and the quantity stays positive, 2 x -4.50 = -9.00, while the
  // terminal is asked for a positive 9.00.
  EXPECT_DOUBLE_EQ(number(line["price"]), -4.50);
  ASSERT_EQ(terminal->requests.size(), 1u);
  const TerminalPaymentInfo& r = terminal->requests[0];
  EXPECT_EQ(r.kind(), TerminalPaymentInfo::Kind::partRefund);
  EXPECT_DOUBLE_EQ(r.amount, 9.00);
  EXPECT_EQ(r.paymentId.value_or(""), "71013");  // the card payment, not the larger-first guess
  EXPECT_FALSE(r.isCash);
  EXPECT_TRUE(r.isFullyPaid);
  EXPECT_EQ(r.navigateTo, NavigateTo::orderList);
  // The terminal gets the refund order, known by its parent, and not the sold order. It still
  // carries two payment rows, as many as the sold order has.
  EXPECT_EQ(r.aOrderReference.dOrder.parentid, "7101");
  EXPECT_EQ(r.aOrderReference.tOrderPriceTypes.size(), 2u);
}

// The refund is 2 x 5.00 + 2 x 1.00 = 12.00. Modifier 72012 is chosen itself and also belongs to
// 72011; counted both ways it would make three lines and 14.00.
TEST_F(PartRefundBlocTest, ModifiersAreRefundedOnceAndCountsOfZeroMakeNoLines) {
  const AOrder sold = storeOrder("7201",
                                 {soldLine("72011", "7201", 5.00, 2), soldLine("72012", "7201", 1.00, 2, "72011"),
                                  soldLine("72013", "7201", 3.00, 1)},
                                 {payment("72014", "7201", 15.00, "1")});
  drive(PartRefundLoad{sold});
  // Select All puts the modifier row into the selection beside its line.
  drive(refundOf({{"72011", 2}, {"72012", 2}, {"72013", 0}}, sold, "1"));
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  const Json body = addOrderBodies().back();
  ASSERT_EQ(body["t_order"].size(), 2u);
  int modifiers = 0;
  for (const Json& line : body["t_order"]) {
    EXPECT_NE(json::qs(line["refuse_id"].get<std::string>()), "72013");
    if (json::qs(line["refuse_id"].get<std::string>()) == "72012") ++modifiers;
  }
  EXPECT_EQ(modifiers, 1);
  ASSERT_EQ(terminal->requests.size(), 1u);
  EXPECT_DOUBLE_EQ(terminal->requests[0].amount, 12.00);
  EXPECT_TRUE(terminal->requests[0].isCash);
}

// The list hands the screen its own entry's order, whose lines carry their
// modifiers, through the route's order object.
TEST_F(PartRefundBlocTest, ALineChosenFromTheOrderListIsRefundedWithItsModifier) {
  storeOrder("7301", {soldLine("73011", "7301", 12.94, 1), soldLine("73012", "7301", 1.55, 1, "73011")},
             {payment("73013", "7301", 14.49, "2")});
  const RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(QStringLiteral("7301")));
  ASSERT_FALSE(read.failed());
  ASSERT_TRUE(read.order.has_value());
  // All four lookups find nothing, so the list entry is built without client, employee, table or
  // payment type details.
  OrderListEntries::Lookups none;
  none.clientName = [](QString) -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; };
  none.employee = [](QString) -> QCoro::Task<std::optional<SEmployee>> { co_return std::nullopt; };
  none.table = [](QString) -> QCoro::Task<std::optional<SObject>> { co_return std::nullopt; };
  none.paymentType = [](QString) -> QCoro::Task<std::optional<STypesPayment>> { co_return std::nullopt; };
  const SOrderList entry = run(OrderListEntries::fromAOrder({}, *read.order, none, {}));
  // Writes the order to JSON and reads it back, so a modifier's parentid lost on the way would
  // show up in the checks below.
  const std::optional<AOrder> routed = CheckoutOrderJson::read(CheckoutOrderJson::write(entry.aOrder));
  ASSERT_TRUE(routed.has_value());

  drive(PartRefundLoad{*routed});
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  // Points into the last state, so it is checked before the next drive() adds states.
  const TOrder* modifier = lineOf(*states.back().updatedOrder, "73012");
  ASSERT_NE(modifier, nullptr);
  EXPECT_EQ(modifier->parentid, "73011");
  // Only the main line is chosen. Its modifier joins through parentid, which makes 12.94 + 1.55 =
  // 14.49.
  drive(refundOf({{"73011", 1}}, *routed, "2"));
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  const Json body = addOrderBodies().back();
  ASSERT_EQ(body["t_order"].size(), 2u);
  double refunded = 0;
  QStringList refused;
  for (const Json& line : body["t_order"]) {
    refused << json::qs(line["refuse_id"].get<std::string>());
    refunded += number(line["price"]) * number(line["quantity"]);
  }
  // Sorted so that the check does not depend on the order of the lines in the body.
  refused.sort();
  EXPECT_EQ(refused, (QStringList{"73011", "73012"}));
  // The products are summed in floating point, so the total is compared with a small tolerance.
  EXPECT_NEAR(refunded, -14.49, 1e-9);
  ASSERT_EQ(terminal->requests.size(), 1u);
  EXPECT_DOUBLE_EQ(terminal->requests[0].amount, 14.49);
  EXPECT_EQ(terminal->requests[0].paymentId.value_or(""), "73013");
}

// The list's copy of an order can be older than what is stored: a card
// payment voided since (and the order paid again in cash) has nothing left
// to give back, and the dialog names only what is left.
TEST_F(PartRefundBlocTest, APaymentVoidedSinceTheListWasReadIsNotRefundedAgain) {
  const AOrder listed = storeOrder("7701", {soldLine("77011", "7701", 12.94, 1), soldLine("77012", "7701", 1.55, 1)},
                                   {payment("77013", "7701", 14.49, "2")});
  // The void names the card payment as its parent and takes its whole sum back, 14.49 - 14.49 = 0,
  // so only the cash row added with it has money left. The listed copy still shows the card
  // payment as it was.
  TOrderPriceType voided = payment("77014", "7701", -14.49, "2");
  voided.parentid = QStringLiteral("77013");
  voided.operation_type = PriceTypeOperation::voidOperation;
  UpdateOrderArgs later;
  later.dOrder = listed.dOrder;
  later.tOrderPriceTypes = {voided, payment("77015", "7701", 14.49, "1")};
  ASSERT_TRUE(run(sl<UpdateRemoteOrder>()->handle(later)));

  auto controller = std::make_unique<PartRefundController>(shared(), listed);
  controller->load();
  spinUntil([&] { return controller->status() == PartRefundController::Completed; });
  controller->plus("77012");
  controller->refundTapped();
  EXPECT_EQ(controller->chosenType(), "Cash");
  // The title gives what is left on the payment type, the full 14.49, and not the 1.55 of the
  // chosen line.
  EXPECT_TRUE(controller->dialogTitle().endsWith("\nCash: " + DecimalExtension::correctWithMark(14.49)))
      << controller->dialogTitle().toStdString();

  const size_t posted = addOrderBodies().size();
  // The order passed in still lists the card payment, yet the refund is refused before a refund
  // order is posted or the terminal is asked.
  drive(refundOf({{"77012", 1}}, listed, "2"));
  EXPECT_EQ(states.back().status, PartRefundBlocStatus::error);
  EXPECT_EQ(addOrderBodies().size(), posted);
  EXPECT_TRUE(terminal->requests.empty());
  drive(PartRefundLoad{listed});
  drive(refundOf({{"77012", 1}}, listed, "1"));
  ASSERT_EQ(states.back().status, PartRefundBlocStatus::completed) << states.back().error.toStdString();
  ASSERT_EQ(terminal->requests.size(), 1u);
  EXPECT_EQ(terminal->requests[0].paymentId.value_or(""), "77015");
  EXPECT_DOUBLE_EQ(terminal->requests[0].amount, 1.55);
}

// The refund question names the order in the operator's language, as the
// rest of its text.
TEST_F(PartRefundBlocTest, TheRefundQuestionNamesTheOrderInTheLanguageInForce) {
  AOrder sold = storeOrder("7901", {soldLine("79011", "7901", 12.94, 1)}, {payment("79013", "7901", 12.94, "2")});
  // The title shows this number and not the id 7901.
  sold.dOrder.idout = QStringLiteral("3606");
  struct Case {
    const char* language;
    const char* named;
  };
  const Case cases[] = {{"en", "Order #3606 "},   {"es", "Pedido n.º 3606 "}, {"kk", "Тапсырыс №3606 "},
                        {"ru", "Заказ №3606 "}, {"uz", "Buyurtma №3606 "}, {"zh", "订单号 3606 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    AppLocalizations::instance().load(QString::fromLatin1(c.language));
    auto controller = std::make_unique<PartRefundController>(shared(), sold);
    controller->load();
    // The load was started by the controller and not by drive(), so the wait is on the
    // controller's own status.
    spinUntil([&] { return controller->status() == PartRefundController::Completed; });
    controller->plus("79011");
    controller->refundTapped();
    const QString title = controller->dialogTitle();
    // The line break belongs to the expected prefix: it separates the question from the payment
    // types listed under it.
    EXPECT_TRUE(title.startsWith(QString::fromUtf8(c.named) +
                                 AppLocalizations::instance().text(u"checkoutScreensWillBePaidBy") + u'\n'))
        << title.toStdString();
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// A line goes back with its modifiers, so the page prices it with them.
TEST_F(PartRefundBlocTest, TheRefundPagePricesALineWithItsModifiers) {
  const AOrder sold = storeOrder("7801", {soldLine("78011", "7801", 12.94, 1), soldLine("78012", "7801", 1.55, 1, "78011")},
                                 {payment("78013", "7801", 14.49, "2")});
  // Declared before the window, which gets a raw pointer to it. Locals are destroyed in reverse
  // order, so the controller outlives the window.
  auto controller = std::make_unique<PartRefundController>(shared(), sold);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/PartRefundScreen.qml", controller.get());
  ASSERT_TRUE(window.loaded());
  spinUntil([&] { return controller->status() == PartRefundController::Completed; });
  QTest::qWait(20);
  EXPECT_EQ(window.text("partRefundSum78011"), DecimalExtension::correctWithMark(14.49));
  EXPECT_EQ(window.item("partRefundRow78012"), nullptr);
}

// In the first case 3 x 4.00 = 12.00 meets a card payment of 4.00. Cash and card together would
// reach 12.00, but payments of another type are not added in.
TEST_F(PartRefundBlocTest, RefusalsStoreNoRefundOrder) {
  struct Case {
    const char* name;
    PartRefundSelection selection;
    const char* type;
    bool allowed;
  };
  const Case cases[] = {
      {"no payment of the chosen type covers it", {{"73011", 3}}, "2", true},
      {"only counts of zero", {{"73011", 0}}, "1", true},
      {"without the refund right", {{"73011", 1}}, "1", false},
  };
  const AOrder sold = storeOrder("7301", {soldLine("73011", "7301", 4.00, 3)},
                                 {payment("73012", "7301", 8.00, "1"), payment("73013", "7301", 4.00, "2")});
  drive(PartRefundLoad{sold});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t posted = addOrderBodies().size();
    // Set before the event is sent, as the bloc asks for the right while it handles the refund.
    rights->allow = c.allowed;
    drive(refundOf(c.selection, sold, QString::fromLatin1(c.type)));
    EXPECT_EQ(states.back().status, PartRefundBlocStatus::error);
    EXPECT_FALSE(states.back().error.isEmpty());
    EXPECT_EQ(addOrderBodies().size(), posted);
    EXPECT_TRUE(terminal->requests.empty());
    // Loads again after the refusal, so the next case starts from a loaded order and not from the
    // error state.
    drive(PartRefundLoad{sold});
  }
  EXPECT_TRUE(rights->asked.contains("pos.order.refund_payment"));
}

// Covers two ways for a refund to fall through: the terminal is done without finishing it, or the
// screen is gone by the time the order is stored. In both cases the stored refund order ends up
// marked deleted.
TEST_F(PartRefundBlocTest, ARefundOrderWhoseRefundDidNotHappenIsWithdrawn) {
  const AOrder sold = storeOrder("7401", {soldLine("74011", "7401", 4.00, 2)}, {payment("74012", "7401", 8.00, "1")});
  drive(PartRefundLoad{sold});
  drive(refundOf({{"74011", 1}}, sold, "1"));
  ASSERT_TRUE(states.back().pendingRefundId);
  const QString refundId = *states.back().pendingRefundId;
  bloc->add(PartRefundTerminalDone{});  // the terminal screen closed without refunding
  // The wait is on the stored row itself, because the withdrawal is what the test is about and it
  // happens after the event has been added.
  spinUntil([&] { return account->rows("d_order", "id = '" + refundId + "' AND mark_deleted = '1'").size() == 1; });
  // Withdrawing marks the row deleted and leaves its closed value at "-2".
  EXPECT_EQ(account->rows("d_order", "id = '" + refundId + "'")[0]["closed"], "-2");

  // The screen left before the order was stored: nobody refunds it.
  shown = false;
  terminal->requests.clear();
  drive(refundOf({{"74011", 1}}, sold, "1"));
  EXPECT_TRUE(terminal->requests.empty());
  // Looks up by parent and expects two rows: the refund order withdrawn above and the one just
  // stored.
  spinUntil([&] { return account->rows("d_order", "parentid = '7401' AND mark_deleted = '1'").size() == 2; });
}

TEST_F(PartRefundBlocTest, AFinishedRefundIsKept) {
  const AOrder sold = storeOrder("7501", {soldLine("75011", "7501", 4.00, 2)}, {payment("75012", "7501", 8.00, "1")});
  drive(PartRefundLoad{sold});
  drive(refundOf({{"75011", 1}}, sold, "1"));
  const QString refundId = *states.back().pendingRefundId;
  RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(refundId));
  ASSERT_TRUE(read.order);
  UpdateOrderArgs finish;
  finish.dOrder = read.order->dOrder;
  // Does by hand what a finished refund leaves behind. With "1" in place of "-2" the order counts
  // as finished when the terminal reports that it is done.
  finish.dOrder->closed = QStringLiteral("1");
  ASSERT_TRUE(run(sl<UpdateRemoteOrder>()->handle(finish)));
  bloc->add(PartRefundTerminalDone{});
  // The row is expected to stay as it is, so there is no change to wait for. The fixed pause gives
  // a wrong withdrawal time to show.
  QTest::qWait(200);
  EXPECT_EQ(account->rows("d_order", "id = '" + refundId + "'")[0]["mark_deleted"], "0");
  EXPECT_FALSE(states.back().pendingRefundId);
}

// Three sold less one refunded leaves 2, so the third plus tap changes nothing and the refund is 2
// x 4.50 = 9.00. The dialog still offers 13.50 on the card, as refund order 7602 was stored
// without payment rows.
TEST_F(PartRefundBlocTest, TheRefundPageCountsWithinWhatIsLeftAndConfirmsOnTheCheckedType) {
  const AOrder sold = storeOrder("7601", {soldLine("76011", "7601", 4.50, 3)}, {payment("76012", "7601", 13.50, "2")});
  TOrder back = soldLine("76021", "7602", -4.50, 1);
  back.refuse_id = "76011";
  storeOrder("7602", {back}, {}, "1", "7601");
  auto controller = std::make_unique<PartRefundController>(shared(), sold);
  {
    // The window has its own scope so that it is gone before the controller it points to is reset
    // below.
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/PartRefundScreen.qml", controller.get());
    ASSERT_TRUE(window.loaded());
    spinUntil([&] { return controller->status() == PartRefundController::Completed; });
    QTest::qWait(20);
    ASSERT_NE(window.item("partRefundRow76011"), nullptr);
    EXPECT_TRUE(window.item("partRefundRow76011")->findChildren<QQuickItem*>().size() > 0);
    // The refund button with nothing chosen does nothing.
    ASSERT_TRUE(window.tap("partRefundAction"));
    EXPECT_FALSE(window.shows("partRefundDialog"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window.tap("partRefundPlus76011"));
    EXPECT_EQ(window.text("partRefundCount76011"), "2");  // 3 sold, 1 refunded before
    QQuickItem* beneath = window.tileBeneath(window.view().rootObject());
    ASSERT_NE(beneath, nullptr);
    ASSERT_TRUE(window.tap("partRefundAction"));
    ASSERT_TRUE(window.shows("partRefundDialog"));
    // Set to zero after the dialog has opened, so the taps made to get there do not count. A value
    // other than 0 at the end means the confirming tap also reached the page.
    beneath->setProperty("taps", 0);
    EXPECT_FALSE(beneath->isEnabled()) << "the page is covered while the dialog is up";
    EXPECT_EQ(controller->chosenType(), "Card");
    EXPECT_TRUE(window.text("partRefundDialogTitle").endsWith("\nCard: " + DecimalExtension::correctWithMark(13.5)))
        << window.text("partRefundDialogTitle").toStdString();
    ASSERT_TRUE(window.tap("partRefundConfirm"));
    spinUntil([&] { return !terminal->requests.empty(); });
    EXPECT_DOUBLE_EQ(terminal->requests[0].amount, 9.00);
    EXPECT_EQ(beneath->property("taps").toInt(), 0) << "the confirming tap went through to the page";
  }
  // Destroying the controller stands for leaving the page. The fixture's shared pointer keeps the
  // bloc alive, so its return to the initial state can be seen.
  controller.reset();
  QTest::qWait(20);
  // Leaving the page starts the next one afresh.
  spinUntil([&] { return sharedBloc->state().status == PartRefundBlocStatus::initial; });
  EXPECT_FALSE(sharedBloc->state().updatedOrder);
}

}  // namespace
