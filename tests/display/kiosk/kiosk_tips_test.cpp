/*
 * Tests the kiosk's tip and receipt steps at two levels. The first tests call the tip rules, the
 * calculator and the receipt rules directly with tables of numbers. The fixture then puts
 * KioskTipsController over a real KioskMenuSelectedBloc, with a recording card terminal, navigator
 * and dialog host, and follows an order from the tip question through the card payment to the
 * receipt options and back to the start. Work there is asynchronous: a test notes a counter or the
 * number of states, acts, and spins until it grows. The fixture's clock is moved by hand, so the
 * timed return needs no real waiting.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "display/checkout/checkout_recorders.h"
#include "display/kiosk/screens/receipt/kiosk_receipt_options_controller.h"
#include "display/kiosk/screens/receipt/kiosk_receipt_options_rules.h"
#include "display/kiosk/screens/tips/kiosk_tip_calculator.h"
#include "display/kiosk/screens/tips/kiosk_tips_controller.h"
#include "display/kiosk/screens/tips/kiosk_tips_rules.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/payment/terminal_data.h"
#include "domain/payment/terminal_result.h"
#include "domain/usecases/venue/sales_points.h"
#include "kiosk_engine_fixture.h"

namespace kiosk_tips_test {

using KioskTipsRules::KioskTipChoice;

// The base is the subtotal, or with the last argument set the subtotal and taxes: 40 + 4.8 = 44.8.
TEST(KioskTipAmounts, OneBaseForTilesTotalsAndTheCharge) {
  EXPECT_DOUBLE_EQ(KioskTipsRules::tipBase(40, 4.8, false), 40);
  EXPECT_DOUBLE_EQ(KioskTipsRules::tipBase(40, 4.8, true), 44.8);
  struct Tile {
    const char* name;
    double percent;
    double base;
    // No value means that the tile shows its name alone, which differs from an amount of 0.
    std::optional<double> amount;
  };
  // Two small percents part ways here. 0.001 % of 40 is 0.0004, which would write as 0.00, so no
  // amount is shown; 0.2 % of 40 is 0.08, which writes as 0.08 but lies under 0.1, so the tile
  // shows 0.
  const Tile tiles[] = {
      {"15 % of 40", 15, 40, 6.0},
      {"a 0 % preset shows its name only", 0, 40, std::nullopt},
      {"the custom preset shows its name only", KioskTipsRules::kCustomPercent, 40, std::nullopt},
      {"a percent that writes as 0.00", 0.001, 40, std::nullopt},
      {"under 0.1 shows 0", 0.2, 40, 0.0},
      {"15 % of subtotal and taxes", 15, 44.8, 6.72},
  };
  for (const Tile& t : tiles) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(KioskTipsRules::tileAmount(t.percent, t.base), t.amount);
  }

  // Without a tip these come to 40 + 4.8 + 1 - 2 = 43.8. The negative adjustment is simply added,
  // and each expected total below is 43.8 plus the charged tip.
  const KioskTipsRules::KioskTipTotals totals{40, 4.8, 1.0, -2.0, QStringLiteral("Promo")};
  struct Choice {
    const char* name;
    KioskTipChoice choice;
    double charged;
    double total;
  };
  // The choice is filled by position. In these rows the second flag marks a typed tip, the fourth
  // tells a typed percent from a typed amount, and the last number is what was typed. On the base
  // of 44.8, 15 % gives 6.72, a typed 10 % gives 4.48, and 0.2 % gives 0.0896, which is under 0.1
  // and so charges nothing.
  const Choice choices[] = {
      {"nothing chosen", KioskTipChoice{}, 0, 43.8},
      {"15 % preset", KioskTipChoice{true, false, 15, false, 0}, 6.72, 50.52},
      {"a preset under 0.1 charges 0", KioskTipChoice{true, false, 0.2, false, 0}, 0, 43.8},
      {"typed 10 %", KioskTipChoice{true, true, 0, true, 10}, 4.48, 48.28},
      {"typed 3.50", KioskTipChoice{true, true, 0, false, 3.5}, 3.5, 47.3},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.name);
    // Whatever the choice, the totals and the card take the same tip.
    EXPECT_DOUBLE_EQ(KioskTipsRules::chargedTip(c.choice, 44.8), c.charged);
    EXPECT_DOUBLE_EQ(KioskTipsRules::grandTotal(totals, c.choice, 44.8), c.total);
  }
}

TEST(KioskTipAmounts, TheTotalsLineNamesWhatIsAdded) {
  const auto money = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
  // Drops the first nine characters of the key and puts the rest in capitals, so the expected line
  // shows which key was asked for without needing real translations.
  const auto words = [](const char* key) { return QString::fromLatin1(key).mid(9).toUpper(); };
  // A negative adjustment is written with its own sign and no plus, a positive one with a plus. In
  // the second line below, taxes and fee of 0 are left out, while a tip of 0 is still named.
  EXPECT_EQ(KioskTipsRules::totalsLine({40, 4.8, 1, -2, QStringLiteral("Promo")}, 6, money, words),
            QStringLiteral("$40.00 + $4.80 TAXES + $1.00 FEETAXES \n+ $6.00 TIP  $-2.00 PROMO "));
  EXPECT_EQ(KioskTipsRules::totalsLine({40, 0, 0, 1.5, QStringLiteral("Fee")}, 0, money, words),
            QStringLiteral("$40.00 \n+ $0.00 TIP + $1.50 FEE "));
}

// Each row: the mode, the keys, and the field's entry after each key.
TEST(KioskTipAmounts, TheNoTipAndCustomTilesSpeakTheCustomersLanguage) {
  // Translates just the two keys the tiles should ask for and hands back others unchanged, so a
  // wrong key would show up as the tile's name.
  const auto spanish = [](const char* key) {
    if (QLatin1String(key) == QLatin1String("kioskButtonsNoTips")) return QStringLiteral("Sin propina");
    if (QLatin1String(key) == QLatin1String("kioskButtonsCustomTips")) return QStringLiteral("Otra propina");
    return QString::fromLatin1(key);
  };
  struct Case {
    const char* name;
    double percent;
    const char* shown;
  };
  // The presets at 0 and at the custom marker get translated words. Those at 0.5 and 15 keep the
  // name stored with them.
  const Case cases[] = {
      {"No tip", 0, "Sin propina"},
      {"Custom", KioskTipsRules::kCustomPercent, "Otra propina"},
      {"Round up", 0.5, "Round up"},
      {"15%", 15, "15%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KioskTipsRules::tileName(QString::fromLatin1(c.name), c.percent, spanish), QString::fromUtf8(c.shown))
        << c.name;
  }
}

TEST(KioskTipCalculatorKeys, AmountsAsCentsAndWholePercentsAtMostAHundred) {
  struct Case {
    const char* name;
    const char* mode;
    std::vector<const char*> keys;
    // What the entry reads after the key at the same position, so both lists must have the same
    // length.
    std::vector<const char*> entries;
  };
  // An amount is typed from the right as cents: 1, 2, 5 read 0.01, 0.12, 1.25, and ".00" then
  // multiplies by a hundred to 125.00. A percent grows as a whole number: 5, 50, and the next key
  // would make 501, which is capped at 100.
  const Case cases[] = {
      {"cents then a hundredfold", "$", {"1", "2", "5", ".00"}, {"0.01", "0.12", "1.25", "125.00"}},
      {"a tenfold of cents", "$", {"5", "0", "1"}, {"0.05", "0.50", "5.01"}},
      {"zero on nothing does nothing", "$", {"0", "3"}, {"", "0.03"}},
      {"percent capped", "%", {"5", "0", "1"}, {"5", "50", "100"}},
      {"no hundredfold of a percent", "%", {"2", ".00"}, {"2", "2"}},
      {"clear starts afresh", "$", {"4", "clear", "7"}, {"0.04", "", "0.07"}},
      {"a mode key empties the entry", "$", {"4", "%", "3"}, {"0.04", "", "3"}},
      {"backspace takes the last character",
       "%",
       {"4", "2", "back", "back", "back"},
       {"4", "42", "4", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskTipCalculator calc(QStringLiteral("$"), QLatin1String(c.mode), 40);
    ASSERT_EQ(c.keys.size(), c.entries.size());
    for (size_t i = 0; i < c.keys.size(); ++i) {
      const QString key = QLatin1String(c.keys[i]);
      // The named keys are sorted out before the digits because zero and ".00" have methods of
      // their own; toInt() would turn both into a plain 0.
      if (key == QLatin1String("clear"))
        calc.clear();
      else if (key == QLatin1String("back"))
        calc.backspace();
      else if (key == QLatin1String("%") || key == QLatin1String("$"))
        calc.chooseMode(key);
      else if (key == QLatin1String("0"))
        calc.zero();
      else if (key == QLatin1String(".00"))
        calc.hundred();
      else
        calc.digit(key.toInt());
      EXPECT_EQ(calc.entry(), QLatin1String(c.entries[i])) << "after " << c.keys[i];
    }
    EXPECT_EQ(calc.fieldText(), calc.mode() + QStringLiteral("  ") + calc.entry());
  }
}

TEST(KioskTipCalculatorKeys, TheHintShowsWhatAPercentComesToAndNextNeedsAnEntry) {
  KioskTipCalculator calc(QStringLiteral("$"), QStringLiteral("%"), 40);
  // The hint has three forms: "0.0" on a fresh calculator, the currency with nothing after it once
  // the entry was cleared, and otherwise the worth of the percent, here 15 % of 40 = 6.00.
  EXPECT_EQ(calc.hint(), QStringLiteral("$  0.0"));
  EXPECT_FALSE(calc.next().has_value()) << "an empty entry gives nothing";
  calc.digit(1);
  calc.digit(5);
  EXPECT_EQ(calc.hint(), QStringLiteral("$  6.00"));
  // Asking for the result does not use up the entry: next() is called several times in a row and
  // answers the same.
  ASSERT_TRUE(calc.next().has_value());
  EXPECT_DOUBLE_EQ(calc.next()->value, 15);
  EXPECT_FALSE(calc.next()->isAmount);
  calc.clear();
  EXPECT_EQ(calc.hint(), QStringLiteral("$  "));
  calc.chooseMode(QStringLiteral("$"));
  calc.digit(3);
  EXPECT_TRUE(calc.next()->isAmount);
}

TEST(KioskReceiptChannels, FormsPhoneCheckAndWhatPrintAndCloseLeaveDue) {
  using KioskReceiptOptionsRules::KioskChannelForm;
  // The arguments are whether the receipt was sent, whether the customer opened the channel, and
  // the contact known so far. Being sent outranks the other two, and either of those is enough to
  // open the field.
  EXPECT_EQ(KioskReceiptOptionsRules::channelForm(false, false, QString()), KioskChannelForm::button);
  EXPECT_EQ(KioskReceiptOptionsRules::channelForm(false, false, QStringLiteral("a@b.kz")),
            KioskChannelForm::field)
      << "a contact given earlier opens the field at once";
  EXPECT_EQ(KioskReceiptOptionsRules::channelForm(false, true, QString()), KioskChannelForm::field);
  EXPECT_EQ(KioskReceiptOptionsRules::channelForm(true, true, QStringLiteral("x")), KioskChannelForm::sent);

  const QString mask = QLatin1String(KioskReceiptOptionsRules::kDefaultMask);
  // The sendable number below has these 15 characters too. If the default mask changes its length,
  // this stops the test before the rows fail for a less obvious reason.
  ASSERT_EQ(mask.size(), 15);
  struct Phone {
    const char* entry;
    bool refused;
    bool sendable;
  };
  // Refused and sendable are not opposites: an empty entry is neither, so no error greets a
  // customer who has typed nothing. The last three rows have the full length and fail on a letter
  // alone, be it Latin or Cyrillic.
  const Phone phones[] = {
      {"", false, false},
      {"+1 555 010", true, false},
      {"+1 555 010 0199", false, true},
      {"+1 555 010 01a9", true, false},
      {"+1 555 010 01б9", true, false},
      {"+1 555 010 01Ё9", true, false},
  };
  for (const Phone& p : phones) {
    SCOPED_TRACE(p.entry);
    EXPECT_EQ(KioskReceiptOptionsRules::phoneRefused(QString::fromUtf8(p.entry), mask), p.refused);
    EXPECT_EQ(KioskReceiptOptionsRules::phoneSendable(QString::fromUtf8(p.entry), mask), p.sendable);
  }

  // Each contact is followed by whether its channel was already served. The phone is left out for
  // that reason, and the email still due is trimmed of its blanks.
  const auto print = KioskReceiptOptionsRules::printRequest(QStringLiteral(" +1 555 "), true,
                                                            QStringLiteral(" ann@shop.kz "), false);
  EXPECT_EQ(print.phone, std::nullopt) << "a served channel is left out";
  EXPECT_EQ(print.email, QStringLiteral("ann@shop.kz"));
  EXPECT_FALSE(print.skipPrinting);
  // Closing with no contact and nothing sent gives no request at all. Once a channel was served
  // there is a request, but it skips the paper and carries no contact, so nothing is sent twice.
  EXPECT_FALSE(KioskReceiptOptionsRules::closeRequest(QString(), false, QString(), false).has_value());
  const auto close = KioskReceiptOptionsRules::closeRequest(QStringLiteral("+1"), true, QString(), false);
  ASSERT_TRUE(close.has_value());
  EXPECT_TRUE(close->skipPrinting);
  EXPECT_EQ(close->phone, std::nullopt);
  EXPECT_EQ(close->email, std::nullopt);
  const std::vector<int> both{0, 1}, neither{2};
  EXPECT_TRUE(KioskReceiptOptionsRules::offersSms(both));
  EXPECT_TRUE(KioskReceiptOptionsRules::offersEmail(both));
  EXPECT_FALSE(KioskReceiptOptionsRules::offersSms(neither) ||
               KioskReceiptOptionsRules::offersEmail(neither));
}

// A card terminal that approves, recording what it was asked to charge.
class KioskTipsTerminal : public TerminalOperation {
 public:
  explicit KioskTipsTerminal(TerminalData asked) : asked(std::move(asked)) {}
  // A decline is a normal result with an error text, not an exception, and it carries card data
  // just as an approval does.
  QCoro::Task<TerminalResult> send() override {
    TerminalResult result;
    result.result = declines ? TransactionResult::error : TransactionResult::success;
    if (declines) result.error = QStringLiteral("Declined");
    result.data = Json{{"pan", "**4242"}};
    co_return result;
  }
  QCoro::Task<bool> disconnection() override { co_return true; }
  TerminalData asked;
  bool declines = false;
};

// The dialogs the page raises, kept without a window.
class KioskTipsDialogs : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  // Shares ownership, so a dialog can still be questioned after it has closed.
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// The tips page over the real kiosk machine and the simulated back office,
// with a card terminal that approves: 8 salads (40.00) or 10 fries (40.00
// with 12 % VAT and a 5 % fee).
class KioskTipsScreenTest : public KioskEngineTest {
 protected:
  // The base fixture has already built a bloc. Its subscription is cancelled and the bloc dropped,
  // then a new one is built from the same services with terminal, printing and receipt callbacks
  // that the tests can watch.
  void SetUp() override {
    KioskEngineTest::SetUp();
    watching.cancel();
    bloc.reset();
    KioskMenuSelectedBloc::Services s = services();
    s.getAutomatedPoints = sl<GetAutomatedPoints>();
    // Called for each payment attempt. The terminal is shared between the payment and `charged`,
    // so a test can read what was asked of it later on, and it takes its answer from declineNext
    // at the moment it is made.
    s.terminals = [this](TerminalData data) -> std::shared_ptr<TerminalOperation> {
      auto made = std::make_shared<KioskTipsTerminal>(std::move(data));
      made->declines = declineNext;
      charged.push_back(made);
      return made;
    };
    s.printPaymentReceipt = [this](QString, bool, std::optional<TOrderPriceType>) -> QCoro::Task<> {
      ++papers;
      co_return;
    };
    // The signal that deliver() waits for.
    s.receiptHandled = [this] { ++handled; };
    bloc = std::make_unique<KioskMenuSelectedBloc>(std::move(s));
    // The deleter does nothing because the fixture's unique_ptr owns the bloc. This pointer keeps
    // nothing alive, so the page has to go before the bloc does.
    shared = std::shared_ptr<KioskMenuSelectedBloc>(bloc.get(), [](KioskMenuSelectedBloc*) {});
    watching = bloc->onState([this](const KioskMenuState& state) { states.push_back(state); });
    sql("DELETE FROM s_tips");
    // The sort numbers fix the tile rows used below: 0 is 15 %, 1 is no tip, 2 is 0.2 % and 3 is
    // the custom tip.
    put("s_tips", {tip("1", "15%", "15", "1"), tip("2", "No tip", "0", "2"), tip("3", "Little", "0.2", "3"),
                   tip("4", "Custom", "-1", "4")});
    bloc->apid = QStringLiteral("1");
    KioskInterfaceSettings::apply(Json{{"print_options", "0,1"}});
    run(sl<SyncTable>()->handle(QStringLiteral("s_clients")));
  }
  void TearDown() override {
    // The page goes first, while the bloc it works on still exists.
    page.reset();
    KioskEngineTest::TearDown();
  }

  static Row tip(const char* id, const char* name, const char* percent, const char* sort) {
    return Json{{"id", id},           {"name", name},        {"percent", percent},
                {"sortnumber", sort}, {"mark_deleted", "0"}, {"isgroup", "0"},
                {"parentid", "0"}};
  }
  // Builds a line by hand for tests that need no taxes: a price of 5 and a quantity of 8 give a
  // sum of 40.
  static TOrder kioskTipsLine(const char* item, const char* name, double price, double quantity) {
    TOrder line;
    line.id = QStringLiteral("L") + QLatin1String(item);
    line.itemid = QLatin1String(item);
    line.name = QLatin1String(name);
    line.price = price;
    line.quantity = quantity;
    line.salesum = price;
    line.sum = price * quantity;
    return line;
  }

  // The lines of `count` of an item as the menu adds them, with its taxes.
  std::vector<TOrder> ordered(const char* id, int count) {
    // Starts from an empty order; otherwise the lines of an earlier case would be priced along
    // with these.
    bloc->tOrders.clear();
    KioskItemSelectEvent select;
    select.item = *item(id);
    select.count = count;
    select.addDirectly = true;
    send(select);
    return bloc->tOrders;
  }

  void openPage(std::vector<TOrder> lines, bool tipUse = true, bool withTaxes = false) {
    KioskTipsController::Services s;
    s.bloc = shared;
    s.navigator = &navigator;
    // Looked up each time a dialog is raised, so a test may set hostOverride after the page was
    // made.
    s.dialogHost = [this]() -> KitDialogHost* { return hostOverride ? hostOverride : &dialogs; };
    s.formatPrice = [](double v) { return QStringLiteral("$") + QString::number(v, 'f', 2); };
    s.tipUse = [tipUse] { return tipUse; };
    s.tipsWithTaxes = [withTaxes]() -> QCoro::Task<bool> { co_return withTaxes; };
    s.chooseDevice =
        [this](std::vector<SPaymentDevice> devices) -> QCoro::Task<std::optional<SPaymentDevice>> {
      // Notes how many devices were offered, so a test can tell that the question was never put.
      asked.push_back(devices.size());
      co_return devices.front();
    };
    s.phoneMask = QLatin1String(KioskReceiptOptionsRules::kDefaultMask);
    s.cardDevices = []() -> QCoro::Task<std::vector<SPaymentDevice>> { co_return {}; };
    s.voidOrder = [this](AOrder order, QString reason) -> QCoro::Task<> {
      voids << order.dOrder.id + QLatin1Char(' ') + reason;
      co_return;
    };
    // A copy, since the same lines are moved into the page further down.
    bloc->tOrders = lines;
    // The checkout priced the order (and read the presets) before its
    // pay-here opened the page.
    states.clear();
    // The states were emptied just before, so the wait below can only end on a ready state from
    // this pricing and not on one left from an earlier page.
    bloc->checkoutScreenOpened();
    spinUntil([&] { return last<KioskCheckoutScreenReadyState>() != nullptr; });
    page = std::make_unique<KioskTipsController>(std::move(s), std::move(lines), AOrder{}, QString());
  }
  void waitFor(KioskTipsController::View view) {
    spinUntil([&] { return page->view() == view; });
    // A failed ASSERT leaves this helper only; the calling test runs on, so later checks may fail
    // as a result.
    ASSERT_EQ(page->view(), view);
  }
  QString tileAmount(int row) const { return page->tileRows()[static_cast<size_t>(row)].amount; }
  // Taps a tile and waits for the order priced with it.
  void choose(int row) {
    // Only states that arrive after this count are looked at, because an earlier ready state would
    // end the wait before the new tip was priced.
    const size_t before = states.size();
    page->tapTile(row);
    spinUntil([&] {
      for (size_t i = before; i < states.size(); ++i)
        if (states[i].is<KioskCheckoutScreenReadyState>()) return true;
      return false;
    });
    settle();
  }
  // Next pressed twice, as an impatient customer does.
  void payAndWaitForTheReceipt() {
    page->next();
    page->next();
    waitFor(KioskTipsController::View::ReceiptOptions);
  }
  void deliver(const std::function<void()>& action) {
    // The count is taken before the action, so a handler that ends at once is not missed.
    const int before = handled;
    action();
    spinUntil([&] { return handled > before; });
    ASSERT_GT(handled, before) << "the handler never ended";
    settle();
  }

  std::shared_ptr<KioskMenuSelectedBloc> shared;
  RecordingCheckoutNavigator navigator;
  KioskTipsDialogs dialogs;
  KitDialogHost* hostOverride = nullptr;
  std::unique_ptr<KioskTipsController> page;
  std::vector<std::shared_ptr<KioskTipsTerminal>> charged;
  std::vector<size_t> asked;
  QStringList voids;
  bool declineNext = false;
  int papers = 0;
  int handled = 0;
};

// Follows one tip through the tile, the priced order, the totals line and the card, which must all
// agree.
TEST_F(KioskTipsScreenTest, APresetTipIsShownPricedAndChargedOnOneBase) {
  struct Case {
    const char* name;
    const char* item;
    int count;
    bool withTaxes;
    const char* tile;
    double tip;
  };
  // Both orders have a subtotal of 40. The second adds 12 % VAT, 4.80, so its tip is 15 % of 44.80
  // = 6.72. The 5 % fee stays out of the base; with it the tip would be 7.02.
  const Case cases[] = {
      {"subtotal only", "2005", 8, false, "$6.00", 6},
      {"subtotal and taxes", "2002", 10, true, "$6.72", 6.72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the terminals of the case before are dropped for the count
    // of one to hold.
    charged.clear();
    openPage(ordered(c.item, c.count), true, c.withTaxes);
    waitFor(KioskTipsController::View::Tips);
    ASSERT_EQ(page->tileRows().size(), 4u);
    EXPECT_EQ(page->tileRows()[0].name, QStringLiteral("15%"));
    EXPECT_EQ(tileAmount(0), QLatin1String(c.tile));
    EXPECT_EQ(tileAmount(1), QString()) << "a 0 % preset shows its name only";
    EXPECT_EQ(tileAmount(2), QStringLiteral("$0.00")) << "a tip under 0.1 shows 0";
    EXPECT_FALSE(page->tipChosen()) << "Next waits for a tip";
    EXPECT_EQ(page->totalText(), QString());

    choose(0);
    EXPECT_TRUE(page->tipChosen());
    EXPECT_TRUE(page->tileRows()[0].selected);
    EXPECT_DOUBLE_EQ(bloc->tipAmount, c.tip) << "the order is priced with the tip it shows";
    EXPECT_DOUBLE_EQ(page->chargedTip(), c.tip);
    EXPECT_TRUE(page->totalsLine().contains(QStringLiteral("+ $") + QString::number(c.tip, 'f', 2)));

    payAndWaitForTheReceipt();
    // Next was pressed twice, yet only one terminal may have been made.
    ASSERT_EQ(charged.size(), 1u);
    const TerminalData& card = charged.front()->asked;
    EXPECT_DOUBLE_EQ(card.tipAmt, c.tip);
    // The main amount already contains the tip, and the tip amount names that share again.
    EXPECT_DOUBLE_EQ(card.mainAmt, card.order->dOrder.totalsum + c.tip) << "the card pays total and tip";
    EXPECT_TRUE(asked.empty()) << "one device or none: no choice asked";
    page.reset();
  }
}

TEST_F(KioskTipsScreenTest, ALittleOrNoTipChargesNothingAndNoTipsGoesStraightToTheCard) {
  openPage({kioskTipsLine("2005", "Salad", 5, 8)});
  waitFor(KioskTipsController::View::Tips);
  // Row 1 is the 0 % preset. Row 2 is 0.2 % of 40 = 0.08, which is under 0.1 and falls to 0.
  for (int row : {1, 2}) {
    SCOPED_TRACE(row);
    choose(row);
    EXPECT_DOUBLE_EQ(page->chargedTip(), 0);
  }
  page.reset();

  // Tips off: no question, the card straight away.
  states.clear();
  openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
  // Opening the page has itself produced a ready state, so the search for a further pricing starts
  // after it.
  const size_t opened = states.size();
  waitFor(KioskTipsController::View::ReceiptOptions);
  EXPECT_TRUE(
      std::none_of(states.begin() + static_cast<std::ptrdiff_t>(opened), states.end(),
                   [](const KioskMenuState& state) { return state.is<KioskCheckoutScreenReadyState>(); }))
      << "no tip was asked";
  // The terminals were not cleared in between, so this also shows that choosing tiles in the first
  // half started no payment.
  ASSERT_EQ(charged.size(), 1u);
  EXPECT_DOUBLE_EQ(charged.front()->asked.tipAmt, 0);
}

TEST_F(KioskTipsScreenTest, ACustomTipIsTypedOnTheCalculatorAndClosesWithTheQuestion) {
  openPage({kioskTipsLine("2005", "Salad", 5, 8)});
  waitFor(KioskTipsController::View::Tips);
  choose(3);
  ASSERT_EQ(dialogs.raised.size(), 1u);
  KioskTipCalculatorDialog* calc = page->calculator();
  ASSERT_TRUE(calc);
  EXPECT_EQ(calc->fieldText(), QStringLiteral("$  "));
  EXPECT_DOUBLE_EQ(page->chargedTip(), 0) << "nothing typed yet";

  // Next on an empty entry only closes.
  calc->next();
  EXPECT_FALSE(calc->isOpen());
  settle();
  EXPECT_DOUBLE_EQ(page->chargedTip(), 0);

  choose(3);
  // Fetched anew because the tile was tapped again after the first calculator had closed.
  calc = page->calculator();
  ASSERT_TRUE(calc && calc->isOpen());
  calc->chooseMode(QStringLiteral("%"));
  calc->press(QStringLiteral("2"));
  calc->press(QStringLiteral("0"));
  // 20 % of the subtotal of 40.
  EXPECT_EQ(calc->hint(), QStringLiteral("$  8.00"));
  const size_t before = states.size();
  calc->next();
  spinUntil([&] { return states.size() > before && states.back().is<KioskCheckoutScreenReadyState>(); });
  settle();
  EXPECT_DOUBLE_EQ(page->chargedTip(), 8);
  EXPECT_DOUBLE_EQ(bloc->tipAmount, 8);
  EXPECT_EQ(bloc->tipId, std::nullopt) << "a typed tip names no preset";

  // The question goes (the payment starts) while the calculator is open:
  // it closes, once.
  choose(3);
  calc = page->calculator();
  ASSERT_TRUE(calc);
  // The closings are counted because both the calculator and the page could end it, and a second
  // signal would go unnoticed in a check of isOpen().
  int closings = 0;
  QObject::connect(calc, &KitOverlayDialog::closed, [&closings] { ++closings; });
  page->next();
  waitFor(KioskTipsController::View::ReceiptOptions);
  EXPECT_EQ(closings, 1);
  EXPECT_EQ(page->calculator(), nullptr);
}

TEST_F(KioskTipsScreenTest, AReceiptBySmsThenCloseSendsOnceAndPrintsNothing) {
  openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
  waitFor(KioskTipsController::View::ReceiptOptions);
  KioskReceiptOptionsController* receipt = page->receiptOptions();
  ASSERT_TRUE(receipt);
  EXPECT_TRUE(receipt->orderNumber().startsWith(QLatin1Char('#')));
  EXPECT_GT(receipt->orderNumber().size(), 1);
  EXPECT_EQ(receipt->smsForm(), KioskReceiptOptionsController::Form::Button);
  receipt->openSms();
  EXPECT_EQ(receipt->smsForm(), KioskReceiptOptionsController::Form::Field);

  // Emptied by hand, so that a timer found afterwards can only come from the typing.
  bloc->sessionTimer.reset();
  // The typed digits are laid into the mask, which supplies the country code and the blanks. Six
  // digits leave the number short, hence the error.
  EXPECT_EQ(receipt->editPhone(QStringLiteral("555010")), QStringLiteral("+1 555 010"));
  EXPECT_TRUE(bloc->sessionTimer) << "typing keeps the session going";
  EXPECT_EQ(receipt->phoneError(), QStringLiteral("Please, enter a correct number"));
  const int smsBefore = orders().textMessages().size();
  // Not wrapped in deliver(): a refused number starts no handler, and waiting for one would fail
  // the test.
  receipt->sendSms();
  settle();
  EXPECT_EQ(receipt->smsForm(), KioskReceiptOptionsController::Form::Field) << "a short number is not sent";
  receipt->editPhone(QStringLiteral("5550100199"));
  EXPECT_EQ(receipt->phoneError(), QString());
  deliver([&] { receipt->sendSms(); });
  EXPECT_EQ(receipt->smsForm(), KioskReceiptOptionsController::Form::Sent);
  receipt->sendSms();
  settle();
  EXPECT_EQ(orders().textMessages().size() - smsBefore, 1) << "each channel sends once";

  // The SMS channel is served by now, so the close makes a request without contact or paper, and
  // the page ends on its thank-you view instead of going straight to the start.
  deliver([&] { page->receiptOptions()->close(); });
  spinUntil([&] { return page->view() == KioskTipsController::View::Printed; });
  EXPECT_EQ(page->view(), KioskTipsController::View::Printed);
  EXPECT_EQ(orders().textMessages().size() - smsBefore, 1) << "the close sends no second SMS";
  EXPECT_EQ(papers, 0);
  EXPECT_TRUE(navigator.calls.isEmpty());
  // The thank-you leads back to the start once, five seconds later.
  clock->advance(KioskTipsController::kGoBackMs);
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  // A second full wait would bring out a return that was scheduled twice.
  clock->advance(KioskTipsController::kGoBackMs);
  settle();
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll KioskNewStartRoute")});
}

TEST_F(KioskTipsScreenTest, ARefusedEmailIsShownAndLeadsBackToTheStart) {
  openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
  waitFor(KioskTipsController::View::ReceiptOptions);
  KioskReceiptOptionsController* receipt = page->receiptOptions();
  receipt->openEmail();
  // The receipt controller passes this address on, so the refusal comes back through the bloc and
  // turns the whole page into its failure view.
  receipt->editEmail(QStringLiteral("not-an-address"));
  deliver([&] { receipt->sendEmail(); });
  waitFor(KioskTipsController::View::Failure);
  EXPECT_TRUE(page->message().startsWith(QStringLiteral("Email is not sent.")))
      << page->message().toStdString();
  EXPECT_EQ(page->receiptOptions(), nullptr) << "no \"has been sent\" is left on screen";
  // A second failure during the wait starts no second return.
  clock->advance(2'000);
  // Sent to the bloc directly, as the page no longer has receipt options to send from.
  deliver([&] { bloc->add(KioskOrderSendEmailEvent{AOrder{}, QStringLiteral("also-wrong"), std::nullopt}); });
  ASSERT_TRUE(page->view() == KioskTipsController::View::Failure ||
              page->view() == KioskTipsController::View::PaymentFailure);
  // Stops one millisecond short of the return, counted from the first failure: 2000 + (kGoBackMs -
  // 2001) = kGoBackMs - 1. Had the second failure started the wait afresh, the next millisecond
  // would not lead back.
  clock->advance(KioskTipsController::kGoBackMs - 2'001);
  EXPECT_TRUE(navigator.calls.isEmpty());
  clock->advance(1);
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  clock->advance(KioskTipsController::kGoBackMs);
  settle();
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll KioskNewStartRoute")});
}

// A declined card on the page: each way on of the retry view, the cancel
// pressed twice as an impatient customer does.
TEST_F(KioskTipsScreenTest, ADeclineOffersTryAgainTheCounterOrCancelOnThePageItself) {
  enum class Way { Again, Counter, Cancel };
  struct Case {
    const char* name;
    Way way;
    // The view on which this way out comes to rest.
    KioskTipsController::View ends;
    int voids;
    QStringList calls;
  };
  const Case cases[] = {
      {"try again", Way::Again, KioskTipsController::View::ReceiptOptions, 0, {}},
      {"at the counter", Way::Counter, KioskTipsController::View::Printed, 0, {}},
      {"cancel", Way::Cancel, KioskTipsController::View::Empty, 1, {"replaceAll KioskNewStartRoute"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the page opens, because with tips off the payment starts straight away.
    declineNext = true;
    openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
    waitFor(KioskTipsController::View::PaymentRetry);
    EXPECT_TRUE(page->message().startsWith(QStringLiteral("Declined"))) << page->message().toStdString();
    EXPECT_TRUE(page->payAtCounterShown());
    // Affects only terminals made from now on, so the retry gets one that approves.
    declineNext = false;
    voids.clear();
    navigator.calls.clear();
    switch (c.way) {
      case Way::Again:
        page->retryPayment();
        spinUntil([&] { return charged.size() == 2u; });
        EXPECT_EQ(charged.size(), 2u);
        break;
      case Way::Counter:
        page->retryAtCounter();
        break;
      case Way::Cancel:
        // Two presses must give one void and one return to the start, as the row expects.
        page->cancelOrder();
        page->cancelOrder();
        spinUntil([&] { return !navigator.calls.isEmpty(); });
        break;
    }
    waitFor(c.ends);
    settle();
    EXPECT_EQ(voids.size(), c.voids);
    EXPECT_EQ(navigator.calls, c.calls);
    page.reset();
    // Emptied so that the next case again counts two terminals: its decline and its retry.
    charged.clear();
    bloc->add(KioskOrderCancelEvent{});
    settle();
  }
}

TEST_F(KioskTipsScreenTest, AMenuReloadUnderThePageAsksTheTipAgain) {
  openPage({kioskTipsLine("2005", "Salad", 5, 8)});
  waitFor(KioskTipsController::View::Tips);
  // Reloads the menu while the tip question is open; the page must end on that question with its
  // four presets.
  fullLoad();
  waitFor(KioskTipsController::View::Tips);
  EXPECT_EQ(page->tileRows().size(), 4u);
}

TEST_F(KioskTipsScreenTest, CloseWithNothingTypedEndsTheSessionAndPrintCarriesTheDueChannels) {
  // With this setting neither SMS nor email is offered, so nothing can be typed.
  KioskInterfaceSettings::apply(Json{{"print_options", "2"}});
  openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
  waitFor(KioskTipsController::View::ReceiptOptions);
  KioskReceiptOptionsController* receipt = page->receiptOptions();
  EXPECT_FALSE(receipt->offersSms() || receipt->offersEmail()) << "only print and close";
  posted.clear();
  receipt->close();
  // The clock is not advanced here: with no request to make, closing leads to the start without
  // the thank-you wait.
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll KioskNewStartRoute")});

  // Contacts given before paying open the fields filled; print sends them.
  KioskInterfaceSettings::apply(Json{{"print_options", "0,1"}});
  // The contacts are put on the bloc before the page is made, since its receipt fields are to open
  // already filled.
  bloc->phone = QStringLiteral("+1 555 010 0199");
  bloc->email = QStringLiteral("ann@my-shop.kz");
  page.reset();
  openPage({kioskTipsLine("2005", "Salad", 5, 8)}, false);
  waitFor(KioskTipsController::View::ReceiptOptions);
  receipt = page->receiptOptions();
  EXPECT_EQ(receipt->smsForm(), KioskReceiptOptionsController::Form::Field);
  EXPECT_EQ(receipt->emailForm(), KioskReceiptOptionsController::Form::Field);
  const int smsBefore = orders().textMessages().size();
  const int emailsBefore = orders().emails().size();
  // Both presses fall into one delivery, and still one SMS, one email and one paper may come out.
  deliver([&] {
    receipt->print();
    receipt->print();
  });
  EXPECT_EQ(orders().textMessages().size() - smsBefore, 1);
  EXPECT_EQ(orders().emails().size() - emailsBefore, 1);
  EXPECT_EQ(papers, 1);
}

// The page as a customer sees it, upright and across: the tiles, the
// calculator over them, then the receipt options.
TEST_F(KioskTipsScreenTest, ThePageLoadsUprightAndAcross) {
  for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    openPage({kioskTipsLine("2005", "Salad", 5, 8)});
    auto shown = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Kiosk/screens/tips/KioskTipsScreen.qml", page.get(), size);
    ScreenWindow& window = *shown;
    ASSERT_TRUE(window.loaded());
    WindowDialogHost host(window);
    // From here on dialogs go to the real window, so the calculator can be looked up there as an
    // item.
    hostOverride = &host;
    waitFor(KioskTipsController::View::Tips);
    EXPECT_TRUE(window.shows(QStringLiteral("kioskTipsPanel")));
    // Next stays hidden until a tip is chosen; the same item is looked for again after the tap on
    // the first tile.
    EXPECT_FALSE(window.shows(QStringLiteral("koisk_next")));
    ASSERT_TRUE(window.tap(QStringLiteral("kioskTipTile0")));
    spinUntil([&] { return page->tipChosen(); });
    settle();
    EXPECT_TRUE(window.shows(QStringLiteral("koisk_next")));
    ASSERT_TRUE(window.tap(QStringLiteral("kioskTipTile3")));
    settle();
    QQuickItem* calculator = window.raisedItem(QStringLiteral("kioskTipCalculator"));
    ASSERT_TRUE(calculator);
    EXPECT_TRUE(calculator->isVisible());
    // Nothing was typed, so this only closes the calculator, and the page can go on to the
    // payment.
    page->calculator()->next();
    settle();
    page->next();
    waitFor(KioskTipsController::View::ReceiptOptions);
    settle();
    EXPECT_TRUE(window.shows(QStringLiteral("kioskReceiptPrint")));
    EXPECT_TRUE(window.shows(QStringLiteral("kioskReceiptSms")));
    EXPECT_TRUE(window.loaded()) << "no warning on the way";
    // The host lives for one pass of the loop only, so the fixture must not keep pointing at it.
    hostOverride = nullptr;
    // The route table takes the page down before its controller.
    shown.reset();
    page.reset();
  }
}

}  // namespace kiosk_tips_test
