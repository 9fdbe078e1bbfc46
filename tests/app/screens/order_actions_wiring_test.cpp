#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "app/gui/shell_dialog_host.h"
#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/router/velmar_layout.h"
#include "app/screens/screen_registration.h"
#include "app/screens/shell_links.h"
#include "app/screens/shell_screen_ports.h"
#include "app/state/bloc_utils.h"
#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/employee_utils.h"
#include "data/db/shared_db.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"
#include "data/sources/remote/session_reset.h"
#include "display/checkout/order_checkout_screen_controller.h"
#include "display/checkout/velmar/velmar_checkout_actions.h"
#include "display/checkout/velmar/velmar_checkout_controller.h"
#include "display/order/order_actions_dialogs.h"
#include "display/order/order_actions_menu.h"
#include "display/order/order_clients_dialogs.h"
#include "display/order/order_custom_item_dialogs.h"
#include "display/order/order_line_dialogs.h"
#include "display/order/order_log_report.h"
#include "display/order_list/dravon/dravon_order_detail.h"
#include "display/order_list/order_functions.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "domain/navigation/table_pick_result.h"
#include "domain/order/transfer_order_bloc.h"
#include "domain/payment/checkout_terminal.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/sync/sync_table.h"
#include "support/back_office_orders.h"
#include "support/registered_terminal.h"
#include "support/wait_bound.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"
#include "ui_kit/dialogs/new_quenda_dialog.h"
#include "ui_kit/dialogs/quenda_amount_dialog.h"
#include "ui_kit/dialogs/quenda_reason_dialog.h"

namespace {

// The order list's services as the shell fills them, over ports that are a
// child of `router`.
OrderListScreensServices shellOrderListServices(AppRouter& router, std::shared_ptr<CheckoutTerminal> terminal) {
  auto* ports = new ShellScreenPorts(ServiceRegistry::instance(), router);
  return orderListScreensServices(*ports, std::move(terminal),
                                  orderListShellLinks(ServiceRegistry::instance(), router, *ports));
}

// Keeps the requests handed to the terminal payment flow.
class WiringTerminal : public CheckoutTerminal {
 public:
  void handle(const TerminalPaymentInfo& request, bool) override { handed.push_back(request); }
  std::vector<TerminalPaymentInfo> handed;
};

// The actions menus of the checkout and of the order page as the terminal
// wires them: the shell's own services over the demo terminal signed in to
// the simulated back office, the dialogs raised on the root view's dialog
// host. Every right is held, so no access PIN is asked.
class OrderActionsWiringTest : public RegisteredTerminal {
 protected:
  void SetUp() override {
    RegisteredTerminal::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    EmployeeUtils::instance().setEmployee(QStringLiteral("1"));
    for (ApplicationRightModel* right : ApplicationRights::values()) right->view = right->edit = true;
    prepareReferenceData();
    SyncTable pull(sl<DBRepository>(), sl<SyncRepository>());
    for (const char* table : {"s_items", "s_nds_type", "t_tax", "s_automated_point", "s_objects", "s_location",
                              "s_discount", "t_discount_ap", "s_types_of_payment", "s_employee", "s_clients",
                              "c_base_config", "z_rights", "z_rights_category", "s_role", "t_employee_role", "t_employee_workplace"}) {
      run(pull.handle(QLatin1String(table)));
    }
    // Anna Berg and Mei Chen are at work.
    for (const char* employee : {"1", "3"}) {
      account->putRows(QStringLiteral("d_urv_transactions"),
                       Json::array({Json{{"id", std::string("urv") + employee},
                                         {"id_employee", employee},
                                         {"state", "1"},
                                         {"event", "0"},
                                         {"dt", "2026-01-15 08:00:00"},
                                         {"mark_deleted", "0"}}}));
    }
    router = std::make_unique<AppRouter>([] { return layoutForWidth(1280); });
    registerScreens(*router, ServiceRegistry::instance());
  }
  void TearDown() override {
    page.reset();
    router.reset();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    CreateRemoteOrder::resetForTests();
    ApplicationRights::resetRights();
    EmployeeUtils::instance().reset();
    RegisteredTerminal::TearDown();
  }

  // Changes the back office's reference rows before the terminal reads them.
  virtual void prepareReferenceData() {}

  // An order of the waiter Anna Berg at table 101 with one line of 30 and
  // the payments given.
  void storeOrder(const QString& id, std::vector<TOrderPriceType> payments = {}) {
    AddOrderArgs args;
    args.dOrder = DOrder::empty();
    args.dOrder.id = id;
    args.dOrder.idautomated_point = QStringLiteral("1");
    args.dOrder.wpid = QStringLiteral("1");
    args.dOrder.employeeid = QStringLiteral("1");
    args.dOrder.changeid = QStringLiteral("1");
    args.dOrder.objectid = QStringLiteral("101");
    args.dOrder.order_type = DOrderType::tableService;
    args.dOrder.guestcount = 1;
    args.dOrder.totalsum = args.dOrder.subtotal = 30;
    TOrder line;
    line.id = id + QLatin1Char('1');
    line.orderid = id;
    line.name = QStringLiteral("Ribeye steak");
    line.itemid = QStringLiteral("11");
    line.price = line.sum = line.salesum = 30;
    line.quantity = 1;
    line.label = QStringLiteral("1");
    line.parentid = QStringLiteral("0");
    args.tOrders = {line};
    for (TOrderPriceType& payment : payments) payment.orderid = id;
    args.tOrderPriceTypes = std::move(payments);
    const Outcome<AOrder> stored = run(sl<CreateRemoteOrder>()->handle(args));
    ASSERT_FALSE(stored.isFailure()) << stored.failure->toStdString();
  }

  QString storedHeader(const QString& id, const char* field) const {
    const Json rows = account->rows(QStringLiteral("d_order"), QStringLiteral("id = '") + id + "'");
    return rows.empty() ? QString() : json::text(rows[0], field);
  }

  // The open dialog on top of the root view's host, as `Dialog`.
  template <typename Dialog>
  Dialog* waitFor(std::source_location where = std::source_location::current()) {
    Dialog* found = nullptr;
    waitUntilHolds(
        [&] {
          found = qobject_cast<Dialog*>(host.shown());
          return found && found->isOpen();
        },
        where);
    return found;
  }

  QStringList captions(const VelmarCheckoutController& checkout) const {
    QStringList out;
    for (const VelmarActionRow& row : checkout.actionRows()) out << row.caption + (row.enabled ? "" : " [off]");
    return out;
  }

  // Opens the checkout of the stored order `id` and waits for its menu.
  VelmarCheckoutController* openCheckout(const QString& id) {
    OrderCheckoutRouteArgs args;
    args.orderId = id;
    args.navigateTo = NavigateTo::tables;
    args.dOrderType = DOrderType::tableService;
    if (!run(router->navigator().open(PageRouteInfo(routeTo(args))))) return nullptr;
    page = router->currentController();
    auto* shell = qobject_cast<OrderCheckoutScreenController*>(page.get());
    VelmarCheckoutController* checkout = shell ? shell->velmar() : nullptr;
    if (!checkout ||
        !QTest::qWaitFor([&] { return checkout->hasOrder() && !checkout->actionRows().empty(); }, 10'000)) {
      return nullptr;
    }
    return checkout;
  }

  ShellDialogHost host{nullptr};
  std::unique_ptr<QObject> page;
  std::unique_ptr<AppRouter> router;
};

// The checkout's menu lists its entries from the shell's ports; Note and
// Discount open the order page's dialogs, and what they hand back changes
// the stored order; the waiter picker reassigns it.
TEST_F(OrderActionsWiringTest, TheCheckoutsMenuOpensTheOrderDialogsAndTheirAnswersChangeTheStoredOrder) {
  storeOrder(QStringLiteral("7301"));
  VelmarCheckoutController* checkout = openCheckout(QStringLiteral("7301"));
  ASSERT_NE(checkout, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return captions(*checkout).join('|').contains("Anna Berg"); }, 5'000))
      << captions(*checkout).join('|').toStdString();
  // No order page loaded an order before: no default taxes, so the
  // exemption is listed but cannot be opened.
  EXPECT_EQ(
      captions(*checkout),
      (QStringList{"Note", "Discount", "Change Table (T1)", "Change Employee (Anna Berg)", "Change Client",
                   "Change Order Type (Dine in)", "Tax exempt [off]", "Log operations"}))
      << captions(*checkout).join('|').toStdString();
  using Action = VelmarCheckoutActions::Action;

  checkout->runAction(static_cast<int>(Action::note));
  OrderLineNoteDialog* note = waitFor<OrderLineNoteDialog>();
  ASSERT_NE(note, nullptr);
  note->save(QStringLiteral("No nuts"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedHeader("7301", "note") == "No nuts"; }, 10'000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return captions(*checkout).value(0) == "Note (No nuts)"; }, 10'000))
      << captions(*checkout).join('|').toStdString();

  // A custom percent asks its reason on a dialog raised by the discounts
  // dialog; the checkout engine stores the discount once the reason is given.
  checkout->runAction(static_cast<int>(Action::discount));
  OrderDiscountsDialog* discounts = waitFor<OrderDiscountsDialog>();
  ASSERT_NE(discounts, nullptr);
  EXPECT_EQ(discounts->title(), "Apply discount for all items");
  ASSERT_EQ(discounts->presetRows().size(), 2u);
  EXPECT_EQ(discounts->presetRows()[0].name, "Staff meal");
  discounts->setPercent(true);
  ASSERT_EQ(discounts->formatTyped(QString(), 0, 0, QStringLiteral("10")), "10");
  discounts->apply();
  OrderLineNoteDialog* reason = waitFor<OrderLineNoteDialog>();
  ASSERT_NE(reason, nullptr);
  reason->save(QStringLiteral("Regular guest"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedHeader("7301", "discountpercent").toDouble() == 10; }, 10'000))
      << storedHeader("7301", "discountpercent").toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return captions(*checkout).value(1) == "Discount (10.0%)"; }, 10'000))
      << captions(*checkout).join('|').toStdString();
  EXPECT_FALSE(discounts->isOpen());

  // The operations log of the order lists the discount's audit row with its
  // reason, read from the server.
  checkout->runAction(static_cast<int>(Action::logOperations));
  OrderLogReportDialog* log = waitFor<OrderLogReportDialog>();
  ASSERT_NE(log, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log->loading(); }, 10'000));
  bool listed = false;
  for (const LogReportRow& row : log->rows())
    listed = listed || (row.label == "Discount order" && row.details == "Regular guest");
  EXPECT_TRUE(listed) << log->rows().size();
  log->close();

  checkout->runAction(static_cast<int>(Action::changeEmployee));
  EmployeePickerSheet* waiters = waitFor<EmployeePickerSheet>();
  ASSERT_NE(waiters, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !waiters->loading() && waiters->employeeRows().size() > 1; }, 10'000));
  int mei = -1;
  for (size_t i = 0; i < waiters->employeeRows().size(); ++i) {
    if (waiters->employeeRows()[i].name.startsWith("Mei Chen")) mei = static_cast<int>(i);
  }
  ASSERT_GE(mei, 0);
  waiters->tap(mei);
  ASSERT_TRUE(QTest::qWaitFor([&] { return waiters->employeeRows()[static_cast<size_t>(mei)].selected; }, 5'000));
  waiters->apply();
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedHeader("7301", "employeeid") == "3"; }, 10'000));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return captions(*checkout).value(3) == "Change Employee (Mei Chen)"; }, 10'000))
      << captions(*checkout).join('|').toStdString();

  // The tables page goes over the checkout, whose controller ends with it:
  // the table picked there still moves the order.
  checkout->runAction(static_cast<int>(Action::changeTable));
  ASSERT_TRUE(QTest::qWaitFor([] { return TablePickResult::waiting(); }, 5'000));
  EXPECT_EQ(router->currentName(), "TablesRoute");
  page.reset();
  SObjectWithOrderId table;
  table.id = QStringLiteral("102");
  table.name = QStringLiteral("T2");
  ASSERT_TRUE(TablePickResult::deliver(table));
  ASSERT_TRUE(QTest::qWaitFor([&] { return storedHeader("7301", "objectid") == "102"; }, 10'000))
      << storedHeader("7301", "objectid").toStdString();
}

// The venue's 18 % auto-gratuity for table service.
class OrderActionsWiringGratuityTest : public OrderActionsWiringTest {
 protected:
  void prepareReferenceData() override {
    Json gratuity = account->rows(QStringLiteral("s_nds_type"), QStringLiteral("id = '3'"))[0];
    gratuity["id"] = "9";
    gratuity["name"] = "Gratuity";
    gratuity["guid"] = "Gratuity-GUID-0000-0000-000000000000";
    gratuity["value"] = "18";
    gratuity["is_default"] = "0";
    gratuity["extra"] = R"({"ordertypes": "1,", "minimum_party_size": "1"})";
    account->putRows(QStringLiteral("s_nds_type"), Json::array({gratuity}));
  }
};

// The calculator starts from the rate and stays under the reason picker;
// the reason writes the change row the checkout engine then applies.
TEST_F(OrderActionsWiringGratuityTest, TheCheckoutsAutoGratuityEntryWritesTheChangeRowTheEngineApplies) {
  storeOrder(QStringLiteral("7303"));
  VelmarCheckoutController* checkout = openCheckout(QStringLiteral("7303"));
  ASSERT_NE(checkout, nullptr);
  ASSERT_TRUE(captions(*checkout).join('|').contains("Change Autogratuity (")) << captions(*checkout).join('|').toStdString();
  checkout->runAction(static_cast<int>(VelmarCheckoutActions::Action::autoGratuity));
  OrderCalculatorDialog* calculator = waitFor<OrderCalculatorDialog>();
  ASSERT_NE(calculator, nullptr);
  EXPECT_EQ(calculator->startText(), "18.0%");
  EXPECT_TRUE(calculator->percentSwitch());
  calculator->enter(QStringLiteral("15"), true);
  OrderReasonDialog* reason = waitFor<OrderReasonDialog>();
  ASSERT_NE(reason, nullptr);
  EXPECT_EQ(reason->title(), "AutoGratuity change cause");
  EXPECT_TRUE(calculator->isOpen());
  reason->formatTyped(QString(), 0, 0, QStringLiteral("Large party"));
  reason->add();
  const QString changes = QStringLiteral("key_name = 'change_autogratuity_tax' AND table_row_id = '7303'");
  ASSERT_TRUE(QTest::qWaitFor([&] { return account->rows(QStringLiteral("r_table_details"), changes).size() == 1; },
                              10'000));
  EXPECT_FALSE(calculator->isOpen());
  const QString row = json::text(account->rows(QStringLiteral("r_table_details"), changes)[0], "key_value");
  EXPECT_TRUE(row.contains("15") && row.contains("Large party")) << row.toStdString();
  ASSERT_TRUE(QTest::qWaitFor([&] { return captions(*checkout).join('|').contains("Change Autogratuity (15"); },
                              10'000))
      << captions(*checkout).join('|').toStdString();
}

// The order page's menu as the shell builds it: the client and custom
// dishes entries, set before the action flows joined them, open their
// dialogs.
TEST_F(OrderActionsWiringTest, TheOrderPagesClientAndCustomDishesEntriesOpenTheirDialogs) {
  auto* ports = new ShellScreenPorts(ServiceRegistry::instance(), *router);
  OrderScreenServices services = orderFeatureServices(*ports, orderShellLinks(*router, *ports, nullptr)).screen();
  OrderActionsController::Services wired = services.actions;
  wired.dialogHost = services.dialogHost;
  OrderActionsController actions(wired);
  OrderLoaded state;
  state.dOrder = DOrder::empty();
  state.dOrder.id = QStringLiteral("7302");
  state.dOrder.objectid = QStringLiteral("101");
  state.dOrder.order_type = DOrderType::tableService;
  const std::vector<OrderActionsRules::MenuEntry> entries =
      OrderActionsRules::entries(state, wired.context ? wired.context() : OrderActionsRules::MenuContext{});
  const auto entry = [&](OrderActionsRules::OrderAction action) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [action](const OrderActionsRules::MenuEntry& e) { return e.action == action; });
    return found == entries.end() ? std::optional<OrderActionsRules::MenuEntry>() : std::optional(*found);
  };

  const auto clients = entry(OrderActionsRules::OrderAction::changeClient);
  ASSERT_TRUE(clients.has_value());
  spawnGuarded([&] { return actions.run(*clients, state); }, QStringLiteral("test"), QStringLiteral("clients"));
  VelmarOrderClients* sheet = waitFor<VelmarOrderClients>();
  ASSERT_NE(sheet, nullptr);
  sheet->close();

  const auto dishes = entry(OrderActionsRules::OrderAction::customItems);
  ASSERT_TRUE(dishes.has_value());
  spawnGuarded([&] { return actions.run(*dishes, state); }, QStringLiteral("test"), QStringLiteral("dishes"));
  EXPECT_NE(waitFor<VelmarOrderCustomItemDialog>(), nullptr);
}

// The second edition's lists and checkout ask their reasons in the kit's
// Quenda picker on the root view's host: it reloads the stored reasons
// when it opens and hands the chosen one back; closed, it hands none.
TEST_F(OrderActionsWiringTest, TheSecondEditionsReasonPickerListsTheStoredReasonsAndHandsTheChoiceBack) {
  account->putRows(QStringLiteral("s_note"),
                   Json::array({Json{{"id", "71"}, {"name", "Guest left"}, {"itemid", "-1"}, {"parentid", "0"},
                                     {"mark_deleted", "0"}},
                                Json{{"id", "72"}, {"name", "Birthday"}, {"itemid", "-5"}, {"parentid", "0"},
                                     {"mark_deleted", "0"}}}));
  run(SyncTable(sl<DBRepository>(), sl<SyncRepository>()).handle(QStringLiteral("s_note")));
  const std::shared_ptr<OrderFunctionsView> views =
      shellOrderListServices(*router, nullptr).listScreen().quendaViews();
  ASSERT_TRUE(views);
  for (const bool choose : {true, false}) {
    std::optional<QString> answer = QStringLiteral("<none yet>");
    bool done = false;
    spawnGuarded(
        [&]() -> QCoro::Task<> {
          answer = co_await views->pickVoidReason();
          done = true;
        },
        QStringLiteral("test"), QStringLiteral("reason"));
    QuendaReasonDialog* picker = waitFor<QuendaReasonDialog>();
    ASSERT_NE(picker, nullptr) << choose;
    EXPECT_EQ(picker->kind(), static_cast<int>(ReasonType::voided));
    picker->loadReasons();
    const auto listed = [&] {
      QStringList names;
      for (const QVariant& note : picker->notes()) names << note.toMap().value(QStringLiteral("name")).toString();
      return names;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed().contains(QStringLiteral("Guest left")); }, 5'000))
        << listed().join(u'|').toStdString();
    if (choose) {
      picker->choose(QStringLiteral("Guest left"));
    } else {
      picker->close();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5'000)) << choose;
    EXPECT_EQ(answer, choose ? std::optional<QString>(QStringLiteral("Guest left")) : std::nullopt);
  }
}

// The Dravon detail's refund as the terminal wires it: the list of the
// loaded order's payments, then the amount entry and the question on the
// root view's host; an amount above the payment is refused, Cancel sends
// nothing, OK hands the refund to the terminal flow and the detail loads
// the order again once the flow has returned.
TEST_F(OrderActionsWiringTest, TheDravonRefundAsksTheAmountAndTheQuestionOnTheRootViewThenGoesToTheTerminal) {
  run(SharedDB::instance().write(QStringLiteral("cashid"), QStringLiteral("1")));
  run(SharedDB::instance().write(QStringLiteral("slipid"), QStringLiteral("2")));
  TOrderPriceType card;
  card.id = QStringLiteral("7311p");
  card.pricetypeid = QStringLiteral("2");
  card.sum = 30;
  card.tip_amount = 0;
  card.tip_id = QStringLiteral("0");
  card.payment_data = QStringLiteral("{\"ref\":\"R1\"}");
  storeOrder(QStringLiteral("7311"), {card});
  auto terminal = std::make_shared<WiringTerminal>();
  const OrderListScreensServices services = shellOrderListServices(*router, terminal);
  YorvDetailOrderRouteArgs args;
  SOrderList entry;
  entry.aOrder.dOrder.id = QStringLiteral("7311");
  entry.tableName = QStringLiteral("T1");
  args.orderList = entry;
  DravonOrderDetailController detail(services.detail(), args);
  detail.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return detail.refundList().rowCount() == 1 && !detail.loading(); }, 10'000));
  QCoro::waitFor(detail.runAction(DravonOrderRules::Action::exchangeRefund, false));
  ASSERT_TRUE(detail.refundSelection());

  // Enters `amount`; answers the question when one comes, with `ok`.
  auto refund = [&](double amount, std::optional<bool> ok) {
    detail.refundRow(0);
    QuendaAmountDialog* amountEntry = waitFor<QuendaAmountDialog>();
    if (!amountEntry) return QString("no amount entry");
    if (amountEntry->title() != "Enter Refund amount" || amountEntry->hint() != "$ 0.00") return amountEntry->title();
    amountEntry->enter(amount);
    if (!ok) return QString();
    auto* question = waitFor<NewQuendaDialog>();
    if (!question) return QString("no question");
    if (question->title() != "Warning" || question->text() != "You are going to refund the payment. Are you positive?" ||
        question->labels() != QStringList({"Cancel", "OK"})) {
      return QString(question->title() + u'|' + question->labels().join(u','));
    }
    question->trigger(*ok ? 1 : 0);
    return QString();
  };
  ASSERT_EQ(refund(30.01, std::nullopt), QString());
  auto* refusal = waitFor<KitAlertDialog>();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->message(), "Refund amount must be less than sum of payment amount, tips and svc");
  refusal->close();
  ASSERT_EQ(refund(12.5, false), QString());
  QCoreApplication::processEvents();
  EXPECT_TRUE(terminal->handed.empty());

  const qsizetype loadsBefore = server.requestsTo(QStringLiteral("/api/v1.9/getOrder")).size();
  ASSERT_EQ(refund(12.5, true), QString());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !terminal->handed.empty(); }, 5'000));
  ASSERT_EQ(terminal->handed.size(), 1u);
  const TerminalPaymentInfo& sent = terminal->handed.front();
  EXPECT_TRUE(sent.isRefund);
  EXPECT_FALSE(sent.isVoid);
  EXPECT_FALSE(sent.isCash);
  EXPECT_DOUBLE_EQ(sent.amount, 12.5);
  EXPECT_EQ(sent.paymentId, std::optional<QString>("7311p"));
  EXPECT_EQ(sent.pricetypeid, "2");
  EXPECT_EQ(sent.paymentData, std::optional<QString>("{\"ref\":\"R1\"}"));
  EXPECT_EQ(sent.aOrderReference.dOrder.id, "7311");
  EXPECT_EQ(sent.navigateTo, NavigateTo::orderList);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return server.requestsTo(QStringLiteral("/api/v1.9/getOrder")).size() > loadsBefore; }, 5'000));
}

// The transfer's question on the root view's host: "No" changes nothing,
// "Yes" hands the order's table to the transfer and opens the tables to
// pick the target, and the action ends when the tables page is left. The
// waiter picker of "Assign" opens on the same host.
TEST_F(OrderActionsWiringTest, TheTransferAsksOnTheRootViewAndYesOpensTheTablesWithTheOrdersTable) {
  storeOrder(QStringLiteral("7312"));
  const OrderListScreensServices services = shellOrderListServices(*router, nullptr);
  const std::shared_ptr<OrderFunctions> functions = services.listScreen().functions();
  AOrder order;
  order.dOrder.id = QStringLiteral("7312");
  order.dOrder.objectid = QStringLiteral("101");
  SObjectWithOrderId table;
  table.id = QStringLiteral("101");
  table.name = QStringLiteral("T1");
  const QStringList below = router->stackNames();
  for (const bool yes : {false, true}) {
    bool done = false;
    spawnGuarded(
        [&]() -> QCoro::Task<> {
          co_await functions->transferOrder(order, table);
          done = true;
        },
        QStringLiteral("test"), QStringLiteral("transfer"));
    auto* question = waitFor<NewQuendaDialog>();
    ASSERT_NE(question, nullptr) << yes;
    EXPECT_EQ(question->title(), "Do you really want to transfer the order?");
    EXPECT_FALSE(question->hasText());
    EXPECT_EQ(question->labels(), QStringList({"No", "Yes"}));
    question->trigger(yes ? 1 : 0);
    if (!yes) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5'000));
      EXPECT_EQ(router->stackNames(), below);
      EXPECT_FALSE(BlocUtils::field<TransferOrderBloc>()->state().fromTable);
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return router->currentName() == "TablesRoute"; }, 5'000))
        << router->stackNames().join(u',').toStdString();
    const TablesRouteArgs* tables = router->current()->argsAs<TablesRouteArgs>();
    ASSERT_NE(tables, nullptr);
    EXPECT_TRUE(tables->isTransferCheck);
    const TransferOrderState& transfer = BlocUtils::field<TransferOrderBloc>()->state();
    ASSERT_TRUE(transfer.fromTable);
    EXPECT_EQ(transfer.fromTable->id, "101");
    EXPECT_TRUE(transfer.navigateToOrderList);
    EXPECT_FALSE(done);
    router->navigator().pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5'000));
    EXPECT_EQ(router->stackNames(), below);
  }

  bool assigned = false;
  spawnGuarded(
      [&]() -> QCoro::Task<> { assigned = co_await functions->changeEmployee(order); },
      QStringLiteral("test"), QStringLiteral("assign"));
  auto* picker = waitFor<EmployeePickerSheet>();
  ASSERT_NE(picker, nullptr);
  picker->close();
  EXPECT_TRUE(QTest::qWaitFor([&] { return assigned; }, 5'000));
}

}  // namespace
