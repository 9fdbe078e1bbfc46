#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/checkout/checkout_recorders.h"
#include "display/checkout/dravon/dravon_checkout_routes.h"
#include "display/checkout/dravon/dravon_receipt_controller.h"
#include "display/checkout/dravon/dravon_receipt_pages.h"
#include "display/checkout/dravon/dravon_receipt_rules.h"
#include "display/checkout/dravon/dravon_receipt_send_dialog.h"
#include "display/screen_window.h"
#include "domain/checkout/checkout_fixture.h"
#include "domain/navigation/order_list_routes.h"

namespace {

// Keeps every dialog raised.
class DravonReceiptHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

QString dravonReceiptMoney(double amount) {
  return QStringLiteral("$") + QString::number(amount, 'f', 2);
}

constexpr const char* kDravonReceiptQml = "qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonReceiptPage.qml";

}  // namespace

// What the page shows for the money and when the check is done.
TEST(DravonReceiptRulesTest, ChangeBalanceAndDoneFollowThePaymentsAtTheConfiguredDecimals) {
  struct AmountsCase {
    const char* name;
    double total;
    std::vector<std::pair<double, double>> rows;  // sum, what the guest handed over
    bool voided;
    double change;
    double remaining;
    bool done;
  };
  const AmountsCase cases[] = {
      {"paid exactly", 10, {{10, 10}}, false, 0, 0, true},
      {"cash above the payment", 10, {{4, 4}, {6, 20}}, false, 14, 0, true},
      {"30 cents left", 10, {{9.7, 9.7}}, false, 0, 0.3, false},
      {"half left", 10, {{9.5, 9.5}}, false, 0, 0.5, false},
      {"less than a cent left", 10, {{9.996, 9.996}}, false, 0, 0.004, true},
      {"voided, whatever is left", 10, {{4, 4}}, true, 0, 6, true},
  };
  for (const AmountsCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewOrderCheckoutState state;
    DOrder header;
    header.totalsum = c.total;
    state.dOrder = header;
    for (const auto& [sum, handed] : c.rows) {
      TOrderPriceType row;
      row.sum = sum;
      row.sum_client = handed;
      state.pricetypes.push_back(row);
    }
    const DravonReceiptRules::Amounts a = DravonReceiptRules::amounts(state);
    EXPECT_NEAR(a.change, c.change, 1e-9);
    EXPECT_NEAR(a.remaining, c.remaining, 1e-9);
    EXPECT_EQ(DravonReceiptRules::done(a, c.voided, false), c.done);
  }
}

// The address and number checks, and the country code of the phone mask.
TEST(DravonReceiptRulesTest, TheAddressIsCheckedAndTheNumberTakesTheMasksCountryCode) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const std::pair<const char*, const char*> emails[] = {{"", "Field cannot be empty"},
                                                        {"ab.com", "Enter a valid email address"},
                                                        {"a@b.com", ""},
                                                        {"  a@b.com ", ""},
                                                        {"a b@c.com", "Enter a valid email address"}};
  for (const auto& [typed, error] : emails) {
    EXPECT_EQ(DravonReceiptRules::emailError(QString::fromLatin1(typed)), QString::fromLatin1(error))
        << typed;
  }
  const std::tuple<const char*, const char*, const char*> phones[] = {
      {"5551234", "+7 ### ### ## ##", "+75551234"},
      {" 5551234 ", "+1 ### ### ####", "+15551234"},
      {"5551234", "### ####", "+15551234"},
      {"+445551234", "+7 ### ### ## ##", "+445551234"},
      {"5551234", "+44(###) ####", "+445551234"}};
  for (const auto& [typed, mask, sent] : phones) {
    EXPECT_EQ(DravonReceiptRules::phoneToSend(QString::fromLatin1(typed), QString::fromLatin1(mask)),
              QString::fromLatin1(sent))
        << typed << " " << mask;
  }
  const std::pair<QStringList, bool> stacks[] = {
      {{"TablesRoute", "OrderRoute", "YorvReceiptRoute"}, true},
      {{"TablesRoute", "OrderRoute", "OrderCheckoutRoute", "YorvReceiptRoute"}, false},
      {{"TablesRoute", "A", "B", "TransactionsRoute"}, true},
      {{"TablesRoute", "A", "B", "YorvDetailOrderRoute"}, true}};
  for (const auto& [stack, shown] : stacks)
    EXPECT_EQ(DravonReceiptRules::backShown(stack), shown) << stack.join(",").toStdString();
}

// The form sends the trimmed address or the number with its country code
// to that one channel, confirms and closes once sent, and stays open when
// the sending failed; the consent box changes nothing sent.
TEST(DravonReceiptRulesTest, TheSendFormSendsOneChannelAndClosesOnlyOnceSent) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  QStringList sent;
  QStringList confirmed;
  bool answer = false;
  DravonReceiptSendDialog::Services s;
  s.send = [&](QString email, QString phone) -> QCoro::Task<bool> {
    sent << email + QStringLiteral("|") + phone;
    co_return answer;
  };
  s.phoneMask = [] { return QStringLiteral("+7 ### ### ## ##"); };
  s.confirmed = [&](QString text) { confirmed << text; };
  auto email = std::make_shared<DravonReceiptSendDialog>(false, s);
  email->setField(QStringLiteral("ab.com"));
  EXPECT_FALSE(email->valid());
  EXPECT_EQ(email->error(), "Enter a valid email address");
  email->send();
  EXPECT_TRUE(sent.isEmpty());
  email->setField(QStringLiteral(" guest@example.com "));
  email->setConsent(true);
  email->send();
  QTest::qWait(10);
  EXPECT_EQ(sent, QStringList{"guest@example.com|"});
  EXPECT_TRUE(email->isOpen());
  EXPECT_TRUE(confirmed.isEmpty());
  answer = true;
  email->setConsent(false);
  email->send();
  QTest::qWait(10);
  EXPECT_EQ(sent.last(), "guest@example.com|");
  EXPECT_EQ(confirmed, QStringList{"Your receipt has been sent to guest@example.com"});
  EXPECT_FALSE(email->isOpen());

  auto text = std::make_shared<DravonReceiptSendDialog>(true, s);
  EXPECT_FALSE(text->valid());
  for (const char* key : {"5", "5", "5", "00"}) text->key(QString::fromLatin1(key));
  text->erase();
  EXPECT_EQ(text->field(), "5550");
  text->send();
  QTest::qWait(10);
  EXPECT_EQ(sent.last(), "|+75550");

  // An international number: its "+" comes first and only first, and the
  // number goes as typed, without the mask's country code.
  auto abroad = std::make_shared<DravonReceiptSendDialog>(true, s);
  for (const char* key : {"+", "4", "+", "2", "1"}) abroad->key(QString::fromLatin1(key));
  EXPECT_EQ(abroad->field(), "+421");
  abroad->send();
  QTest::qWait(10);
  EXPECT_EQ(sent.last(), "|+421");
}

// The e-mail and text form and the cash pad are pages of their own: the
// form's page leaves once the link is sent or by Cancel, the pad's with the
// amount handed over (once) or by its back arrow; each lays out in both
// orientations, the portrait forms with their own bar and texts.
TEST(DravonReceiptRulesTest, TheFormAndTheCashPadArePagesInBothOrientations) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  QStringList sent;
  DravonReceiptSendDialog::Services s;
  s.send = [&](QString email, QString phone) -> QCoro::Task<bool> {
    sent << email + QStringLiteral("|") + phone;
    co_return true;
  };
  s.phoneMask = [] { return QString(); };
  int leaves = 0;
  const QSize wide(1920, 1080);
  const QSize tall(1080, 1920);
  struct Layout {
    bool phone;
    QSize size;
    const char* shown;
    const char* text;
    const char16_t* key;
  };
  const std::vector<Layout> layouts = {
      {false, wide, "dravonSendLandscape", "dravonSendButton", u"dravonReceiptDone"},
      {false, tall, "dravonSendPortraitEmail", "dravonSendTitle", u"dravonReceiptEmail"},
      {true, wide, "dravonSendLandscape", "dravonSendButton", u"dravonReceiptDone"},
      {true, tall, "dravonSendPortraitPhone", "dravonSendButton", u"dravonReceiptDone"},
  };
  for (const Layout& l : layouts) {
    DravonReceiptSendPageController page(l.phone, s, [&] { ++leaves; });
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonReceiptSendPage.qml", &page,
                        l.size);
    ASSERT_TRUE(window.loaded()) << l.shown;
    for (const char* layout : {"dravonSendLandscape", "dravonSendPortraitEmail", "dravonSendPortraitPhone"}) {
      EXPECT_EQ(window.shows(QString::fromLatin1(layout)), QLatin1String(layout) == QLatin1String(l.shown))
          << l.shown << " " << layout;
    }
    if (QLatin1String(l.text) == QLatin1String("dravonSendTitle")) {
      EXPECT_EQ(window.text(QString::fromLatin1(l.text)), AppLocalizations::instance().text(l.key));
    }
    if (l.phone) {
      // The phone form's pad offers the "+" of an international number.
      for (const char* key : {"keyPadKey+", "keyPadKey4", "keyPadKey2", "keyPadKeyErase", "keyPadKey0"}) {
        // The form holds a pad per orientation: the one on screen is tapped.
        QQuickItem* shown = nullptr;
        std::function<void(QQuickItem*)> find = [&](QQuickItem* item) {
          if (item->objectName() == QLatin1String(key) && item->isVisible()) shown = item;
          for (QQuickItem* child : item->childItems()) find(child);
        };
        find(window.view().rootObject());
        ASSERT_NE(shown, nullptr) << key << " " << l.shown;
        window.tapItem(shown);
      }
      EXPECT_EQ(page.form()->field(), "+40") << l.shown;
    }
  }
  EXPECT_EQ(leaves, 0);
  DravonReceiptSendPageController email(false, s, [&] { ++leaves; });
  email.form()->setField(QStringLiteral(" guest@example.com "));
  email.form()->send();
  ASSERT_TRUE(QTest::qWaitFor([&] { return leaves == 1; }, 2000));
  EXPECT_EQ(sent, QStringList{"guest@example.com|"});
  DravonReceiptSendPageController cancelled(true, s, [&] { ++leaves; });
  cancelled.form()->close();
  EXPECT_EQ(leaves, 2);
  EXPECT_EQ(sent.size(), 1);

  QStringList paid;
  int left = 0;
  DravonCashReceivedController cash(12.5, {[&](QString amount) { paid << amount; }, [&] { ++left; }});
  for (const QSize size : {wide, tall}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Checkout/dravon/DravonCashReceivedPage.qml", &cash, size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows(QStringLiteral("dravonCashReceived"))) << size.height();
    EXPECT_EQ(window.text(QStringLiteral("dravonCashDue")), "Due 12.5");
  }
  for (const char* key : {"1", "2", "5"}) cash.pad()->key(QString::fromLatin1(key));
  cash.pad()->save();
  EXPECT_TRUE(paid.isEmpty());
  cash.pad()->key(QStringLiteral("0"));
  cash.pad()->save();
  cash.pad()->save();
  EXPECT_EQ(paid, QStringList{"12.50"});
  EXPECT_EQ(left, 0);
  DravonCashReceivedController backed(12.5, {[&](QString amount) { paid << amount; }, [&] { ++left; }});
  backed.pad()->close();
  EXPECT_EQ(left, 1);
  EXPECT_EQ(paid.size(), 1);
}

// The receipt page over the real checkout engine and the simulated back
// office; the prints, the customer display's messages, the order engine's
// dispose and the routes are recorded.
class DravonReceiptPageTest : public CheckoutTest {
 protected:
  void SetUp() override {
    CheckoutTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }

  std::unique_ptr<DravonReceiptController> page(const QString& id, NavigateTo to, bool voided = false,
                                                QString label = QString()) {
    using Engine = Bloc<NewOrderCheckoutEvent, NewOrderCheckoutState>;
    std::shared_ptr<Engine> engine(bloc.get(), [](Engine*) {});
    DravonReceiptController::Args args;
    args.navigateTo = to;
    args.order.dOrder.id = id;
    args.isVoided = voided;
    args.splitLabel = std::move(label);
    DravonReceiptController::Services s;
    s.pay.navigator = &navigator;
    s.pay.dialogs = [this]() -> KitDialogHost* { return &host; };
    s.pay.formatPrice = dravonReceiptMoney;
    s.disposeOrder = [this] { log << QStringLiteral("order disposed"); };
    s.startQuickOrder = [this] { log << QStringLiteral("fresh quick order"); };
    s.loadReceiptOptions = [this](const AOrder& order) {
      log << QStringLiteral("options ") + order.dOrder.id;
    };
    s.print = [this](ReceiptPaymentArgs receipt) -> QCoro::Task<> {
      prints.push_back(std::move(receipt));
      co_return;
    };
    s.toCustomerScreen = [this](QStringList data, QString status, Json details) {
      log << data.join(",") + QStringLiteral(" ") + status + QStringLiteral(" ") +
                 QString::fromStdString(details.dump());
    };
    auto controller = std::make_unique<DravonReceiptController>(engine, std::move(args), std::move(s));
    spinUntil([&] { return controller->status() == DravonPayController::Status::Ready; });
    return controller;
  }
  static TOrderPriceType handedOver(const QString& id, double sum, double handed) {
    TOrderPriceType row = paymentOf(id, sum, QStringLiteral("1"));
    row.sum_client = handed;
    return row;
  }

  RecordingCheckoutNavigator navigator;
  DravonReceiptHost host;
  QStringList log;
  std::vector<ReceiptPaymentArgs> prints;
};

// Loaded on opening with its receipt options; the change in green, the
// balance, and both prints print the last payment with the split label.
TEST_F(DravonReceiptPageTest, ThePageShowsTheChangeAndPrintsTheLastPayment) {
  storeOrder("9301", {lineOf("93011", "9301", 10)}, {handedOver("93019", 4, 4), handedOver("93018", 6, 20)});
  auto controller = page("9301", NavigateTo::orderList, false, QStringLiteral("Check 1 of 2"));
  EXPECT_TRUE(log.contains("options 9301"));
  EXPECT_EQ(controller->changeText(), "Change: $14.00");
  EXPECT_EQ(controller->remainingText(), "");
  EXPECT_TRUE(controller->doneShown());
  controller->print();
  QTest::qWait(10);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].orderId, "9301");
  ASSERT_TRUE(prints[0].payment.has_value());
  EXPECT_DOUBLE_EQ(prints[0].payment->sum.value_or(0),
                   controller->panel()->shown().pricetypes.back().sum.value_or(-1));
  EXPECT_EQ(prints[0].splitLabel.value_or(QString()), "Check 1 of 2");

  // Nothing paid yet: the order's receipt, without a payment.
  storeOrder("9302", {lineOf("93021", "9302", 10)});
  auto unpaid = page("9302", NavigateTo::orderList);
  EXPECT_EQ(unpaid->remainingText(), "Remaining Balance: $10.00");
  EXPECT_FALSE(unpaid->doneShown());
  unpaid->print();
  QTest::qWait(10);
  ASSERT_EQ(prints.size(), 2u);
  EXPECT_FALSE(prints[1].payment.has_value());
}

// "Done" leads by the target the payment carried; the checkout engine
// forgets the order whenever the page goes.
TEST_F(DravonReceiptPageTest, DoneLeadsByTargetAndThePageDisposesTheEngine) {
  storeOrder("9303", {lineOf("93031", "9303", 10)}, {handedOver("93039", 10, 10)});
  struct DoneCase {
    NavigateTo to;
    QStringList calls;
  };
  const DoneCase cases[] = {
      {NavigateTo::orderList, {"replaceAll OrderListRoute"}},
      {NavigateTo::tables, {"replaceAll TablesRoute"}},
      {NavigateTo::transactions, {"replaceAll TransactionsRoute"}},
      {NavigateTo::customerScreen, {"popUntil CustomerRoute"}},
      {NavigateTo::order, {"popUntilRoot", "push OrderRoute"}},
  };
  for (const DoneCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.to));
    navigator.calls.clear();
    log.clear();
    auto controller = page("9303", c.to);
    controller->done();
    EXPECT_EQ(navigator.calls, c.calls);
    EXPECT_TRUE(log.contains("order disposed"));
    if (c.to == NavigateTo::orderList) EXPECT_FALSE(navigator.lastArgs<OrderListRouteArgs>().isTableService);
    if (c.to == NavigateTo::customerScreen) {
      EXPECT_TRUE(
          log.contains("customer_screen_receipt_selected from_customer_screen {\"orderid\":\"9303\"}"));
    }
    settle();
    EXPECT_FALSE(bloc->state().aOrderReference.has_value());
  }
  {
    auto closing = page("9303", NavigateTo::orderList);
    ASSERT_TRUE(bloc->state().aOrderReference.has_value());
  }
  settle();
  EXPECT_FALSE(bloc->state().aOrderReference.has_value());
  {
    SCOPED_TRACE("the header menu's Help opens the help page over the receipt");
    navigator.calls.clear();
    auto controller = page("9303", NavigateTo::orderList);
    controller->help();
    EXPECT_EQ(navigator.calls, QStringList{"push YorvHelpRoute"});
  }
}

// The register at the root is the page that paid, kept under the payment
// pages; opening its route again would give back that same page, which owes
// no first load and would wait on its spinner for good. Leaving for a new
// order pops to it and has the order engine start the fresh order there,
// after the paid one is forgotten; a register not at the root is opened anew.
TEST_F(DravonReceiptPageTest, LeavingForANewOrderStartsItOnTheRegisterKeptAtTheRoot) {
  storeOrder("9306", {lineOf("93061", "9306", 10)}, {handedOver("93069", 10, 10)});
  storeOrder("9307", {lineOf("93071", "9307", 10)}, {handedOver("93079", 4, 4)});
  struct LeaveCase {
    const char* name;
    const char* order;
    QStringList stack;
    std::function<void(DravonReceiptController&)> leave;
    QStringList calls;
    QStringList log;
  };
  const QStringList onRegister{"OrderRoute", "OrderCheckoutRoute", "YorvReceiptRoute"};
  const QStringList onDining{"TablesRoute", "OrderRoute", "YorvReceiptRoute"};
  const auto done = [](DravonReceiptController& c) { c.done(); };
  const auto later = [](DravonReceiptController& c) { c.payLater(); };
  const LeaveCase cases[] = {
      {"done over the register", "9306", onRegister, done, {"popUntilRoot"}, {"order disposed", "fresh quick order"}},
      {"pay later over the register", "9307", onRegister, later, {"popUntilRoot"},
       {"order disposed", "fresh quick order"}},
      {"done over another root", "9306", onDining, done, {"popUntilRoot", "push OrderRoute"}, {"order disposed"}},
      {"pay later over another root", "9307", onDining, later, {"popUntilRoot"}, {"order disposed"}},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto controller = page(QString::fromLatin1(c.order), NavigateTo::order);
    navigator.stack = c.stack;
    navigator.calls.clear();
    log.clear();
    c.leave(*controller);
    EXPECT_EQ(navigator.calls, c.calls);
    QStringList steps = log;
    steps.removeIf([](const QString& step) { return step.startsWith(QStringLiteral("options ")); });
    EXPECT_EQ(steps, c.log);
    controller.reset();
    settle();
  }
}

// With money open: "Pay more later" and "Next Payment", which opens the
// split screen for the active check, or for the whole amount due when the
// check is not split. A voided payment shows "Done" whatever is open.
TEST_F(DravonReceiptPageTest, NextPaymentOpensTheSplitScreenForWhatIsDue) {
  storeOrder("9304", {lineOf("93041", "9304", 10)}, {handedOver("93049", 9.7, 9.7)});
  auto controller = page("9304", NavigateTo::tables);
  EXPECT_FALSE(controller->doneShown());
  EXPECT_EQ(controller->remainingText(), "Remaining Balance: $0.30");
  controller->nextPayment();
  const DravonSplitRouteArgs& split = navigator.lastArgs<DravonSplitRouteArgs>();
  EXPECT_EQ(split.orderId, "9304");
  EXPECT_EQ(split.navigateTo, NavigateTo::tables);
  EXPECT_NEAR(split.fixedTotal, 0.3, 1e-9);
  EXPECT_TRUE(log.contains("order disposed"));
  controller.reset();
  settle();
  // The split screen took the order over: the page's end does not drop it.
  EXPECT_TRUE(bloc->state().aOrderReference.has_value());

  auto voided = page("9304", NavigateTo::tables, true);
  EXPECT_TRUE(voided->doneShown());
  EXPECT_EQ(voided->changeText(), "");
  EXPECT_EQ(voided->remainingText(), "");
  for (QSize size : {QSize(1280, 800), QSize(720, 1280)}) {
    ScreenWindow window(kDravonReceiptQml, voided.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows("dravonReceiptVoided"));
    EXPECT_EQ(window.text("dravonReceiptVoided"), "Payment Voided");
    EXPECT_TRUE(window.shows("dravonReceiptDone"));
    EXPECT_FALSE(window.shows("dravonReceiptNext"));
    EXPECT_TRUE(window.shows("dravonReceiptEmail"));
  }
}
