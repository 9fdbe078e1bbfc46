#include <QCoreApplication>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/dravon/dravon_checkout_routes.h"
#include "display/checkout/dravon/dravon_pay_controller.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/checkout/checkout_functions.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/dialogs/dravon_amount_dialog.h"
#include "ui_kit/dialogs/kit_alert_dialog.h"

namespace {

// Keeps every dialog raised, for the test to read and answer.
class DravonPayRecordingHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  template <typename T>
  std::shared_ptr<T> last() const {
    for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
      if (auto typed = std::dynamic_pointer_cast<T>(*it); typed && typed->isOpen()) return typed;
    }
    return nullptr;
  }
  void dismissOpen() {
    for (const auto& dialog : raised) {
      if (dialog->isOpen()) dialog->dismiss();
    }
    raised.clear();
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

QString dravonMoney(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

constexpr const char* kDravonPayScreenQml = "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonPayScreen.qml";

}  // namespace

// The Yorv pay screen over the real checkout engine, the simulated back
// office and the demo venue (cash type 1, card type 2, "Gift card" 3); the
// terminal flow, dialogs, rights, routes and the order engine's tax
// exemption are recorded.
class DravonPayScreenTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::resetRights();
  }
  void TearDown() override {
    host.dismissOpen();
    QCoreApplication::processEvents();
    ApplicationRights::resetRights();
    CheckoutTest::TearDown();
  }

  // A page opened with its load asked for by the opener comes up ready,
  // unless `untilReady` is off.
  std::unique_ptr<DravonPayController> screen(DravonPayController::Args args = {}, bool untilReady = true) {
    using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    std::shared_ptr<Engine> engine(bloc.get(), [](Engine*) {});
    if (args.orderId.isEmpty()) args.orderId = QStringLiteral("9201");
    DravonPayController::Services s;
    s.terminal = &terminal;
    s.checkoutDialogs = &notices;
    s.navigator = &navigator;
    s.dialogs = [this]() -> KitDialogHost* { return &host; };
    s.allows = [this](const ApplicationRightModel& right) -> QCoro::Task<bool> {
      asked << right.rightname;
      co_return !refused.contains(right.rightname);
    };
    s.quickCashList = [](double amount) -> QCoro::Task<std::vector<double>> {
      co_return co_await CheckoutFunctions::getQuickCashListTest(*sl<GetLocalSettings>(), amount);
    };
    s.formatPrice = dravonMoney;
    s.orderLoaded = [this] { return orderState; };
    s.taxedLine = [this] { return taxed; };
    s.applyExempt = [this](QString reason) { exemptEvents << QStringLiteral("apply ") + reason; };
    s.removeExempt = [this](QString id) { exemptEvents << QStringLiteral("remove ") + id; };
    s.back = [this] { navigator.calls << QStringLiteral("shell back"); };
    auto controller = std::make_unique<DravonPayController>(engine, args, std::move(s));
    if (args.loadRequested && untilReady) {
      EXPECT_TRUE(QTest::qWaitFor([&] { return controller->status() == DravonPayController::Status::Ready; }, 3000));
    }
    return controller;
  }
  bool waitRequests(size_t count) {
    return QTest::qWaitFor([&] { return terminal.requests.size() >= count; }, 3000);
  }
  size_t loadsShown() const {
    size_t count = 0;
    for (NewOrderCheckoutListener l : listeners())
      count += l == NewOrderCheckoutListener::showLoading ? 1 : 0;
    return count;
  }
  static TOrder named(TOrder line, const QString& name) {
    line.name = name;
    return line;
  }

  RecordingCheckoutTerminal terminal;
  RecordingCheckoutDialogs notices;
  RecordingCheckoutNavigator navigator;
  DravonPayRecordingHost host;
  QStringList asked;
  QStringList refused;
  std::optional<OrderLoaded> orderState;
  bool taxed = true;
  QStringList exemptEvents;
};

// The screen asks for the order once, shows the loader until it is loaded,
// and offers the split by items only while nothing is paid.
TEST_F(DravonPayScreenTest, TheFirstBuildLoadsOnceAndTheItemsTabFollowsThePayments) {
  storeOrder("9201", {lineOf("92011", "9201", 10)});
  auto controller = screen();
  EXPECT_EQ(controller->status(), DravonPayController::Status::Loading);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return controller->status() == DravonPayController::Status::Ready; }, 3000));
  EXPECT_EQ(loadsShown(), 1u);
  EXPECT_TRUE(controller->splitByItemsOffered());
  // A later empty state asks for nothing.
  add(DisposeEvent{});
  settle();
  EXPECT_EQ(loadsShown(), 1u);

  storeOrder("9202", {lineOf("92021", "9202", 10)}, {paymentOf("92029", 4)});
  load("9202");
  auto paid = screen({QStringLiteral("9202"), NavigateTo::orderList, true});
  EXPECT_FALSE(paid->splitByItemsOffered());
  // The engine held the order already: the page reads it once more.
  EXPECT_EQ(loadsShown(), 3u);
}

// The register stores an edit that the engine, holding the order from
// before, has not seen: the page opened on that state waits for the order
// as stored and never shows or charges the amount from before the edit.
TEST_F(DravonPayScreenTest, APageOpenedOnAnOrderHeldFromBeforeAnEditOffersTheStoredAmount) {
  storeOrder("9211", {lineOf("92111", "9211", 12.48), lineOf("92112", "9211", 9.26)});
  load("9211");
  ASSERT_DOUBLE_EQ(bloc->state().totalDueSum, 21.74);
  account->removeRows(QStringLiteral("t_order"), QStringLiteral("id = '92112'"));

  auto controller = screen({QStringLiteral("9211"), NavigateTo::tables, true}, false);
  EXPECT_EQ(controller->status(), DravonPayController::Status::Loading);
  EXPECT_NE(controller->chargeText(), "Charge $21.74 on card");
  controller->payCard();
  EXPECT_TRUE(terminal.requests.empty());

  ASSERT_TRUE(
      QTest::qWaitFor([&] { return controller->status() == DravonPayController::Status::Ready; }, 3000));
  EXPECT_EQ(controller->chargeText(), "Charge $12.48 on card");
  controller->payCard();
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.48);

  // A load of another order that fails leaves the page without figures
  // to pay from.
  controller.reset();
  auto failed = screen({QStringLiteral("9299"), NavigateTo::tables, true}, false);
  settle();
  EXPECT_EQ(failed->status(), DravonPayController::Status::Loading);
  failed->payCard();
  EXPECT_EQ(terminal.requests.size(), 1u);
}

// The full amount: the card charges the balance, quick cash only picks an
// amount, "Pay cash" pays the picked one, and nothing is paid when nothing
// is due.
TEST_F(DravonPayScreenTest, TheFullAmountPaysByCardAndByAPickedQuickCashAmount) {
  storeOrder("9203", {lineOf("92031", "9203", 12.3)});
  load("9203");
  auto controller = screen({QStringLiteral("9203"), NavigateTo::orderList, true});
  EXPECT_EQ(controller->chargeText(), "Charge $12.30 on card");
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->quickCashRows().size() == 4; }, 3000));
  QStringList shown;
  for (const DravonPayCardRow& row : controller->quickCashRows()) shown << row.title;
  EXPECT_EQ(shown, (QStringList{"$12.30", "$13.00", "$15.00", "$20.00"}));
  controller->setLandscape(false);
  EXPECT_EQ(controller->quickCashRows().size(), 3u);
  controller->setLandscape(true);

  controller->payCash();
  EXPECT_FALSE(controller->payCashEnabled());
  controller->pickQuickCash(2);
  EXPECT_TRUE(controller->payCashEnabled());
  EXPECT_TRUE(terminal.requests.empty());
  controller->payCash();
  ASSERT_TRUE(waitRequests(1));
  EXPECT_TRUE(terminal.requests[0].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.3);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(0), 2.7);
  EXPECT_EQ(terminal.requests[0].navigateTo, NavigateTo::orderList);

  controller->payCard();
  ASSERT_EQ(terminal.requests.size(), 2u);
  EXPECT_FALSE(terminal.requests[1].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[1].amount, 12.3);
  EXPECT_TRUE(terminal.requests[1].isFullyPaid);

  // Paid in full: the cards show but no tap pays.
  storeOrder("9204", {lineOf("92041", "9204", 5)}, {paymentOf("92049", 5)});
  load("9204");
  auto settled = screen({QStringLiteral("9204"), NavigateTo::orderList, true});
  settled->payCard();
  settled->payOther(0);
  settled->customCash();
  QTest::qWait(50);
  EXPECT_EQ(terminal.requests.size(), 2u);
  EXPECT_TRUE(host.raised.empty());
}

// The cash received is keyed on a page of its own, opened for what is due:
// the amount it closes with is paid in cash, even when the covered pay
// screen's controller has gone meanwhile; a page left without one pays
// nothing.
TEST_F(DravonPayScreenTest, TheCashReceivedPageAnswersTheAmountPaidInCash) {
  storeOrder("9210", {lineOf("92101", "9210", 12.5)});
  load("9210");
  auto controller = screen({QStringLiteral("9210"), NavigateTo::orderList, true});
  controller->customCash();
  ASSERT_TRUE(QTest::qWaitFor([&] { return navigator.calls.contains("push YorvCustomAmountRoute"); }, 2000));
  EXPECT_DOUBLE_EQ(navigator.lastArgs<DravonCashReceivedRouteArgs>().dueAmount, 12.5);
  EXPECT_TRUE(host.raised.empty());
  QTest::qWait(20);
  EXPECT_TRUE(terminal.requests.empty());

  navigator.answers[QStringLiteral("YorvCustomAmountRoute")] = QStringLiteral("20.00");
  controller->customCash();
  controller.reset();
  ASSERT_TRUE(waitRequests(1));
  EXPECT_TRUE(terminal.requests[0].isCash);
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 12.5);
  EXPECT_DOUBLE_EQ(terminal.requests[0].changeAmount.value_or(0), 7.5);
}

// Another type settles the order only when it covers what is due, and
// pays a share rounded as card and cash do.
TEST_F(DravonPayScreenTest, AnotherTypeSettlesOnlyWhatItCoversAndPaysARoundedShare) {
  storeOrder("9205", {lineOf("92051", "9205", 10)});
  load("9205");
  auto controller = screen({QStringLiteral("9205"), NavigateTo::orderList, true});
  ASSERT_EQ(controller->otherTypeRows().size(), 1u);
  EXPECT_EQ(controller->otherTypeRows()[0].title, "Gift card");
  controller->chooseSplit(2);
  EXPECT_EQ(controller->splitCaption(), "3 Ways");
  EXPECT_EQ(controller->splitShare(), dravonMoney(10.0 / 3));
  controller->confirmSplit();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->shown().splitChecks.size() == 3; }, 3000));
  ASSERT_TRUE(controller->fixed());
  EXPECT_DOUBLE_EQ(*controller->fixedAmounts().amount, 10.0 / 3);
  controller->payOther(0);
  ASSERT_EQ(terminal.requests.size(), 1u);
  EXPECT_EQ(terminal.requests[0].pricetypeid, "3");
  EXPECT_DOUBLE_EQ(terminal.requests[0].amount, 3.33);
  EXPECT_FALSE(terminal.requests[0].isFullyPaid);
  ASSERT_TRUE(terminal.requests[0].splitCheck.has_value());
  controller->payCard();
  ASSERT_EQ(terminal.requests.size(), 2u);
  EXPECT_DOUBLE_EQ(terminal.requests[1].amount, 3.33);
  // Back returns to the tabs and keeps the split.
  controller->back();
  EXPECT_FALSE(controller->fixed());
  EXPECT_EQ(controller->shown().splitChecks.size(), 3);
  // The full amount by another type settles it.
  controller->chooseSplit(0);
  controller->confirmSplit();
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->shown().splitChecks.empty(); }, 3000));
  controller->payOther(0);
  ASSERT_EQ(terminal.requests.size(), 3u);
  EXPECT_DOUBLE_EQ(terminal.requests[2].amount, 10);
  EXPECT_TRUE(terminal.requests[2].isFullyPaid);
}

// The custom split is capped at what is still due, counting the payments
// once; its cash basis at the cash balance.
TEST_F(DravonPayScreenTest, TheCustomSplitIsCappedAtTheAmountStillDue) {
  storeOrder("9206", {lineOf("92061", "9206", 10)}, {paymentOf("92069", 4)});
  load("9206");
  auto controller = screen({QStringLiteral("9206"), NavigateTo::orderList, true});
  ASSERT_DOUBLE_EQ(controller->shown().totalDueSum, 6);
  controller->customSplit();
  auto calculator = host.last<DravonAmountDialog>();
  ASSERT_TRUE(calculator);
  EXPECT_EQ(calculator->title(), "Split Custom Amount");
  EXPECT_EQ(controller->splitSelection(), 7);
  for (const char* key : {"9", "0", "0"}) calculator->key(QString::fromLatin1(key));
  EXPECT_EQ(calculator->display(), "$6.00");
  calculator->save();
  EXPECT_FALSE(calculator->isOpen());
  ASSERT_TRUE(controller->fixed());
  EXPECT_DOUBLE_EQ(*controller->fixedAmounts().amount, 6);
  EXPECT_LE(*controller->fixedAmounts().cashAmount, 6);
  // Confirming in custom mode without an amount is the full amount.
  controller->back();
  controller->customSplit();
  host.last<DravonAmountDialog>()->close();
  controller->confirmSplit();
  EXPECT_EQ(controller->splitSelection(), 0);
  EXPECT_TRUE(controller->fixed());
}

// The split screen of a check already split divides that check and, for
// a check that is not the last, chooses the custom amount at once.
TEST_F(DravonPayScreenTest, TheSplitScreenOfACheckChoosesCustomUnlessItIsTheLast) {
  storeOrder("9207", {lineOf("92071", "9207", 9)});
  load("9207");
  add(SplitCheckEvent{3});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().splitChecks.size() == 3; }, 3000));
  const SplitCheck first = bloc->state().splitChecks.at(0);
  DravonPayController::Args args{QStringLiteral("9207"), NavigateTo::orderList, true, true,
                                 first.cardTotal,        first.cashTotal};
  auto notLast = screen(args);
  EXPECT_EQ(notLast->splitSelection(), 7);
  EXPECT_EQ(notLast->splitCaption(), "Custom amount");
  EXPECT_EQ(notLast->splitShare(), dravonMoney(first.cardTotal));
  EXPECT_FALSE(notLast->customCashShown());
  notLast->confirmSplit();
  EXPECT_EQ(bloc->state().splitChecks.size(), 3);  // no split event from here
  EXPECT_DOUBLE_EQ(*notLast->fixedAmounts().amount, first.cardTotal);

  add(UpdateCurrentCheckEvent{2});
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().activeSplitCheck == 2; }, 3000));
  auto last = screen(args);
  EXPECT_EQ(last->splitSelection(), 0);
  EXPECT_EQ(last->splitCaption(), "Full amount");
}

// Split by items: one row per name with its modifiers; "Select All" is not
// changed by single rows; "Next" takes the ticked total.
TEST_F(DravonPayScreenTest, TheItemsAddUpByNameAndNextTakesTheTickedTotal) {
  storeOrder("9208", {named(lineOf("92081", "9208", 3), "Tea"), named(lineOf("92082", "9208", 3), "Tea"),
                      named(lineOf("92083", "9208", 4), "Cake"),
                      named(lineOf("92084", "9208", 0, 1, "1", "92083"), "Cream"),
                      named(lineOf("92085", "9208", 1.5, 1, "1", "92083"), "Jam")});
  load("9208");
  auto controller = screen({QStringLiteral("9208"), NavigateTo::orderList, true});
  ASSERT_EQ(controller->itemRows().size(), 2u);
  EXPECT_EQ(controller->itemRows()[0].name, "Tea");
  EXPECT_EQ(controller->itemRows()[0].total, dravonMoney(6));
  EXPECT_EQ(controller->itemRows()[1].name, "Cake");
  EXPECT_EQ(controller->itemRows()[1].total, dravonMoney(5.5));
  EXPECT_EQ(controller->itemRows()[1].modifierNames, (QStringList{"Cream", "Jam"}));
  EXPECT_EQ(controller->itemRows()[1].modifierPrices, (QStringList{"", dravonMoney(1.5)}));
  EXPECT_EQ(controller->itemsTotal(), "0.00");
  controller->nextItems();
  EXPECT_FALSE(controller->fixed());

  controller->toggleSelectAll();
  EXPECT_EQ(controller->itemsTotal(), "11.50");
  controller->toggleItem(1);
  EXPECT_TRUE(controller->selectAll());
  EXPECT_EQ(controller->itemsTotal(), "6.00");
  controller->toggleSelectAll();
  EXPECT_FALSE(controller->selectAll());
  EXPECT_EQ(controller->itemsTotal(), "0.00");
  controller->toggleItem(0);
  controller->nextItems();
  ASSERT_TRUE(controller->fixed());
  EXPECT_DOUBLE_EQ(*controller->fixedAmounts().amount, 6);
  EXPECT_DOUBLE_EQ(*controller->fixedAmounts().cashAmount, 6);
}

// The tax exemption: refused before the PIN while money is paid, after it
// while the order is not saved; applied with a reason the same entry can
// remove again by the last audit row.
TEST_F(DravonPayScreenTest, TheTaxExemptionAsksItsRightAndCarriesAReason) {
  storeOrder("9209", {lineOf("92091", "9209", 10)});
  load("9209");
  OrderLoaded loaded;
  loaded.total = 10;
  loaded.tabOrders[0] = {lineOf("92091", "9209", 10)};
  orderState = loaded;
  auto controller = screen({QStringLiteral("9209"), NavigateTo::orderList, true});
  EXPECT_FALSE(controller->exemptShown());  // without the right's view flag
  ApplicationRights::posOrderTaxExempt.view = true;
  controller->refreshExempt();
  EXPECT_TRUE(controller->exemptShown());
  EXPECT_EQ(controller->exemptText(), "Tax exempt");

  struct ExemptCase {
    const char* name;
    double paid;
    bool changed;
    bool pinRefused;
    QString exemptId;
    QString alert;  // empty: none
    QStringList asked;
    QStringList sent;
  };
  const QString right = ApplicationRights::posOrderTaxExempt.rightname;
  const ExemptCase cases[] = {
      {"paid money refuses before the PIN",
       2,
       false,
       false,
       "",
       "Void all transactions before processing tax exempt",
       {},
       {}},
      {"a refused PIN does nothing", 0, false, true, "", "", {right}, {}},
      {"unsaved changes refuse", 0, true, false, "", "Please, save the order before processing", {right}, {}},
      {"applied with a reason", 0, false, false, "", "", {right}, {"apply Tax exempt"}},
      {"removed by the last audit row", 0, false, false, "Tax exempt", "", {right}, {"remove 72"}},
  };
  for (const ExemptCase& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded order = loaded;
    order.isChanged = c.changed;
    order.taxExemptId = c.exemptId;
    if (c.paid != 0) order.tOrderPriceTypes = {paymentOf("1", c.paid)};
    if (!c.exemptId.isEmpty()) {
      order.rTableDetails = {RTableDetail{"71", "d_order", "9209", "tax_exempt", "x", "", "1"},
                             RTableDetail{"72", "d_order", "9209", "tax_exempt", "y", "", "0"}};
    }
    orderState = order;
    refused = c.pinRefused ? QStringList{right} : QStringList{};
    asked.clear();
    exemptEvents.clear();
    host.dismissOpen();
    controller->taxExempt();
    QTest::qWait(20);
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(exemptEvents, c.sent);
    auto alert = host.last<KitAlertDialog>();
    EXPECT_EQ(alert ? alert->message() : QString(), c.alert);
  }
  EXPECT_EQ(controller->exemptText(), "Tax exempt (Included)");

  // Without a taxed line the entry is drawn disabled; without a total or
  // the view right it is not there.
  taxed = false;
  controller->refreshExempt();
  EXPECT_FALSE(controller->exemptEnabled());
  orderState->total = 0;
  controller->refreshExempt();
  EXPECT_FALSE(controller->exemptShown());
}

// Drawn in both orientations: landscape shows the panel and the tabs,
// portrait the tabs without the panel, each tab opening its page.
TEST_F(DravonPayScreenTest, LandscapeShowsThePanelAndTabsPortraitTheTabsAlone) {
  storeOrder("9210", {lineOf("92101", "9210", 12.3)});
  load("9210");
  auto controller = screen({QStringLiteral("9210"), NavigateTo::orderList, true});
  {
    ScreenWindow album(kDravonPayScreenQml, controller.get(), QSize(1280, 800));
    ASSERT_TRUE(album.loaded());
    EXPECT_TRUE(album.shows("dravonPricePanel"));
    EXPECT_TRUE(album.shows("dravonPayTabs"));
    EXPECT_TRUE(album.shows("dravonTabItems"));
    EXPECT_TRUE(album.text("dravonPanelTitle").startsWith("Pay for this order #"));
    // Whichever tab was tapped, every tab stays on the bar beside the panel,
    // none drawn over the panel or past the screen's edge.
    const QQuickItem* panel = album.item("dravonPricePanel");
    const QQuickItem* bar = album.item("dravonPayTabs");
    ASSERT_TRUE(panel && bar);
    const QRectF barRect = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
    const qreal panelRight = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height())).right();
    for (const char* tapped : {"dravonTabItems", "dravonTabSplit", "dravonTabFull"}) {
      ASSERT_TRUE(album.tap(tapped)) << tapped;
      QTest::qWait(400);
      for (const char* name : {"dravonTabFull", "dravonTabSplit", "dravonTabItems"}) {
        const QQuickItem* tab = album.item(name);
        ASSERT_TRUE(tab) << name;
        const QRectF at = tab->mapRectToScene(QRectF(0, 0, tab->width(), tab->height()));
        SCOPED_TRACE(std::string(tapped) + " tapped, " + name);
        EXPECT_GE(at.left(), panelRight);
        EXPECT_GE(at.left(), barRect.left());
        EXPECT_LE(at.right(), barRect.right());
        EXPECT_LE(at.right(), 1280);
      }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return album.item("dravonQuickCash3") != nullptr; }, 3000));
    ASSERT_TRUE(album.tap("dravonChargeCard"));
    EXPECT_EQ(terminal.requests.size(), 1u);
  }
  ScreenWindow phone(kDravonPayScreenQml, controller.get(), QSize(720, 1280));
  ASSERT_TRUE(phone.loaded());
  EXPECT_FALSE(phone.shows("dravonPricePanel"));
  EXPECT_TRUE(phone.shows("dravonPayTabs"));
  EXPECT_TRUE(phone.shows("dravonChargeCard"));
  EXPECT_EQ(controller->quickCashRows().size(), 3u);
  struct Tab {
    const char* tab;
    const char* page;
    const char* title;  // the bar names the page shown
  };
  for (const Tab& t : {Tab{"dravonTabSplit", "dravonSplitPage", "Split Custom Amount"},
                       Tab{"dravonTabItems", "dravonItemsPage", "Split by Items"},
                       Tab{"dravonTabFull", "dravonPayPage", "Pay full amount"}}) {
    ASSERT_TRUE(phone.tap(t.tab)) << t.tab;
    ASSERT_TRUE(QTest::qWaitFor([&] { return phone.shows(t.page); }, 2000)) << t.page;
    EXPECT_EQ(phone.text("dravonPayTitle"), QString::fromLatin1(t.title));
  }
}
