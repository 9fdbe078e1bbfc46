/*
 * Exercises the checkout's split dialog, its strip of check cards and the menu of order actions.
 * menuCheck builds the starting order, and the tests adjust that state before they pass it to the
 * static functions of VelmarSplitCheck and VelmarCheckoutActions. On the split side, next turns a
 * chosen way into an event or asks for a count, which countKey edits and confirmCount turns into
 * an event. The actions depend on static rights flags shared by the tests, so the fixture resets
 * them around each test. Captions are compared as English text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "display/checkout/velmar/velmar_checkout_actions.h"
#include "display/checkout/velmar/velmar_split_check.h"
#include "domain/checkout/new_order_checkout_state.h"
#include "domain/rights/application_rights.h"

namespace {

// The header is complete before it is copied into state.dOrder and the order reference. A later
// change to one copy does not reach the other, so a test that edits state.dOrder leaves the
// reference as built here.
NewOrderCheckoutState menuCheck(DOrderType type = DOrderType::tableService, qint64 guests = 3) {
  NewOrderCheckoutState state;
  DOrder header;
  header.id = QStringLiteral("9201");
  header.order_type = type;
  header.guestcount = guests;
  header.objectid = QStringLiteral("101");
  header.subtotal = header.totalsum = 40;
  state.dOrder = header;
  state.aOrderReference = AOrder{};
  state.aOrderReference->dOrder = header;
  state.tableName = QStringLiteral("T4");
  return state;
}

class VelmarCheckoutMenusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::resetRights();
  }
  void TearDown() override { ApplicationRights::resetRights(); }
  // Covers the rights that ApplicationRights::values() lists and sets their view flag alone.
  static void grantAll() {
    for (ApplicationRightModel* right : ApplicationRights::values()) right->view = true;
  }
  // Keeps the order of the rows but drops all else, so comparing the result checks which entries
  // show and in what sequence. Tests of the enabled flag call entries directly.
  static QStringList captions(const NewOrderCheckoutState& state, VelmarCheckoutActions::Context context = {}) {
    QStringList shown;
    for (const VelmarActionRow& row : VelmarCheckoutActions::entries(state, context)) shown << row.caption;
    return shown;
  }
};

// The five ways are listed in each case and only their enabled flags differ. Splitting by guests
// needs more than one guest and is not offered for a quick order, even one with 3 guests. Items
// and category stay disabled throughout.
TEST_F(VelmarCheckoutMenusTest, TheSplitDialogListsEveryWayAndOffersWhatTheOrderAllows) {
  struct Case {
    const char* name;
    DOrderType type;
    qint64 guests;
    bool byGuests;
  };
  const std::vector<Case> cases = {
      {"three guests at a table", DOrderType::tableService, 3, true},
      {"one guest", DOrderType::tableService, 1, false},
      {"a quick order", DOrderType::quickOrder, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<VelmarSplitCheck::Choice> choices = VelmarSplitCheck::choices(menuCheck(c.type, c.guests));
    QStringList labels;
    std::vector<bool> enabled;
    for (const VelmarSplitCheck::Choice& choice : choices) {
      labels << choice.label;
      enabled.push_back(choice.enabled);
    }
    EXPECT_EQ(labels, (QStringList{"Bill", "Split by Guests", "Split by Count", "Split by Items", "Split by Category"}));
    EXPECT_EQ(enabled, (std::vector<bool>{true, c.byGuests, true, false, false}));
  }
}

// A step has three outcomes: an event to send, a request for a count, or neither.
TEST_F(VelmarCheckoutMenusTest, NextSendsTheSplitOfTheChosenWay) {
  const NewOrderCheckoutState state = menuCheck();
  // With no way chosen there is nothing to send.
  EXPECT_FALSE(VelmarSplitCheck::next(std::nullopt, state).event);
  const VelmarSplitCheck::Next bill = VelmarSplitCheck::next(SplitVariant::bill, state);
  ASSERT_TRUE(bill.event);
  // std::get throws if the event holds another type, so this line checks the kind of event as well
  // as its count. The whole bill goes out as a split with count 0.
  EXPECT_EQ(std::get<SplitCheckEvent>(*bill.event).count, 0);
  const VelmarSplitCheck::Next guests = VelmarSplitCheck::next(SplitVariant::guests, state);
  ASSERT_TRUE(guests.event);
  // The count comes from the order's guestcount, which menuCheck sets to 3 by default.
  EXPECT_EQ(std::get<SplitCheckBySeatEvent>(*guests.event).count, 3);
  EXPECT_TRUE(VelmarSplitCheck::next(SplitVariant::count, state).asksCount);
  for (SplitVariant never : {SplitVariant::items, SplitVariant::category}) {
    const VelmarSplitCheck::Next step = VelmarSplitCheck::next(never, state);
    EXPECT_FALSE(step.event);
    EXPECT_FALSE(step.asksCount);
  }
  // next applies the guest rule itself: a single guest gives no event even when this way is passed
  // in directly.
  EXPECT_FALSE(VelmarSplitCheck::next(SplitVariant::guests, menuCheck(DOrderType::tableService, 1)).event);
}

// A state without split checks opens on the bill. Otherwise the splitType decides: both passes use
// the same check name, yet "Seat" leads to guests and "Split" to count.
TEST_F(VelmarCheckoutMenusTest, TheDialogOpensOnTheWayTheCheckIsSplit) {
  NewOrderCheckoutState state = menuCheck();
  EXPECT_EQ(VelmarSplitCheck::current(state), SplitVariant::bill);
  for (const auto& [type, way] : {std::pair{"Seat", SplitVariant::guests}, std::pair{"Split", SplitVariant::count}}) {
    SCOPED_TRACE(type);
    // Removes the check of the previous pass, so that the "Split" pass does not still hold a
    // "Seat" check.
    state.splitChecks.clear();
    SplitCheck check;
    check.name = QStringLiteral("Check 1 of 2");
    check.splitType = QString::fromLatin1(type);
    state.splitChecks.put(check);
    EXPECT_EQ(VelmarSplitCheck::current(state), way);
  }
}

// Typing 2 then 5 would make 25, so the text becomes "20". A leading zero stays visible as "05"
// but is sent as 5, and an empty text sends nothing.
TEST_F(VelmarCheckoutMenusTest, TheCountEntryIsCappedAtTwenty) {
  using Key = CalculatorButtonAction;
  struct Case {
    const char* name;
    std::vector<int> digits;
    const char* shows;
    std::optional<int> sends;
  };
  const std::vector<Case> cases = {
      {"three", {3}, "3", 3}, {"2 then 5", {2, 5}, "20", 20}, {"19", {1, 9}, "19", 19},
      {"leading zero", {0, 5}, "05", 5}, {"one", {1}, "1", 1}, {"nothing typed", {}, "", std::nullopt},
      {"20 then more", {2, 0, 7}, "20", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString text;
    // Each key works on the text the previous one returned, as countKey is handed the text and
    // keeps none between calls here.
    for (int digit : c.digits) text = VelmarSplitCheck::countKey(text, Key::number, digit);
    EXPECT_EQ(text, QString::fromLatin1(c.shows));
    const std::optional<SplitCheckEvent> sent = VelmarSplitCheck::confirmCount(text);
    EXPECT_EQ(sent.has_value(), c.sends.has_value());
    // The counts are compared only when both exist, so an empty optional is not dereferenced; the
    // line above already reports a mismatch in presence.
    if (sent && c.sends) EXPECT_EQ(sent->count, *c.sends);
  }
  // Delete drops the last character, and on an empty text it leaves the text empty.
  EXPECT_EQ(VelmarSplitCheck::countKey("25", Key::delete_), "2");
  EXPECT_EQ(VelmarSplitCheck::countKey("", Key::delete_), "");
  EXPECT_EQ(VelmarSplitCheck::countKey("12", Key::deleteAll), "");
}

// Three seat checks of 12 are built: the second is paid and active, the others have paid 2 and
// still owe 10.
TEST_F(VelmarCheckoutMenusTest, TheStripNamesSeatChecksByGuestAndMarksThePaidOnes) {
  NewOrderCheckoutState state = menuCheck();
  for (int n = 1; n <= 3; ++n) {
    SplitCheck check;
    check.name = QStringLiteral("Check %1 of 3").arg(n);
    check.splitType = QStringLiteral("Seat");
    check.total = 12;
    check.paid = n == 2 ? 12 : 2;
    // A remainder of 0.001 must still count as paid, so a tiny rest does not keep a check open.
    check.remaining = n == 2 ? 0.001 : 10;
    state.splitChecks.put(check);
  }
  // The index counts from 0, so 1 marks the second card.
  state.activeSplitCheck = 1;
  const std::vector<VelmarSplitCardRow> cards = VelmarSplitCheck::cards(state);
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0].title, "Guest 1 of 3");
  EXPECT_EQ(cards[1].title, "Guest 2 of 3");
  EXPECT_TRUE(cards[1].active);
  EXPECT_TRUE(cards[1].paid);
  EXPECT_FALSE(cards[0].paid);
  // An open check shows what it still owes, a paid one what was paid.
  EXPECT_EQ(cards[2].amountText, DecimalExtension::correctWithMark(10));
  EXPECT_EQ(cards[1].amountText, DecimalExtension::correctWithMark(12));
  // Paid in cash, a check took less than the card figure its split worked out.
  state.splitChecks.at(1).total = 0;
  state.splitChecks.at(1).paid = 21.80;
  CheckFigures figures;
  // 22.59 lies 0.79 above the 21.80 paid, so the check below can tell which of the two amounts the
  // card shows.
  figures.total = 22.59;
  state.splitChecks.at(1).figures = figures;
  EXPECT_EQ(VelmarSplitCheck::cards(state)[1].amountText, DecimalExtension::correctWithMark(21.80));

  state.splitChecks.clear();
  SplitCheck equal;
  equal.name = QStringLiteral("Check 1 of 2");
  equal.splitType = QStringLiteral("Split");
  state.splitChecks.put(equal);
  // Only seat checks are renamed to guests; a check of an equal split keeps its own name as title.
  EXPECT_EQ(VelmarSplitCheck::cards(state)[0].title, "Check 1 of 2");
}

// Each entry shows by its right's view flag; the order type and the table
// decide the rest.
TEST_F(VelmarCheckoutMenusTest, TheActionsMenuFollowsTheRightsAndTheOrderType) {
  // No right is on yet, so even a complete order yields no entries.
  EXPECT_TRUE(captions(menuCheck()).isEmpty());
  // A default-built state must give an empty list too.
  EXPECT_TRUE(VelmarCheckoutActions::entries(NewOrderCheckoutState{}, {}).empty());
  grantAll();
  VelmarCheckoutActions::Context context;
  context.currency = QStringLiteral("$");
  context.employeeName = QStringLiteral("Ann Lee");
  struct Case {
    const char* name;
    DOrderType type;
    bool table;
    QStringList shown;
  };
  // The full set for a table order, in display order. The auto gratuity is absent although its
  // right is granted, because menuCheck sets up neither a gratuity nor order types for it.
  const QStringList all{"Note", "Discount", "Change Table (T4)", "Change Employee (Ann Lee)", "Change Client",
                        "Change Order Type (Dine in)", "Tax exempt", "Log operations"};
  const std::vector<Case> cases = {
      {"a table order", DOrderType::tableService, true, all},
      {"a table order without a table", DOrderType::tableService, false,
       {"Note", "Discount", "Change Employee (Ann Lee)", "Change Client", "Change Order Type (Dine in)", "Tax exempt",
        "Log operations"}},
      {"a quick order", DOrderType::quickOrder, true,
       {"Note", "Discount", "Change Employee (Ann Lee)", "Change Client", "Change Order Type (Quick order)",
        "Tax exempt", "Log operations"}},
      {"a delivery", DOrderType::delivery, true,
       {"Note", "Discount", "Change Table (T4)", "Change Employee (Ann Lee)", "Tax exempt", "Log operations"}},
      {"a kiosk order", DOrderType::kiosk, true,
       {"Note", "Discount", "Change Table (T4)", "Change Employee (Ann Lee)", "Change Client", "Tax exempt",
        "Log operations"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewOrderCheckoutState state = menuCheck(c.type);
    // Only the table id is cleared; the name "T4" stays in the state. The table entry must still
    // vanish, so it depends on the id and not on the name.
    if (!c.table) state.dOrder->objectid.clear();
    EXPECT_EQ(captions(state, context), c.shown);
  }

  // The other rights remain on from grantAll, so these two lines take out just the note and log
  // entries.
  ApplicationRights::posOrderNote.view = false;
  ApplicationRights::posLogOperations.view = false;
  NewOrderCheckoutState noted = menuCheck();
  noted.dOrder->note = QStringLiteral("No nuts");
  noted.dOrder->discountpercent = 5;
  noted.taxExemptId = QStringLiteral("EX-1");
  const QStringList shown = captions(noted, context);
  EXPECT_FALSE(shown.contains("Note (No nuts)"));
  EXPECT_TRUE(shown.contains("Discount (5.0%)"));
  EXPECT_TRUE(shown.contains("Tax exempt (Included)"));
  EXPECT_FALSE(shown.contains("Log operations"));
  // The percentage of 5 is still set, so this also shows that a discount amount takes precedence
  // over a percentage in the caption.
  noted.dOrder->discountamount = 2.5;
  EXPECT_TRUE(captions(noted, context).contains("Discount (2.5$)"));
}

// Without default taxes the row is still listed, only disabled. One right is on, so rows[0] can
// only be the tax entry.
TEST_F(VelmarCheckoutMenusTest, TaxExemptionIsEnabledOnlyWithDefaultTaxes) {
  ApplicationRights::posOrderTaxExempt.view = true;
  VelmarCheckoutActions::Context context;
  std::vector<VelmarActionRow> rows = VelmarCheckoutActions::entries(menuCheck(), context);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].enabled);
  context.defaultTaxes = true;
  rows = VelmarCheckoutActions::entries(menuCheck(), context);
  EXPECT_TRUE(rows[0].enabled);
}

// An order-type code matches only as a whole entry of the list: "12" is not
// code 1.
TEST_F(VelmarCheckoutMenusTest, TheAutoGratuityAppliesToTheListedOrderTypeCodes) {
  // The list may hold JSON numbers, JSON strings or bare codes separated by commas, and "[1.0]"
  // still matches code 1. The cases rely on table service being 1, quick order 2, to go 3 and
  // kiosk 6. Bare "13" is one code, not 1 and 3, and an empty list does not cover table service.
  struct Case {
    const char* types;
    DOrderType type;
    bool applies;
  };
  const std::vector<Case> cases = {
      {"[1,3]", DOrderType::tableService, true},  {"[12]", DOrderType::tableService, false},
      {"[\"1\",\"3\"]", DOrderType::togo, true},  {"[\"12\"]", DOrderType::tableService, false},
      {"1,3", DOrderType::togo, true},            {"13", DOrderType::tableService, false},
      {"2", DOrderType::quickOrder, true},        {"", DOrderType::tableService, false},
      {"[1.0]", DOrderType::tableService, true},  {"[6]", DOrderType::kiosk, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VelmarCheckoutActions::autoGratuityApplies(QString::fromLatin1(c.types), c.type), c.applies)
        << c.types << " for code " << DOrderTypes::code(c.type);
  }
}

// Walks one state through the sources of the value: a tax already on the order, then a stored
// change, then none. The steps build on each other, so their order matters.
TEST_F(VelmarCheckoutMenusTest, TheAutoGratuityCaptionReadsTheCurrentValue) {
  ApplicationRights::posOrderAutoGratuity.view = true;
  NewOrderCheckoutState state = menuCheck();
  SNDSType gratuity;
  gratuity.id = QStringLiteral("g1");
  gratuity.value = 18;
  gratuity.markDeleted = QStringLiteral("0");
  state.autoGratuity = gratuity;
  state.autoGratuityOrderTypes = QStringLiteral("[1]");
  // Fixes the price format for the test: 7.5 becomes "$7.50".
  const auto format = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
  VelmarCheckoutActions::Context context;
  context.formatPrice = format;

  TOrderTax applied;
  // The tax is tied to the gratuity by this id, which equals the "g1" set above.
  applied.tax_id = QStringLiteral("g1");
  applied.fee_percent = 18;
  state.aOrderReference->tOrderTaxes = {applied};
  EXPECT_EQ(captions(state, context), QStringList{"Change Autogratuity (18.0 %)"});

  RTableDetail change;
  change.id = QStringLiteral("d1");
  change.key_name = QStringLiteral("change_autogratuity_tax");
  change.mark_deleted = QStringLiteral("0");
  // isPercent is the text "false" rather than a JSON boolean. It sends the value through the price
  // formatter, while "true" gives the plain number with a percent sign, as in "12 %".
  change.key_value = QStringLiteral(R"({"isPercent":"false","value":"7.5"})");
  state.rTableDetails = {change};
  // The applied tax is removed so that the stored change is the source left to read.
  state.aOrderReference->tOrderTaxes.clear();
  EXPECT_EQ(VelmarCheckoutActions::currentAutoGratuity(state, format), "$7.50");
  change.key_value = QStringLiteral(R"({"isPercent":"true","value":"12"})");
  // The list holds its own copy of change, so the edited detail has to be stored again to take
  // effect.
  state.rTableDetails = {change};
  EXPECT_EQ(VelmarCheckoutActions::currentAutoGratuity(state, format), "12 %");

  state.autoGratuity->markDeleted = QStringLiteral("1");
  // The stored change outlives the deletion mark on the gratuity; the text turns to "Disabled"
  // only once the change is gone as well.
  EXPECT_EQ(VelmarCheckoutActions::currentAutoGratuity(state, format), "12 %");
  state.rTableDetails.clear();
  EXPECT_EQ(VelmarCheckoutActions::currentAutoGratuity(state, format), "Disabled");

  // The order is table service with code 1, which "[12]" does not cover, so the entry disappears
  // although its right is still on.
  state.autoGratuityOrderTypes = QStringLiteral("[12]");
  EXPECT_TRUE(captions(state, context).isEmpty());
}

}  // namespace
