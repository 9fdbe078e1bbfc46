/*
 * Tests the terminal screen's controller and its page at two levels. The first tests call the pure
 * functions that turn a request into an event, a state into a view and a finished payment into an
 * exit. The later ones run a controller against the fixture's state machine, with scripted
 * terminal answers, a recording shell and a fake clock. A run goes from start() through the read
 * of the order settings to the machine, and ends in the shell's calls or exits. The timed steps
 * wait for the test to move the clock.
 */
#include <gtest/gtest.h>

#include <source_location>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "data/db/dio_client_errors.h"
#include "display/app_settings/app_settings_screens_fixture.h"
#include "display/screen_window.h"
#include "display/terminal/terminal_screen_controller.h"
#include "domain/payment/terminal_fixture.h"
#include "support/order_settings_store.h"
#include "ui_kit/kit_theme.h"

namespace {

using S = TerminalBlocStatus;
using Exit = TerminalScreenExit::Kind;

const char* kTerminalScreen = "qrc:/qt/qml/Velmar/Display/Terminal/TerminalScreen.qml";

// The shell around the terminal screen: every way out and dialog recorded.
class RecordingTerminalShell : public TerminalScreenShell {
 public:
  // Plain calls go into one text list in the order they come, so a test can check their order as
  // well as their presence.
  void leave() override { calls << QStringLiteral("leave"); }
  void reloadCheckout(QString orderId) override { calls << QStringLiteral("reload:") + orderId; }
  // Exits are kept apart from the calls, so a failed run can be shown to have left without going
  // on to another screen.
  void go(TerminalScreenExit exit) override { exits.push_back(std::move(exit)); }
  QCoro::Task<> printCopy(AOrder order, bool customerCopy) override {
    calls << (customerCopy ? QStringLiteral("customerCopy:") : QStringLiteral("merchantCopy:")) +
                 order.dOrder.id;
    co_return;
  }
  void askPrintCopy(AOrder, ReceiptPrintOption merchant, ReceiptPrintOption customer) override {
    // The text holds what the dialog would offer, not the raw options: "ask:customer" means the
    // merchant copy is no longer in question.
    calls << QStringLiteral("ask:") + printCopyChoices(merchant, customer).join(u',');
  }
  // Answers with the flag set by the test, which is a refusal by default, and records the names of
  // the rights asked for.
  QCoro::Task<bool> askAccess(RightRefs rights) override {
    QStringList keys;
    for (const ApplicationRightModel* right : rights) keys << right->rightname;
    calls << QStringLiteral("access:") + keys.join(u',');
    co_return grant;
  }
  QStringList calls;
  std::vector<TerminalScreenExit> exits;
  bool grant = false;
};

class TerminalScreenTest : public TerminalBlocTest {
 protected:
  void SetUp() override {
    TerminalBlocTest::SetUp();
    store = std::make_unique<OrderSettingsStore>();
  }
  void TearDown() override {
    // A failure page's timer keeps the clock while it sleeps, so the clock
    // never goes and wakes it: its time is let run on, as the system
    // clock's would, and the timer (its screen gone) ends.
    clock->advance(60'000);
    // The settings store is set up after the base fixture, so it goes before it.
    store.reset();
    TerminalBlocTest::TearDown();
  }

  std::shared_ptr<TerminalBloc> sharedBloc() {
    // The base fixture owns the machine, so the deleter does nothing. The handle is made once and
    // kept: after makeBloc() it still points to the old machine, and a test has to reset it before
    // it builds another screen.
    if (!shared) shared = std::shared_ptr<TerminalBloc>(bloc.get(), [](TerminalBloc*) {});
    return shared;
  }

  // The screen reads the workplace's order settings from the layered store
  // before it pays, as on the terminal.
  std::unique_ptr<TerminalScreenController> screen(TerminalRouteArgs request) {
    // A case has to set its shell and settings before it calls this, as they are handed over here.
    TerminalScreenController::Services s{shell, settings, clock};
    // The flag and the gate are read when the controller asks for the settings, not when the
    // screen is built. The throw happens inside the coroutine, so it reaches the controller where
    // it awaits the task, like a store that fails during the read.
    s.orderSettings = [this]() -> QCoro::Task<std::shared_ptr<SettingsOrder>> {
      if (!storeThere) throw std::runtime_error("no settings store");
      std::shared_ptr<SettingsRepository> from = store->repository;
      if (gated) from = gated;
      co_return co_await TerminalScreenController::readOrderSettings(from);
    };
    return std::make_unique<TerminalScreenController>(sharedBloc(), std::move(request), s);
  }

  static TerminalRouteArgs paying(TerminalPaymentInfo info,
                                  std::optional<SPaymentDevice> device = std::nullopt) {
    TerminalRouteArgs r;
    r.paymentData = std::move(info);
    r.paymentDevice = std::move(device);
    return r;
  }

  TerminalPaymentInfo cardPayment(const AOrder& order, double amount) {
    TerminalPaymentInfo info;
    info.aOrderReference = order;
    info.amount = amount;
    // The session's card payment type is the default. The cash test replaces it and sets isCash
    // too.
    info.pricetypeid = session->slip;
    return info;
  }

  static QString gatewayData() {
    // The id matches the gateway device below, so a void or a tip change of this payment concerns
    // that device.
    return json::dump(
        Json{{"netevia", Json{{"auth", Json{{"paymentDeviceId", "6"}, {"cardType", "VISA"}}}}}});
  }

  // The default argument is filled in at the call, so a wait that runs out can be reported at the
  // test's own line and not here.
  void waitFor(S status, std::source_location where = std::source_location::current()) {
    spinUntil([&] { return bloc->state().status == status; }, where);
    // The status can change before the controller and the page have dealt with it. A short turn of
    // the event loop lets queued work finish.
    QTest::qWait(10);
  }

  std::shared_ptr<RecordingTerminalShell> shell = std::make_shared<RecordingTerminalShell>();
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  // Both copies are off by default, so a print or a question in the calls comes from something the
  // case has set.
  TerminalScreenSettings settings{ReceiptPrintOption::doNotPrint, ReceiptPrintOption::doNotPrint,
                                  QStringLiteral("2"), false, false};
  std::shared_ptr<TerminalBloc> shared;
  std::unique_ptr<OrderSettingsStore> store;
  bool storeThere = true;  // else the read fails
  std::shared_ptr<GatedSettingsRepository> gated;  // when set, the store behind a gate
  SPaymentDevice demo =
      device(QStringLiteral("8"), AppTerminalTypeProvider::virtualTerminal, QStringLiteral("Demo"));
  SPaymentDevice gateway =
      device(QStringLiteral("6"), AppTerminalTypeProvider::netevia, QStringLiteral("Bar"));
};

// Each request becomes one event of the state machine, the payment markers
// tested in a fixed order and a payment winning over a report.
TEST(TerminalScreenEvents, EachRequestBecomesItsEvent) {
  const SPaymentDevice routeDevice = [] {
    SPaymentDevice d;
    d.id = QStringLiteral("5");
    return d;
  }();
  // Gives each case the same plain card request and lets it set only the marks it is about, so an
  // untouched request is a card payment.
  auto pay = [](auto mark) {
    TerminalPaymentInfo info;
    info.amount = 7;
    info.pricetypeid = QStringLiteral("2");
    mark(info);
    return info;
  };
  struct Case {
    const char* name;
    std::optional<TerminalPaymentInfo> payment;
    std::optional<TerminalReportType> report;
    // Holds the position of the event type in the variant. It is taken from a sample event and not
    // written as a number, so reordering the variant's types does not break the table.
    size_t event;
  };
  const std::vector<Case> cases = {
      {"refund before void", pay([](auto& i) { i.isRefund = i.isVoid = true; }), std::nullopt,
       TerminalEvent(TerminalRefund{}).index()},
      {"part refund", pay([](auto& i) { i.isPartRefund = true; }), std::nullopt,
       TerminalEvent(TerminalPartRefund{}).index()},
      {"void before cash", pay([](auto& i) { i.isVoid = i.isCash = true; }), std::nullopt,
       TerminalEvent(TerminalVoid{}).index()},
      {"tip", pay([](auto& i) {
         // A tip change needs both the amount and the tip's id. With the amount alone the request
         // falls through to the later marks, as the next case shows.
         i.tipAmount = 2;
         i.tipId = QStringLiteral("t1");
       }),
       std::nullopt, TerminalEvent(TerminalTips{}).index()},
      {"tip amount alone is no tip change", pay([](auto& i) {
         i.tipAmount = 2;
         i.isCash = true;
       }),
       std::nullopt, TerminalEvent(TerminalPaymentCash{}).index()},
      {"card", pay([](auto&) {}), std::nullopt, TerminalEvent(TerminalPaymentCard{}).index()},
      {"payment wins over report", pay([](auto&) {}), TerminalReportType::reportZ,
       TerminalEvent(TerminalPaymentCard{}).index()},
      {"X report", std::nullopt, TerminalReportType::reportX, TerminalEvent(TerminalReportX{}).index()},
      {"Z report", std::nullopt, TerminalReportType::reportZ, TerminalEvent(TerminalReportZ{}).index()},
      {"shift close", std::nullopt, TerminalReportType::closeShift,
       TerminalEvent(TerminalCloseShift{}).index()},
      {"batch close", std::nullopt, TerminalReportType::closeBatch,
       TerminalEvent(TerminalCloseBatch{}).index()},
  };
  for (const Case& c : cases) {
    TerminalRouteArgs request;
    request.paymentData = c.payment;
    if (c.report) {
      request.reportData = TerminalReportInfo{};
      request.reportData->reportType = *c.report;
    }
    request.paymentDevice = routeDevice;
    request.isPayHere = true;
    // The second argument is the list of devices to leave out. It matters for the shift close,
    // where the one device given here comes back in the event's skip list.
    const TerminalEvent event = TerminalScreenController::eventOf(request, {routeDevice});
    EXPECT_EQ(event.index(), c.event) << c.name;
    if (const auto* tips = std::get_if<TerminalTips>(&event)) {
      // No stored payment yet: the placeholders the state machine expects.
      EXPECT_EQ(tips->paymentId, "0");
      EXPECT_EQ(tips->paymentData, "{}");
    }
    if (const auto* card = std::get_if<TerminalPaymentCard>(&event)) {
      EXPECT_TRUE(card->isPayHere) << c.name;
      ASSERT_TRUE(card->paymentDevice) << c.name;
      EXPECT_EQ(card->paymentDevice->id, "5");
    }
    if (const auto* shift = std::get_if<TerminalCloseShift>(&event)) {
      // A shift close made from a fresh request still includes the fiscal part; leaving it out has
      // to be asked for.
      EXPECT_FALSE(shift->skipFiscal);
      ASSERT_EQ(shift->skip.size(), 1u);
    }
    if (const auto* batch = std::get_if<TerminalCloseBatch>(&event)) {
      ASSERT_TRUE(batch->paymentDevice);
    }
  }
}

// Where a completed operation goes.
TEST(TerminalScreenExits, ACompletedPaymentGoesWhereItsRequestAndStateSay) {
  struct Case {
    const char* name;
    bool cash;
    bool fullyPaid;
    // Set on the state and not on the request: it is the machine that says whether tips are to be
    // asked for.
    bool tipsAsked;
    bool fromRefund;
    // The same target can lead to different exits. Going to the transactions, a part payment
    // rebuilds the tables with the transactions on top, while a void returns to the transactions
    // already there.
    NavigateTo to;
    bool yorv;
    Exit expected;
  };
  // The first two cases differ only in cash. A card payment that settles the check goes to the
  // tips when asked, but cash goes to the receipt options whatever the state says. A settling
  // payment bound for the reports gets no receipt step at all.
  const std::vector<Case> cases = {
      {"card settling the check, tips asked", false, true, true, false, NavigateTo::tables, false,
       Exit::tips},
      {"cash settling the check, tips asked", true, true, true, false, NavigateTo::tables, false,
       Exit::receiptOptions},
      {"card settling the check", false, true, false, false, NavigateTo::orderList, false,
       Exit::receiptOptions},
      {"settling, going to the reports", false, true, false, false, NavigateTo::reports, false,
       Exit::noReceipt},
      {"part payment to the order list", false, false, false, false, NavigateTo::orderList, false,
       Exit::orderList},
      {"part payment from transactions", false, false, false, false, NavigateTo::transactions, false,
       Exit::tablesWithTransactions},
      {"part payment of a closed order", false, false, false, false, NavigateTo::closedOrder, false,
       Exit::closedOrder},
      {"void going to the tables", false, false, false, true, NavigateTo::tables, false,
       Exit::tablesWithTransactions},
      {"void going to the transactions", false, false, false, true, NavigateTo::transactions, false,
       Exit::backToTransactions},
      {"void going to the end of day", false, false, false, true, NavigateTo::endOfDay, false,
       Exit::backToEndOfDay},
      {"Yorv card payment", false, true, false, false, NavigateTo::orderList, true, Exit::yorvReceipt},
      {"Yorv card payment with tips asked", false, true, true, false, NavigateTo::orderList, true,
       Exit::tips},
  };
  for (const Case& c : cases) {
    TerminalPaymentInfo request;
    request.isCash = c.cash;
    request.isFullyPaid = c.fullyPaid;
    request.navigateTo = c.to;
    request.aOrderReference.dOrder.id = QStringLiteral("40");
    TerminalState state;
    state.status = S::completed;
    state.withRouteToTips = c.tipsAsked;
    state.fromRefund = c.fromRefund;
    state.paymendId = QStringLiteral("409");
    TerminalScreenSettings settings;
    // With this flag a settling card payment goes to a receipt exit of its own, unless tips are
    // asked for, which still come first.
    settings.yorvEdition = c.yorv;
    const TerminalScreenExit exit = TerminalScreenController::exitOf(request, state, settings);
    // The enums are compared as integers so that a failure prints readable numbers.
    EXPECT_EQ(static_cast<int>(exit.kind), static_cast<int>(c.expected)) << c.name;
    // The reload before leaving belongs to this edition's receipt exit. The tips exit doesn't ask
    // for it, even in the same edition.
    EXPECT_EQ(exit.reloadFirst, c.yorv && c.expected != Exit::tips) << c.name;
  }
}

// Each status of the machine shows one page: its mark, whether the failure
// can be skipped, and which texts it writes. The terminal's name and type
// belong to the progress, success and failure pages only.
TEST(TerminalScreenPages, EachStatusShowsItsPageMarkAndTexts) {
  using C = TerminalScreenController;
  // Some page texts come from the localization, so the language is fixed before a view is built.
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    S status;
    C::Page page;
    C::Mark mark;
    const char* title;
    const char* text;
    const char* errorMessage;
    const char* terminalType;
  };
  // The state below is the same for each row except for its status, so the table shows which
  // fields each page picks. Success writes the name in capitals and takes its text from the error
  // field, which holds "Approved" here. Failure uses that field too and adds the error message.
  // The waiting and question pages take the progress text and leave the title empty.
  const std::vector<Case> cases = {
      {S::initial, C::LoadingPage, C::ProgressMark, "Bar", "step", "", "Netevia"},
      {S::loading, C::LoadingPage, C::ProgressMark, "Bar", "step", "", "Netevia"},
      {S::success, C::SuccessPage, C::SuccessMark, "BAR", "Approved", "", "Netevia"},
      {S::failed, C::FailedPage, C::FailureMark, "Bar", "Approved", "Card declined", "Netevia"},
      {S::waitCustomerScreen, C::WaitCustomerPage, C::ProgressMark, "", "step", "", ""},
      {S::dialog, C::QuestionPage, C::FailureMark, "", "step", "", ""},
      {S::warningDialog, C::WarningPage, C::WarningMark, "", "step", "", ""},
      {S::cancel, C::NoPage, C::ProgressMark, "", "", "", ""},
      {S::completed, C::NoPage, C::ProgressMark, "", "", "", ""},
      {S::customerScreenPayCompleted, C::NoPage, C::ProgressMark, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    TerminalState state;
    state.status = c.status;
    state.terminalName = QStringLiteral("Bar");
    state.terminalType = QStringLiteral("Netevia");
    state.loadingText = QStringLiteral("step");
    state.error = QStringLiteral("Approved");
    state.errorMessage = QStringLiteral("Card declined");
    // Set for each status on purpose: only the failed page may turn it into an offer to skip.
    state.skipFiscal = true;
    const C::View view = C::viewOf(state);
    EXPECT_EQ(view.page, c.page);
    EXPECT_EQ(view.mark, c.mark);
    EXPECT_EQ(view.title, c.title);
    EXPECT_EQ(view.text, c.text);
    EXPECT_EQ(view.errorMessage, c.errorMessage);
    EXPECT_EQ(view.terminalType, c.terminalType);
    EXPECT_EQ(view.canSkip, c.status == S::failed);
  }
  // Without a progress text of its own, the progress page says it is waiting.
  TerminalState loading;
  loading.status = S::loading;
  EXPECT_EQ(C::viewOf(loading).text, AppLocalizations::instance().text(u"terminalScreenContentLoading"));
  // A failure with nothing to skip offers Cancel only.
  TerminalState failed;
  failed.status = S::failed;
  EXPECT_FALSE(C::viewOf(failed).canSkip);
  // Either flag is enough: the table above gets the same offer with skipFiscal alone.
  failed.skipTerminal = true;
  EXPECT_TRUE(C::viewOf(failed).canSkip);
}

// The provider under the page is the one the venue reads, whichever form
// the payment flow gave it in: a stored provider key shows as the
// provider's name, the words among them in the interface's language.
TEST(TerminalScreenPages, TheProviderShowsByItsNameNeverByItsStoredKey) {
  using C = TerminalScreenController;
  struct Case {
    const char* language;
    const char* given;
    const char* shown;
  };
  // A text that is already a display name passes through unchanged, and a key with no name of its
  // own is shown as it was given, as with webKassa. The key "none" gives an empty line, while
  // "noDevice" gives words that follow the language.
  const std::vector<Case> cases = {
      {"en", "neteviaPinPad", "Netevia PinPad"},
      {"en", "Netevia PinPad", "Netevia PinPad"},
      {"en", "HalykPaxTerminal", "Halyk Pax Terminal"},
      {"en", "noDevice", "No device"},
      {"es", "noDevice", "Sin dispositivo"},
      {"ru", "virtual", "Виртуальный терминал"},
      {"en", "none", ""},
      {"en", "webKassa", "webKassa"},
  };
  // The provider stands on both the progress and the failure page, so both have to translate it.
  for (const S status : {S::loading, S::failed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.language) + " " + c.given + " " + std::to_string(static_cast<int>(status)));
      // The view takes its words from the language loaded at that moment, so this has to come
      // before viewOf().
      AppLocalizations::instance().load(QString::fromLatin1(c.language));
      TerminalState state;
      state.status = status;
      state.terminalName = QStringLiteral("Demo pin pad");
      state.terminalType = QString::fromLatin1(c.given);
      state.error = QStringLiteral("is not reachable");
      EXPECT_EQ(C::viewOf(state).terminalType, QString::fromUtf8(c.shown));
    }
  }
  // The localization is one object for the whole process. Tests that run later expect English
  // texts, so the language is put back.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

TEST(TerminalScreenPrintCopy, TheDialogOffersOnlyTheCopiesLeftToAsk) {
  using O = ReceiptPrintOption;
  // A copy is offered only if its option is to ask. "Always print" needs no question and "do not
  // print" wants none, so both drop out, and "both" appears only when the two copies are open.
  EXPECT_EQ(printCopyChoices(O::alwaysPrint, O::alwaysAsk), QStringList({"customer"}));
  EXPECT_EQ(printCopyChoices(O::alwaysAsk, O::doNotPrint), QStringList({"merchant"}));
  EXPECT_EQ(printCopyChoices(O::alwaysAsk, O::alwaysAsk), QStringList({"both", "merchant", "customer"}));
  EXPECT_TRUE(printCopyChoices(O::alwaysPrint, O::alwaysPrint).isEmpty());
  EXPECT_EQ(receiptPrintOptionByName(QStringLiteral("alwaysAsk")), O::alwaysAsk);
  // An unknown name falls back to printing nothing and does not raise an error.
  EXPECT_EQ(receiptPrintOptionByName(QStringLiteral("bogus")), O::doNotPrint);
}

TEST_F(TerminalScreenTest, ACardPaymentPrintsTheMerchantCopyAtOnceAndAsksForTheCustomerCopyLater) {
  // The stored 1 makes the merchant copy print at once and the stored 2 makes the customer copy a
  // question, as the calls below show.
  seedSettingRow(*account, "1", "print.merchant_copy", "1", "0", "0");
  seedSettingRow(*account, "2", "print.customer_copy", "2", "0", "0");
  // With this set, a card payment that settles the check leaves for the tips screen.
  session->ask = true;
  // The card details have to be on the device before the request is built from it.
  demo.virtualCardKind = QStringLiteral("Visa");
  demo.virtualCardNumber = QStringLiteral("1234");
  const AOrder order = storeOrder(QStringLiteral("501"), 20);
  TerminalPaymentInfo info = cardPayment(order, 20);
  info.isFullyPaid = true;
  auto controller = screen(paying(info, demo));
  ScreenWindow window(kTerminalScreen, QStringLiteral("controller"), controller.get());
  ASSERT_TRUE(window.loaded());
  controller->start();
  spinUntil([&] { return !shell->exits.empty(); });
  ASSERT_EQ(shell->exits.size(), 1u);
  EXPECT_EQ(static_cast<int>(shell->exits.front().kind), static_cast<int>(Exit::tips));
  // The merchant copy is already out when the screen leaves, while the customer's question has not
  // come up yet.
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:501"}));
  // The fake clock moves only when told to, so the wait can be tested to the millisecond: nothing
  // new at 9999, and the question once 10000 is reached.
  clock->advance(9999);
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:501"}));
  clock->advance(1);
  spinUntil([&] { return shell->calls.size() == 2; });
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:501", "ask:customer"}));
  // The virtual device's card type and digits went onto the payment row.
  const std::vector<Json> rows = storedPayments();
  ASSERT_FALSE(rows.empty());
  // The digits are looked for as plain text, so the check does not depend on where in the stored
  // data they stand.
  EXPECT_NE(json::text(rows.back(), "payment_data").indexOf(QStringLiteral("1234")), -1);
}

TEST_F(TerminalScreenTest, TheCopiesFollowTheWorkplacesOrderSettingsReadAsThePaymentStarts) {
  // The screen was opened asking for the merchant copy and printing none for
  // the customer; this workplace's stored settings say the opposite, and its
  // own row wins over the account's.
  settings.merchantCopy = ReceiptPrintOption::alwaysAsk;
  settings.customerCopy = ReceiptPrintOption::doNotPrint;
  seedSettingRow(*account, "1", "print.merchant_copy", "1", "1", "1");
  seedSettingRow(*account, "2", "print.customer_copy", "0", "0", "0");
  seedSettingRow(*account, "3", "print.customer_copy", "2", "1", "1");

  const AOrder order = storeOrder(QStringLiteral("502"), 20);
  TerminalPaymentInfo info = cardPayment(order, 20);
  info.isFullyPaid = true;
  auto controller = screen(paying(info, demo));
  ScreenWindow window(kTerminalScreen, QStringLiteral("controller"), controller.get());
  ASSERT_TRUE(window.loaded());
  controller->start();
  spinUntil([&] { return !shell->exits.empty(); });
  // The screen was opened with a setting that would have asked about the merchant copy. A print
  // without a question shows that the stored setting was used.
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:502"}));
  ASSERT_NE(bloc->orderSettings(), nullptr);
  // The row's id tells which of the two customer copy rows was taken, which is more than the
  // resulting value alone would show.
  EXPECT_EQ(bloc->orderSettings()->customerCopy->state().id, "3");
  clock->advance(10000);
  spinUntil([&] { return shell->calls.size() == 2; });
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:502", "ask:customer"}));
}

// The screen pays once it has read the workplace's order settings, without
// its page: until then it shows its progress. A failed read does not hold
// the money back; the copies then follow what the screen was opened with.
TEST_F(TerminalScreenTest, TheRunStartsOnOpeningOnceTheSettingsAreReadOrFailedToBe) {
  const AOrder order = storeOrder(QStringLiteral("505"), 20);
  TerminalPaymentInfo info = cardPayment(order, 20);
  info.isFullyPaid = true;
  {
    // The gate holds back the read of the settings, so the test can look at the screen between its
    // opening and the payment.
    gated = std::make_shared<GatedSettingsRepository>(store->repository);
    auto controller = screen(paying(info, demo));
    controller->start();
    // Gives a payment that wrongly starts early the time to show itself before the checks that
    // nothing has happened.
    QTest::qWait(20);
    EXPECT_EQ(controller->page(), TerminalScreenController::LoadingPage);
    EXPECT_EQ(bloc->state().status, S::initial);
    EXPECT_TRUE(storedPayments().empty());
    gated->open();
    spinUntil([&] { return !shell->exits.empty(); });
    EXPECT_NE(bloc->orderSettings(), nullptr);
    EXPECT_EQ(storedPayments().size(), 1u);
  }

  shell = std::make_shared<RecordingTerminalShell>();
  // The first controller went with its block, so the machine it used can now be replaced. The
  // shared handle has to be reset as well, or the next screen would be given the old machine.
  makeBloc();
  shared.reset();
  gated.reset();
  storeThere = false;
  // Differs from the fixture's default, so a printed merchant copy can only come from the settings
  // the screen was opened with.
  settings.merchantCopy = ReceiptPrintOption::alwaysPrint;
  const AOrder second = storeOrder(QStringLiteral("506"), 20);
  info = cardPayment(second, 20);
  info.isFullyPaid = true;
  auto controller = screen(paying(info, demo));
  controller->start();
  spinUntil([&] { return !shell->exits.empty(); });
  // No order settings reach the machine after a failed read, and the payment still goes through to
  // its exit.
  EXPECT_EQ(bloc->orderSettings(), nullptr);
  EXPECT_EQ(shell->calls, QStringList({"merchantCopy:506"}));
}

// Each way a payment fails ends on its page with a way back: a cancel
// leaves at once; a refusal, no device or a time-out shows the failure,
// whose Cancel goes back to the checkout and reloads it.
TEST_F(TerminalScreenTest, EachFailureOfTheRunEndsOnItsPageWithAWayBack) {
  struct Case {
    const char* name;
    // Prepares the scripted terminal for the case. It has to run before start(), because the
    // answer must be waiting when the payment asks for it.
    std::function<void()> arrange;
    bool withDevice;
    TerminalScreenController::Page page;
    bool offersCancel;
  };
  const std::vector<Case> cases = {
      {"declined",
       [this] {
         // A failure with a message counts as a refusal and shows its page. The last case sends a
         // failure without one, which counts as a cancel and leaves at once.
         script->answers.push_back(
             TerminalResult::failure(AppTerminalTypeProvider::netevia, QStringLiteral("Declined")));
       },
       true, TerminalScreenController::FailedPage, true},
      {"no device", [] {}, false, TerminalScreenController::FailedPage, true},
      {"time-out",
       [this] {
         // Queued as an exception and not as an answer, so the time-out is thrown into the run. It
         // must end on the same page as a refusal.
         script->raises.push_back(std::make_exception_ptr(RequestTimeoutException(QStringLiteral("/pay"))));
       },
       true, TerminalScreenController::FailedPage, true},
      {"cancelled",
       [this] { script->answers.push_back(TerminalResult::failure(AppTerminalTypeProvider::netevia)); }, true,
       TerminalScreenController::NoPage, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new shell for each case, so that the calls of the case before are not counted again.
    shell = std::make_shared<RecordingTerminalShell>();
    const QString id = QStringLiteral("52") + QString::number(++n);
    const AOrder order = storeOrder(id, 20);
    c.arrange();
    auto controller = screen(paying(cardPayment(order, 20), c.withDevice ? std::optional(gateway) : std::nullopt));
    controller->start();
    // Waits for either sign, because a cancelled run never shows the failure page and a failed one
    // makes no call until it is dismissed.
    spinUntil([&] { return !shell->calls.isEmpty() || controller->page() == TerminalScreenController::FailedPage; });
    EXPECT_EQ(controller->page(), c.page);
    if (c.offersCancel) {
      EXPECT_FALSE(controller->text().isEmpty());
      EXPECT_TRUE(shell->calls.isEmpty());
      controller->cancel();
      // The screen is left first and the checkout reloaded after it, and both have happened by the
      // time cancel() returns.
      EXPECT_EQ(shell->calls, QStringList({QStringLiteral("leave"), QStringLiteral("reload:") + id}));
    } else {
      // A run cancelled at the terminal leaves without the reload.
      EXPECT_EQ(shell->calls, QStringList({"leave"}));
    }
    EXPECT_TRUE(shell->exits.empty());
  }
}

TEST_F(TerminalScreenTest, ACashPaymentThatSettlesTheCheckGoesToTheReceiptOptionsAndPrintsNoCopy) {
  // This and the next line would bring a merchant copy and the tips screen for a card. Cash must
  // ignore both.
  settings.merchantCopy = ReceiptPrintOption::alwaysPrint;
  session->ask = true;
  const AOrder order = storeOrder(QStringLiteral("502"), 12.35);
  TerminalPaymentInfo info = cardPayment(order, 12.35);
  info.pricetypeid = session->cash;
  info.isCash = true;
  info.isFullyPaid = true;
  // The change goes with 20 handed over for a check of 12.35.
  info.changeAmount = 7.65;
  auto controller = screen(paying(info));
  controller->start();
  spinUntil([&] { return !shell->exits.empty(); });
  ASSERT_EQ(shell->exits.size(), 1u);
  EXPECT_EQ(static_cast<int>(shell->exits.front().kind), static_cast<int>(Exit::receiptOptions));
  // Passes the moment at which a card payment would ask for the customer copy, so a late question
  // would be caught too.
  clock->advance(10000);
  QTest::qWait(10);
  EXPECT_TRUE(shell->calls.isEmpty()) << shell->calls.join(u' ').toStdString();
}

TEST_F(TerminalScreenTest, AFailurePageClosesTheScreenAfterFiveSecondsAndCancelsTheFlow) {
  const AOrder order = storeOrder(QStringLiteral("503"), 20);
  auto controller = screen(paying(cardPayment(order, 20), gateway));
  // The refusal is queued before the run starts, so the first request to the terminal meets it.
  script->answers.push_back(
      TerminalResult::failure(AppTerminalTypeProvider::netevia, QStringLiteral("Declined")));
  ScreenWindow window(kTerminalScreen, QStringLiteral("controller"), controller.get());
  ASSERT_TRUE(window.loaded());
  controller->start();
  waitFor(S::failed);
  EXPECT_EQ(window.item("terminalPage")->property("page").toInt(), TerminalScreenController::FailedPage);
  EXPECT_EQ(window.text("terminalText"), "Declined");
  EXPECT_TRUE(window.shown("cancelButton"));
  // Nothing can be skipped in a single payment, so the page offers Cancel and none of the other
  // buttons.
  EXPECT_FALSE(window.shown("skipButton"));
  EXPECT_FALSE(window.shown("payHereButton"));
  EXPECT_FALSE(window.shown("confirmButton"));
  EXPECT_EQ(window.item("terminalMark")->property("color").value<QColor>(),
            KitTheme::instance().colors().error);
  // One millisecond short of five seconds the screen must still be there. The next millisecond
  // closes it, with no tap needed.
  clock->advance(4999);
  QTest::qWait(10);
  EXPECT_TRUE(shell->calls.isEmpty());
  clock->advance(1);
  // The flow's cancel ends the terminal's run; the failure stays the state.
  spinUntil([&] { return shell->calls.size() >= 2; });
  EXPECT_EQ(shell->calls, QStringList({"leave", "reload:503"}));
}

TEST_F(TerminalScreenTest, AShiftCloseFailureOffersSkipWhichClosesTheShiftWithoutThatDevice) {
  useDevices({device(QStringLiteral("11"), AppTerminalTypeProvider::netevia, QStringLiteral("One")),
              device(QStringLiteral("12"), AppTerminalTypeProvider::netevia, QStringLiteral("Two"))});
  setting("fiscal.settings", QStringLiteral(R"({"default":"webKassa","afterPayment":"0"})"));
  // Only one refusal is queued, so it falls to the first device, 11. The second device does not
  // get it.
  script->answers.push_back(
      TerminalResult::failure(AppTerminalTypeProvider::netevia, QStringLiteral("Declined")));
  TerminalRouteArgs request;
  request.reportData = TerminalReportInfo{};
  request.reportData->reportType = TerminalReportType::closeShift;
  auto controller = screen(request);
  ScreenWindow window(kTerminalScreen, QStringLiteral("controller"), controller.get());
  ASSERT_TRUE(window.loaded());
  controller->start();
  waitFor(S::failed);
  ASSERT_TRUE(window.tap("skipButton"));
  // The tap puts the failed device on the skip list, which goes into the next run of the shift
  // close.
  ASSERT_EQ(controller->skipList().size(), 1u);
  EXPECT_EQ(controller->skipList().front().id, "11");
  waitFor(S::completed);
  // The close after the frame leaves the screen; the failure's timer does nothing more.
  spinUntil([&] { return !shell->calls.isEmpty(); });
  // Runs through the five seconds after which a failure page closes itself. A timer still active
  // would add a second "leave" to the calls.
  clock->advance(5000);
  QTest::qWait(10);
  EXPECT_EQ(shell->calls, QStringList({"leave"}));
  QStringList closed;
  for (const auto& sent : script->sent) closed << sent.paymentDevice->id;
  // Device 11 appears once, from the run that failed. After the skip only 12 is asked, so the
  // skipped device is not tried again.
  EXPECT_EQ(closed, (QStringList{"11", "12"}));
}

// Going past a closed batch needs the operation's right confirmed by PIN.
TEST_F(TerminalScreenTest, SkippingTheClosedBatchWarningAsksForTheAccessPin) {
  struct Case {
    const char* name;
    bool isVoid;
    const char* right;
  };
  const std::vector<Case> cases = {{"void", true, "pos.order.void_payment"},
                                   {"tip adjustment", false, "pos.order.adjust_tips"}};
  useDevices({gateway});
  // Closing the batch of device 6, on which both payments were taken, is what makes the machine
  // stop at the warning.
  closeBatchOf(QStringLiteral("6"));
  int n = 0;
  for (const Case& c : cases) {
    // The orders are 511 and 512 and their payments 5119 and 5129, so the two cases share no rows.
    const QString id = QStringLiteral("51") + QString::number(++n);
    const AOrder order =
        storeOrder(id, 20, {payment(id + QStringLiteral("9"), 20, session->slip, gatewayData(), "6")},
                   QStringLiteral("1"));
    TerminalPaymentInfo info = cardPayment(order, 20);
    info.paymentId = id + QStringLiteral("9");
    info.paymentData = gatewayData();
    if (c.isVoid) {
      info.isVoid = true;
    } else {
      // Both the amount and the id are needed for the request to count as a tip change; otherwise
      // it would run as a new card payment.
      info.tipAmount = 3;
      info.tipId = QStringLiteral("tip1");
    }
    shell = std::make_shared<RecordingTerminalShell>();
    // Each case starts with a new machine, not one left by the case before. The shared handle is
    // reset so that the screen gets the new one.
    makeBloc();
    shared.reset();
    auto controller = screen(paying(info, gateway));
    controller->start();
    // A void asks for confirmation before it comes to the closed batch. A tip change has no such
    // question and reaches the warning by itself.
    if (c.isVoid) {
      waitFor(S::dialog);
      controller->confirm();
    }
    waitFor(S::warningDialog);
    // The requests sent so far are the mark to compare with: a refused PIN must add none, and a
    // granted one must add at least one.
    const size_t sent = script->sent.size();
    controller->skipWarning();
    // A refusal changes nothing that could be waited for, so the test gives a wrong request some
    // time to appear.
    QTest::qWait(20);
    // The right asked for depends on the operation, so someone allowed to adjust tips is not
    // thereby allowed to void.
    EXPECT_EQ(shell->calls, QStringList({QStringLiteral("access:") + QString::fromLatin1(c.right)}))
        << c.name;
    EXPECT_EQ(bloc->state().status, S::warningDialog) << c.name;
    EXPECT_EQ(script->sent.size(), sent) << c.name;

    // The refusal left the warning open, so the same screen can ask again and go on once the right
    // is granted.
    shell->grant = true;
    controller->skipWarning();
    spinUntil([&] { return script->sent.size() > sent; });
    EXPECT_GT(script->sent.size(), sent) << c.name;
  }
}

TEST_F(TerminalScreenTest, TheWaitCustomerPagePaysHereOnThisTerminal) {
  // With the customer display open, the machine waits for the customer to pay there and does not
  // start on this terminal.
  session->displayOpen = true;
  const AOrder order = storeOrder(QStringLiteral("504"), 20);
  auto controller = screen(paying(cardPayment(order, 20), demo));
  ScreenWindow window(kTerminalScreen, QStringLiteral("controller"), controller.get());
  ASSERT_TRUE(window.loaded());
  controller->start();
  waitFor(S::waitCustomerScreen);
  EXPECT_EQ(window.text("terminalText"), "Wait for customer to pay");
  EXPECT_EQ(window.item("terminalPage")->property("page").toInt(),
            TerminalScreenController::WaitCustomerPage);
  // This page has a dismiss button of its own in place of Cancel, and no title, since the terminal
  // has not been put to work yet.
  EXPECT_TRUE(window.shown("waitDismissButton"));
  EXPECT_FALSE(window.shown("cancelButton"));
  EXPECT_FALSE(window.shown("terminalTitle"));
  // Paying here takes the payment back from the customer display, and the same run then goes on to
  // a stored payment and an exit.
  ASSERT_TRUE(window.tap("payHereButton"));
  spinUntil([&] { return !shell->exits.empty(); });
  EXPECT_TRUE(bloc->isPayHere());
  EXPECT_FALSE(storedPayments().empty());
}

}  // namespace
