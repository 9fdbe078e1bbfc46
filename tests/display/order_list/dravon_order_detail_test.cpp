/*
 * Drives DravonOrderDetailController through opening, paying, reopening, voiding and closing an
 * order, and checks both its row models and the QML screen drawn from them. The fixture hands the
 * controller services whose lambdas write into the fixture's own lists, so a test acts on the
 * controller and then reads what reached the terminal, printer, drawer, navigator or dialog host.
 * A test first stores an order, builds route arguments for the same id, and opens the detail,
 * which starts a load in the engine. Work goes on asynchronously, so results are awaited with
 * spinUntil or QCoro::waitFor before they are checked. The fields `approved`, `terminal` and
 * `signedIn` steer later service calls and may change while the detail is open.
 */
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "core/async/next_emission.h"

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/order_list/dravon/dravon_order_detail.h"
#include "display/order_list/order_list_pin.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/navigation/payment_routes.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/kit_void_reason_dialog.h"
#include "ui_kit/kit_theme.h"

namespace {

// A host that keeps what is raised, without a window.
class DravonRecordingHost : public KitDialogHost {
 public:
  // Keeping the shared pointer keeps the dialog alive after the controller has let go of it. The
  // tests take raw pointers out of `raised`, and these hold only until the list is cleared or the
  // fixture ends.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The recorder; with `pagesStay` a page is gone only once popped, so that an
// opener waits for its page and reads the answer it closed with.
class DravonPagesNavigator : public RecordingCheckoutNavigator {
 public:
  // The base pops first, so that a waiter woken by the signal already sees the shorter stack. The
  // counter gives the object a new name each time, because Qt emits objectNameChanged only when
  // the name really changes.
  void pop() override {
    RecordingCheckoutNavigator::pop();
    popped.setObjectName(QString::number(++pops));
  }
  // Any pop wakes the loop, so the stack is checked again and the wait goes on while this page is
  // still there. With `pagesStay` off it finishes at once, and an opener carries on as if its page
  // had closed right after the push.
  QCoro::Task<> closed(QString name) override {
    while (pagesStay && stack.contains(name)) co_await nextEmission(&popped, &QObject::objectNameChanged);
  }
  bool pagesStay = false;
  int pops = 0;
  QObject popped;
};

// The detail over the real checkout engine and the simulated back office.
// The terminal is a recorder: a void it "approves" shows on the stored
// order as the payment's reversal, one it refuses leaves the order alone.
class DravonOrderDetailTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The stack looks as if the list had already pushed the detail, so a test can open the
    // controller directly without navigating to it first.
    navigator.stack = QStringList{QStringLiteral("OrderListRoute"), QStringLiteral("YorvDetailOrderRoute")};
  }

  void TearDown() override {
    // The right is a static object that outlives the fixture, so flags left on it would carry over
    // into the next test.
    ApplicationRights::posOrderVoidPayment.clearFlags();
    CheckoutTest::TearDown();
  }

  // The lambdas capture the fixture, so a controller built on them must be gone before the fixture
  // is. The tests hold theirs in a local unique_ptr.
  DravonOrderDetailServices services() {
    DravonOrderDetailServices s;
    NewOrderCheckoutBloc* engine = bloc.get();
    // The fixture's `bloc` owns the engine. The deleter that does nothing lets the controller hold
    // a shared_ptr without destroying the engine a second time.
    s.engine = [engine] { return std::shared_ptr<NewOrderCheckoutBloc>(engine, [](NewOrderCheckoutBloc*) {}); };
    s.navigator = &navigator;
    s.dialogHost = [this]() -> KitDialogHost* { return &host; };
    s.accessPin = pin;
    s.tipsInUse = [] { return false; };
    s.signedInEmployeeId = [this] { return signedIn; };
    s.formatPrice = [](double amount) { return QString::number(amount, 'f', 2); };
    s.locale = [] { return QStringLiteral("en"); };
    s.voidPayment = [this](AOrder, TOrderPriceType payment, QString note) -> QCoro::Task<> {
      // Logged as "id|note" whether or not the void is in `approved`; the refusal shows only
      // later, when readOrder returns no reversal. The id is dereferenced, so a payment sent here
      // must have one.
      terminal << *payment.id + u'|' + note;
      co_return;
    };
    // Works on a copy of the engine's order and adds a reversal for each payment that is in
    // `approved` and was also sent to the terminal. With p1 of 10 approved and "p1|wrong table"
    // logged, the answer gains a payment "vp1" with parentid p1 and sum -10. The engine's state
    // keeps no reversal, so each read builds them anew. No order, or one with another id, gives
    // nullopt.
    s.readOrder = [this](QString orderId) -> QCoro::Task<std::optional<AOrder>> {
      std::optional<AOrder> order = bloc->state().aOrderReference;
      if (!order || order->dOrder.id != orderId) co_return std::nullopt;
      for (const QString& id : approved) {
        // The bar closes the id, so that p1 is not found in an entry for p10.
        if (!terminal.join(u',').contains(id + u'|')) continue;
        TOrderPriceType reversal = paymentOf(QStringLiteral("v") + id, 0);
        reversal.parentid = id;
        for (const TOrderPriceType& p : order->tOrderPriceTypes) {
          if (p.id == id) reversal.sum = -p.sum.value_or(0);
        }
        // Added after the loop, since growing the list inside the range-for could invalidate its
        // iterators.
        order->tOrderPriceTypes.push_back(reversal);
      }
      co_return order;
    };
    s.reprint = [this](QString orderId) -> QCoro::Task<> {
      printed << orderId;
      co_return;
    };
    s.drawerOrderUpdated = [this](double total) { drawerTotals.push_back(total); };
    s.snack = [this](QString text) { snacks << text; };
    return s;
  }

  // The list entry of a stored order, as the list passes it.
  YorvDetailOrderRouteArgs argsFor(const QString& id, const QString& table, std::vector<TOrder> shown,
                                   const QString& employee = QStringLiteral("Mei Chen")) {
    YorvDetailOrderRouteArgs args;
    SOrderList entry;
    entry.aOrder.dOrder = newHeader(id);
    entry.aOrder.dOrder.idout = QStringLiteral("77");
    // Differs from the default `signedIn` of "1", so the order belongs to a colleague unless a
    // test signs in employee "2".
    entry.aOrder.dOrder.employeeid = QStringLiteral("2");
    entry.tableName = table;
    entry.tOrdersToDisplay = std::move(shown);
    entry.employee.fio = employee;
    args.orderList = entry;
    args.dateTime = QStringLiteral("03/02/2026 \u2022 09:05 AM ");
    return args;
  }

  // Needs the order stored under the same id beforehand. The count is taken before start(), so
  // that a load which finishes quickly is still seen as new; the detail is returned only once the
  // count has risen.
  std::unique_ptr<DravonOrderDetailController> open(YorvDetailOrderRouteArgs args) {
    auto detail = std::make_unique<DravonOrderDetailController>(services(), std::move(args));
    const size_t before = loadedCount();
    detail->start();
    spinUntil([&] { return loadedCount() > before; });
    return detail;
  }

  // Gives one string per row, in row order. A row for which `f` returns an empty string still
  // takes a place in the list, so a caller that wants only some rows has to filter.
  template <typename Row, typename F>
  static QStringList texts(const RecordListModel<Row>& model, F f) {
    QStringList out;
    for (const Row& row : model.records()) out << f(row);
    return out;
  }

  DravonPagesNavigator navigator;
  DravonRecordingHost host;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  QStringList terminal;
  // Ids of the payments whose void succeeds. It has to be filled before the void runs, and an id
  // has no effect until `terminal` also holds an entry for it.
  QStringList approved;
  QStringList printed;
  QStringList snacks;
  std::vector<double> drawerTotals;
  // Read through a lambda at the time of the call, so a change made after the detail is open
  // counts for the next action.
  QString signedIn = QStringLiteral("1");
};

// A line's modifiers stand under it with their own prices, so that the rows
// add up to the subtotal; the payment rows' times and dates follow the
// venue's forms, whichever are set.
TEST_F(DravonOrderDetailTest, LinesShowTheirModifiersAndPaymentTimesFollowTheVenueForms) {
  TOrder burger = lineOf("1", "8102", 12.5, 1, "center");
  burger.name = QStringLiteral("Burger");
  // Two at 1.35 make the 2.70 expected on the modifier's row, so the row shows the amount for the
  // quantity and not the unit price.
  TOrder cheese = lineOf("11", "8102", 1.35, 2, "center", "1");
  cheese.name = QStringLiteral("Cheese");
  burger.modifiers = {cheese};
  TOrder soup = lineOf("2", "8102", 4.2, 1, "center");
  soup.name = QStringLiteral("Soup");
  // Equals the rows: 12.50 + 2.70 + 4.20 = 19.40.
  TOrderPriceType cash = paymentOf("p1", 19.4);
  cash.dt = QDateTime(QDate(2026, 12, 18), QTime(17, 38));
  storeOrder("8102", {burger, soup}, {cash});
  // With empty patterns the US date and the 12-hour clock are expected. The 18th cannot be
  // mistaken for a month, and 17:38 reads differently on the two clocks, so a swapped or ignored
  // pattern shows.
  const struct {
    QString date, time;
    QString shownDate, shownTime;
  } forms[] = {
      {QString(), QString(), "12/18/2026", "05:38 PM"},
      {"dd.MM.yyyy", "HH:mm", "18.12.2026", "17:38"},
  };
  for (const auto& form : forms) {
    SCOPED_TRACE(form.date.toStdString());
    DravonOrderDetailServices s = services();
    // Capturing `form` by reference is sound because it refers to an element of `forms`, which
    // outlives the detail made in this pass.
    s.datePattern = [&form] { return form.date; };
    s.timePattern = [&form] { return form.time; };
    // Built by hand because open() takes the plain services(), without the two patterns. The load
    // is awaited in the same way as there.
    auto detail =
        std::make_unique<DravonOrderDetailController>(s, argsFor("8102", QString(), {burger, soup}));
    const size_t before = loadedCount();
    detail->start();
    spinUntil([&] { return loadedCount() > before; });
    EXPECT_EQ(texts(detail->lineRows(),
                    [](const DravonDetailLineRow& r) {
                      return (r.modifier ? "+" : "") + r.text + u' ' + r.amount;
                    }),
              (QStringList{"Burger 12.50", "+Cheese 2.70", "Soup 4.20"}));
    const QStringList shown = texts(detail->paymentRows(true),
                                    [](const DravonPaymentRowItem& r) { return r.date + u' ' + r.time; });
    EXPECT_EQ(shown, QStringList{form.shownDate + u' ' + form.shownTime});
  }
}

TEST_F(DravonOrderDetailTest, TheDetailShowsTheOrdersEmployeeItsGuestsSignedTotalsAndPaymentsByOrientation) {
  std::vector<TOrder> lines{lineOf("1", "8101", 5, 1, "center"), lineOf("2", "8101", 4, 1, "2"),
                            lineOf("3", "8101", 3, 1, "10"), lineOf("4", "8101", 2, 1, "1"),
                            lineOf("5", "8101", 1, 1, "2"), lineOf("6", "8101", 1, 1, "2")};
  // The reversal is a payment of its own, with a negative sum and the id of the payment it undoes
  // in parentid. Here p1 is fully undone and p3 pays 10 of the 16, so the order remains open with
  // money due.
  TOrderPriceType refund = paymentOf("p2", -16);
  refund.parentid = QStringLiteral("p1");
  storeOrder("8101", lines, {paymentOf("p1", 16), refund, paymentOf("p3", 10)});
  auto detail = open(argsFor("8101", "T1", lines));

  EXPECT_EQ(detail->employee(), QStringLiteral("Mei Chen"));
  EXPECT_EQ(detail->orderNumber(), QStringLiteral("# 77 T1"));
  EXPECT_EQ(detail->orderType(), QStringLiteral("Table Service"));
  EXPECT_EQ(detail->itemsTitle(), QStringLiteral("Order (item: 6)"));
  // Rows that are not headers become empty strings, and the filter on the bar drops them.
  EXPECT_EQ(texts(detail->lineRows(), [](const DravonDetailLineRow& r) { return r.header ? r.text + u'|' + r.detail : QString(); })
                .filter(QStringLiteral("|")),
            (QStringList{"Whole Table|1 item", "Guest: 1|1 item", "Guest: 2|3 items", "Guest: 10|1 item"}));
  // The landscape list, asked for with false, leaves out p1 because p2 has reversed it. The
  // portrait list below keeps both.
  EXPECT_EQ(texts(detail->paymentRows(false),
                  [](const DravonPaymentRowItem& r) { return r.amount + u' ' + r.mark; }),
            (QStringList{"-16.00 REFUNDED", "10.00 PAYMENT"}));
  EXPECT_EQ(texts(detail->paymentRows(true), [](const DravonPaymentRowItem& r) { return r.amount; }),
            (QStringList{"16.00", "-16.00", "10.00"}));
  EXPECT_EQ(texts(detail->refundList(), [](const DravonPaymentRowItem& r) { return r.mark + (r.red ? "!" : ""); }),
            (QStringList{"PAYMENT", "REFUNDED!", "PAYMENT"}));
  EXPECT_FALSE(detail->noTransactions());
  // The totals end with what is still due.
  const QStringList totals = texts(detail->totalRows(), [](const DravonTotalRowItem& r) { return r.label; });
  EXPECT_EQ(totals.first(), QStringLiteral("Subtotal"));
  EXPECT_TRUE(totals.contains(QStringLiteral("Total")));
  EXPECT_TRUE(totals.contains(QStringLiteral("Amount Left")));
  EXPECT_EQ(detail->listType(), OrderListType::open);
  EXPECT_EQ(texts(detail->actionRows(), [](const DravonActionRow& r) { return r.label; }),
            (QStringList{"Add Payment", "Re-Open", "Reissue Receipt", "Cancel order"}));

  for (QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonOrderDetailScreen.qml", detail.get(), size);
    ASSERT_TRUE(window.loaded());
    // The same controller feeds both windows; only the shape of the window decides between the
    // column and the bar.
    const bool portrait = size.height() > size.width();
    EXPECT_EQ(window.shows(QStringLiteral("dravonActionColumn")), !portrait);
    EXPECT_EQ(window.shows(QStringLiteral("dravonActionBar")), portrait);
    EXPECT_EQ(window.shows(QStringLiteral("dravonPortraitPayments")), portrait);
    EXPECT_FALSE(window.shows(QStringLiteral("dravonFactNote")));
  }
}

// A payment type that is not in the list is left unnamed, never called
// "Cash"; each row is drawn as a past payment, the void's mark in red.
TEST_F(DravonOrderDetailTest, PaymentRowsNameOnlyKnownTypesAndDrawTheVoidInRed) {
  std::vector<TOrder> lines{lineOf("1", "8103", 12, 1, "center")};
  TOrderPriceType card = paymentOf("p1", 12, QStringLiteral("2"));
  // This reversal carries a note and is expected as VOIDED, whereas the one without a note in the
  // test before is marked REFUNDED.
  TOrderPriceType voided = paymentOf("p2", -12, QStringLiteral("2"));
  voided.parentid = QStringLiteral("p1");
  voided.note = QStringLiteral("Wrong card");
  storeOrder("8103", lines, {card, voided, paymentOf("p3", 12, QStringLiteral("gone"))});
  auto detail = open(argsFor("8103", "T3", lines));
  EXPECT_EQ(texts(detail->paymentRows(true), [](const DravonPaymentRowItem& r) { return r.typeName + u'|' + r.mark; }),
            (QStringList{"Card|PAYMENT", "Card|VOIDED", "|PAYMENT"}));
  for (bool light : {true, false}) {
    // The theme is a shared singleton, so the expected colour is read from it after the switch,
    // and the light theme is put back at the end for the tests that follow.
    KitTheme::instance().setLight(light);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonOrderDetailScreen.qml", detail.get(),
                        QSize(1400, 800));
    ASSERT_TRUE(window.loaded());
    QQuickItem* landscape = window.item(QStringLiteral("dravonLandscapePayments"));
    ASSERT_TRUE(landscape);
    // Row 0 is the void, since the landscape list drops the payment p1 that it reverses.
    QQuickItem* shown = ScreenWindow::child(landscape, QStringLiteral("dravonPayment0"));
    ASSERT_TRUE(shown);
    QQuickItem* mark = ScreenWindow::child(shown, QStringLiteral("yorvPastPaymentMark"));
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->property("text").toString(), QStringLiteral("VOIDED"));
    EXPECT_EQ(mark->property("color").value<QColor>(), KitTheme::instance().screenColors().danger);
  }
  KitTheme::instance().setLight(true);
}

TEST_F(DravonOrderDetailTest, AnOrderWithoutATableListsItsLinesFlatAndWithoutPaymentsSaysSo) {
  // The lines have different places, guest 2 and the centre, which would give two headers on a
  // table. The empty table name alone keeps the list flat.
  std::vector<TOrder> lines{lineOf("1", "8102", 5, 1, "2"), lineOf("2", "8102", 4, 1, "center")};
  storeOrder("8102", lines);
  auto detail = open(argsFor("8102", QString(), lines));
  EXPECT_EQ(texts(detail->lineRows(), [](const DravonDetailLineRow& r) { return r.header ? QStringLiteral("H") : r.text; }),
            (QStringList{"Soup", "Soup"}));
  EXPECT_TRUE(detail->noTransactions());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/OrderList/dravon/DravonOrderDetailScreen.qml", detail.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows(QStringLiteral("landscapeNoTransactions")));
}

TEST_F(DravonOrderDetailTest, EveryActionAsksItsRightAndAnotherEmployeesOrderAsksBeforeItIsPaid) {
  storeOrder("8103", {lineOf("1", "8103", 10)});
  auto detail = open(argsFor("8103", "T1", {}));
  // A colleague's order.
  signedIn = QStringLiteral("9");
  pin->grant = false;
  using A = DravonOrderRules::Action;
  // With the PIN refused, each action must stop at its first question. Adding a payment to a
  // colleague's order asks for the right to edit it, the others ask for their own right, and
  // cancel and void share one. The order of `asked` below follows this list.
  for (A action : {A::addPayment, A::reopen, A::exchangeRefund, A::cancelOrder, A::voidOrder}) {
    QCoro::waitFor(detail->runAction(action, false));
  }
  EXPECT_EQ(pin->asked, (QStringList{"pos.orders.allow_edit_other_employees_orders", "pos.order.reopen",
                                     "pos.order.refund_payment", "pos.order.void_payment",
                                     "pos.order.void_payment"}));
  EXPECT_TRUE(host.raised.empty());
  EXPECT_FALSE(detail->refundSelection());
  EXPECT_TRUE(drawerTotals.empty());
  EXPECT_EQ(navigator.calls, QStringList{});

  pin->grant = true;
  QCoro::waitFor(detail->runAction(A::reopen, false));
  EXPECT_EQ(navigator.calls.last(), QStringLiteral("push OrderRoute"));
  EXPECT_EQ(drawerTotals.size(), 1u);
  QCoro::waitFor(detail->runAction(A::exchangeRefund, false));
  EXPECT_TRUE(detail->refundSelection());
  QCoro::waitFor(detail->runAction(A::reissueReceipt, false));
  EXPECT_EQ(printed, QStringList{QStringLiteral("8103")});
}

TEST_F(DravonOrderDetailTest, AddPaymentLoadsTheOrderAgainWhenTheCheckoutClosesInEitherOrientation) {
  storeOrder("8108", {lineOf("1", "8108", 30)});
  auto detail = open(argsFor("8108", "T1", {}));
  signedIn = QStringLiteral("2");  // the order's own employee: no PIN
  for (const bool portrait : {false, true}) {
    navigator.calls.clear();
    // The checkout empties the shared engine as it closes.
    bloc->add(DisposeEvent{});
    // Waits until the engine is really empty, so that the order found there afterwards can only
    // come from the load that follows the checkout.
    spinUntil([&] { return !bloc->state().aOrderReference; });
    const size_t before = loadedCount();
    // `pagesStay` is off, so the checkout counts as closed as soon as it is pushed, and the reload
    // follows without a pop.
    QCoro::waitFor(detail->runAction(DravonOrderRules::Action::addPayment, portrait));
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("push OrderCheckoutRoute")}) << portrait;
    spinUntil([&] { return loadedCount() > before; });
    ASSERT_TRUE(bloc->state().aOrderReference) << portrait;
    EXPECT_EQ(bloc->state().aOrderReference->dOrder.id, QStringLiteral("8108")) << portrait;
  }
  EXPECT_TRUE(pin->asked.isEmpty());
}

TEST_F(DravonOrderDetailTest, AnEmptyNoteIsRefusedAndTheVoidVoidsEveryPaymentOnTheTerminalBeforeTheOrder) {
  struct Case {
    bool portrait;
    const char* order;
    const char* title;
  };
  // Each pass has an order of its own, because the first one ends with its order removed. The
  // dialog's title differs by orientation.
  for (const Case& c : {Case{false, "8104", "Void"}, Case{true, "8106", "Void Order"}}) {
    const QString id = QString::fromLatin1(c.order);
    storeOrder(id, {lineOf("1", id, 30)}, {paymentOf("p1", 10), paymentOf("p2", 20)});
    auto detail = open(argsFor(id, "T1", {}));
    host.raised.clear();
    // `approved` keeps p1 and p2 from the first pass, so old terminal entries would make readOrder
    // report both payments as already reversed.
    terminal.clear();
    ops->calls.clear();
    // Returns once the dialog is raised and does not wait for an answer; the void itself starts
    // from yes() further down.
    QCoro::waitFor(detail->runAction(DravonOrderRules::Action::cancelOrder, c.portrait));
    ASSERT_EQ(host.raised.size(), 1u) << c.title;
    auto* dialog = dynamic_cast<KitVoidReasonDialog*>(host.raised.front().get());
    ASSERT_NE(dialog, nullptr) << c.title;
    EXPECT_EQ(dialog->title(), QString::fromLatin1(c.title));
    {
      ScreenWindow window("qrc:/qt/qml/Velmar/UiKit/dialogs/KitVoidReasonPanel.qml", QStringLiteral("dialog"),
                          dialog, QSize(1280, 800));
      ASSERT_TRUE(window.loaded()) << c.title;
      EXPECT_EQ(window.text(QStringLiteral("alertTitle")), QString::fromLatin1(c.title));
      EXPECT_EQ(window.text(QStringLiteral("voidReasonPrompt")), QStringLiteral("Are you sure to void this order?"));
      EXPECT_TRUE(window.shows(QStringLiteral("voidReasonNote")));
      // "Yes" with an empty note or one of blanks, which would void with no
      // reason: the refusal over the open dialog, then OK.
      for (const char* blank : {"", "   "}) {
        dialog->setNote(QLatin1String(blank));
        dialog->yes();
        // Lets the QML scene catch up with the dialog before the refusal is looked for in the
        // window.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->refusal(), QStringLiteral("Note cannot be empty")) << blank;
        ASSERT_TRUE(window.raisedItem(QStringLiteral("voidReasonRefusal"))) << c.title;
        EXPECT_TRUE(dialog->isOpen());
        EXPECT_TRUE(terminal.isEmpty());
        dialog->dismissRefusal();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window.raisedItem(QStringLiteral("voidReasonRefusal"))) << c.title;
      }
    }
    // Set before yes(), because the order is read back to see whether a payment's void went
    // through.
    approved = {QStringLiteral("p1"), QStringLiteral("p2")};
    dialog->setNote(QStringLiteral("  wrong table "));
    dialog->yes();
    EXPECT_FALSE(dialog->isOpen());
    // Removing the order comes after the payment voids, so once this call is seen the terminal
    // list is complete. The blanks around the typed note have been trimmed by then.
    spinUntil([&] { return ops->calls.contains(QStringLiteral("removeDOrder")); });
    // The typed note, in portrait too, is every payment void's note and
    // the order's reason.
    EXPECT_EQ(terminal, (QStringList{"p1|wrong table", "p2|wrong table"})) << c.title;
    EXPECT_EQ(ops->voidReason, QStringLiteral("wrong table")) << c.title;
  }
}

TEST_F(DravonOrderDetailTest, CancelInTheVoidQuestionVoidsNothing) {
  storeOrder("8107", {lineOf("1", "8107", 30)}, {paymentOf("p1", 30)});
  auto detail = open(argsFor("8107", "T1", {}));
  QCoro::waitFor(detail->runAction(DravonOrderRules::Action::voidOrder, true));
  ASSERT_EQ(host.raised.size(), 1u);
  auto* dialog = dynamic_cast<KitVoidReasonDialog*>(host.raised.front().get());
  ASSERT_NE(dialog, nullptr);
  // A valid note is set on purpose: yes() then cannot be stopped by the empty-note refusal, only
  // by the dialog being closed already.
  dialog->setNote(QStringLiteral("wrong table"));
  dialog->close();
  dialog->yes();
  QCoreApplication::processEvents();
  EXPECT_TRUE(terminal.isEmpty());
  EXPECT_FALSE(ops->calls.contains(QStringLiteral("removeDOrder")));
}

TEST_F(DravonOrderDetailTest, ARefusedTerminalVoidStopsTheVoidAndLeavesTheOrderAsItWas) {
  storeOrder("8105", {lineOf("1", "8105", 30)}, {paymentOf("p1", 10), paymentOf("p2", 20)});
  auto detail = open(argsFor("8105", "T1", {}));
  // Only the second payment would be approved. p1 is tried first and gets no reversal, so p2 must
  // never reach the terminal, even though its void would succeed.
  approved = {QStringLiteral("p2")};
  // Goes straight to the void, without the dialog and the question about rights.
  QCoro::waitFor(detail->voidWithNote(QStringLiteral("wrong table")));
  EXPECT_EQ(terminal, QStringList{QStringLiteral("p1|wrong table")});
  EXPECT_EQ(snacks.size(), 1);
  const size_t before = loadedCount();
  spinUntil([&] { return loadedCount() > before || loadedCount() > 0; });
  EXPECT_FALSE(ops->calls.contains(QStringLiteral("removeDOrder")));
}

// The engine closing the order with nothing due closes the detail, which
// answers true to the list that opened it; the back arrow answers nothing.
TEST_F(DravonOrderDetailTest, TheDetailClosesWithTrueOnceTheOrderClosedWithNothingDue) {
  storeOrder("8109", {lineOf("1", "8109", 30)}, {paymentOf("p1", 30)});
  navigator.pagesStay = true;
  for (const bool settled : {false, true}) {
    // Only the list is on the stack here, because openForResult pushes the detail itself. A second
    // entry of that name would keep closed() waiting after the pop.
    navigator.stack = QStringList{QStringLiteral("OrderListRoute")};
    navigator.calls.clear();
    YorvDetailOrderRouteArgs args = argsFor("8109", "T1", {});
    // A QCoro task starts running when it is called, so the push has happened before the
    // controller opens, and the task then waits in closed() for the pop.
    QCoro::Task<std::optional<QVariant>> answer = navigator.openForResult(routeTo(args));
    auto detail = open(args);
    ASSERT_FALSE(answer.isReady());
    if (settled) {
      bloc->add(LoadEvent{QStringLiteral("8109"), true, true, false});
    } else {
      detail->back();
    }
    spinUntil([&] { return answer.isReady(); });
    ASSERT_TRUE(answer.isReady()) << settled;
    // The task can only be moved, and it is ready by now, so waitFor returns at once. The single
    // pop checked next shows that the detail closed itself just once.
    EXPECT_EQ(QCoro::waitFor(std::move(answer)), settled ? std::optional<QVariant>(true) : std::nullopt);
    EXPECT_EQ(navigator.calls, (QStringList{"push YorvDetailOrderRoute", "pop"})) << settled;
  }
}

}  // namespace
