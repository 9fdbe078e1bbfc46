/*
 * Drives the state object of an order's discount dialog without a window, checking which values it
 * accepts, what it hands to the discount callback and which audit request follows. The fixture
 * builds a fresh dialog around one order header and a ceiling; its callback records what was
 * handed over and answers with engineTakes. A test first taps a preset or types a value, then
 * settles apply() and compares the returned step, the error text and the two recordings. Both
 * recordings live in the fixture, so they add up across the dialogs of one test unless cleared.
 */
#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

#include "core/l10n/app_localizations.h"
#include "display/order/order_discounts_state.h"
#include "domain/order_list/order_list_reasons.h"

namespace {

// The flag and the filled field must agree: "5" with amount true sets usesumdiscount to "1" and
// sumvalue to "5", with amount false it sets "0" and percentvalue. The other value field keeps its
// default.
SDiscount orderDiscountsPreset(const char* id, const char* name, bool amount, const char* value) {
  SDiscount d;
  d.id = QString::fromLatin1(id);
  d.name = QString::fromLatin1(name);
  d.usesumdiscount = amount ? QStringLiteral("1") : QStringLiteral("0");
  (amount ? d.sumvalue : d.percentvalue) = QString::fromLatin1(value);
  return d;
}

// An order dialog with a maximum of 3 over order 700.
class OrderDiscountsStateTest : public ::testing::Test {
 protected:
  // The refusal texts are compared in English, so the language is loaded before a dialog exists.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  std::unique_ptr<OrderDiscountsState> dialog(double maximum = 3) {
    OrderDiscountsState::Setup setup;
    setup.orderMode = true;
    DOrder header = DOrder::empty();
    header.id = QStringLiteral("700");
    setup.order = header;
    setup.maximumAmount = maximum;
    return std::make_unique<OrderDiscountsState>(
        setup,
        [this](DiscountType type, double value, QString reason) -> QCoro::Task<bool> {
          // Recorded before the answer is given, so a discount the engine turns down is in the
          // list as well.
          handed.push_back({type, value, reason});
          co_return engineTakes;
        },
        reasons);
  }

  // Runs the event loop until the task is done, which lets a test compare the step as a plain
  // value.
  static OrderDiscountsState::Step settle(QCoro::Task<OrderDiscountsState::Step> task) {
    return QCoro::waitFor(std::move(task));
  }

  struct Handed {
    DiscountType type;
    double value;
    QString reason;
  };
  std::vector<Handed> handed;
  // Read when the callback runs, so a test can flip it between dialogs.
  bool engineTakes = true;
  // One object for the dialogs of a test: its requests list keeps growing from one dialog to the
  // next.
  std::shared_ptr<OrderListReasons> reasons = std::make_shared<OrderListReasons>();
};

}  // namespace

TEST_F(OrderDiscountsStateTest, ApplyRefusesWhatNoDiscountMayBe) {
  using Step = OrderDiscountsState::Step;
  struct Row {
    const char* name;
    std::optional<SDiscount> preset;
    const char* custom;
    DiscountType type;
    Step step;
    QString error;
  };
  // The ceiling is 3, so a preset amount of 5 is refused while a preset of 5 percent passes. "abc"
  // can be typed and counts as zero on apply; " 2.5 " is accepted with its spaces, and a custom
  // value then still needs a reason.
  const std::vector<Row> rows{
      {"custom, nothing typed", std::nullopt, "", DiscountType::percent, Step::refused, "Discount can not be zero"},
      {"custom, negative", std::nullopt, "-3", DiscountType::percent, Step::refused, "Discount can not be negative"},
      {"custom, not a number", std::nullopt, "abc", DiscountType::cash, Step::refused, "Discount can not be zero"},
      {"custom, fine", std::nullopt, " 2.5 ", DiscountType::cash, Step::askReason, ""},
      {"preset amount above the balance", orderDiscountsPreset("1", "Five off", true, "5"), "", DiscountType::cash,
       Step::refused, "Discount can not exceed the balance due"},
      {"preset percent is not held to the balance", orderDiscountsPreset("2", "Five", false, "5"), "",
       DiscountType::percent, Step::applied, ""},
      {"preset percent above 100", orderDiscountsPreset("3", "Too much", false, "150"), "", DiscountType::percent,
       Step::refused, "Discount can not exceed 100%"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    handed.clear();
    auto state = dialog();
    if (row.preset) {
      state->tapDiscount(*row.preset);
    } else {
      // The type comes before the text, because choosing a type clears what was typed and decides
      // the bound the text is held to.
      state->chooseType(row.type);
      ASSERT_TRUE(state->typeCustomValue(QString::fromLatin1(row.custom)));
    }
    EXPECT_EQ(state->type(), row.type);
    EXPECT_EQ(settle(state->apply()), row.step);
    EXPECT_EQ(state->error().value_or(QString()), row.error);
    // A step of askReason must not have reached the callback either.
    EXPECT_EQ(handed.size(), row.step == Step::applied ? 1u : 0u);
  }
}

TEST_F(OrderDiscountsStateTest, CustomValuesAreBoundAndAPresetTappedAgainGoesBackToCustom) {
  auto state = dialog(3);
  EXPECT_TRUE(state->customMode());
  // Without a chosen type the bound is that of a percentage: 101 is refused and 100 fits. After
  // the switch to cash the dialog's ceiling of 3 takes over, so 3.5 is refused and 3 fits.
  EXPECT_FALSE(state->typeCustomValue(QStringLiteral("101")));
  EXPECT_TRUE(state->typeCustomValue(QStringLiteral("100")));
  state->chooseType(DiscountType::cash);
  EXPECT_EQ(state->customValue(), QString());
  EXPECT_FALSE(state->typeCustomValue(QStringLiteral("3.5")));
  EXPECT_TRUE(state->typeCustomValue(QStringLiteral("3")));

  const SDiscount preset = orderDiscountsPreset("1", "Ten", false, "10");
  state->tapDiscount(preset);
  EXPECT_FALSE(state->customMode());
  EXPECT_EQ(state->customValue(), QStringLiteral("10"));
  // The second tap drops the selection but keeps the preset's 10 as the custom text.
  state->tapDiscount(preset);
  EXPECT_TRUE(state->customMode());
  EXPECT_FALSE(state->selected());
  EXPECT_EQ(state->customValue(), QStringLiteral("10"));
  // The custom tile leaves custom mode and clears the value; Apply then does nothing.
  state->tapCustomTile();
  EXPECT_FALSE(state->customMode());
  EXPECT_EQ(settle(state->apply()), OrderDiscountsState::Step::nothing);
}

TEST_F(OrderDiscountsStateTest, TheAuditRowCarriesTheReasonOrTheNameAndOnlyOnceTheEngineTookIt) {
  using Step = OrderDiscountsState::Step;
  auto custom = dialog();
  ASSERT_TRUE(custom->typeCustomValue(QStringLiteral("10")));
  EXPECT_EQ(settle(custom->apply()), Step::askReason);
  // A reason made of spaces counts as none: the step repeats and the callback is not reached.
  EXPECT_EQ(settle(custom->applyWithReason(QStringLiteral("  "))), Step::askReason);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(settle(custom->applyWithReason(QStringLiteral("Regular"))), Step::applied);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].value, 10);
  EXPECT_EQ(handed[0].type, DiscountType::percent);
  ASSERT_EQ(reasons->requests.size(), 1u);
  EXPECT_EQ(reasons->requests[0].reason, QStringLiteral("Regular"));
  EXPECT_EQ(reasons->requests[0].rowId, QStringLiteral("700"));
  EXPECT_EQ(reasons->requests[0].type, RTableDetailType::discountOrder);

  auto preset = dialog();
  // An amount of 2 stays under the ceiling of 3, and a preset needs no typed reason because its
  // name goes into the audit request.
  preset->tapDiscount(orderDiscountsPreset("2", "Staff", true, "2"));
  EXPECT_EQ(settle(preset->apply()), Step::applied);
  ASSERT_EQ(reasons->requests.size(), 2u);
  EXPECT_EQ(reasons->requests[1].reason, QStringLiteral("Staff"));

  // The engine refused it: no audit row.
  engineTakes = false;
  auto refused = dialog();
  refused->tapDiscount(orderDiscountsPreset("2", "Staff", true, "2"));
  EXPECT_EQ(settle(refused->apply()), Step::notTaken);
  // Still the two requests from before, although the callback did run.
  EXPECT_EQ(reasons->requests.size(), 2u);
}

TEST_F(OrderDiscountsStateTest, RemoveShowsOnlyForTheOrdersOwnDiscount) {
  struct Row {
    double amount;
    double percent;
    double fromRows;
    bool shown;
  };
  // A header amount of 4 that the "-1" row covers in full shows no removal, 6 against 4 leaves 2
  // of the order's own and does, and so does a header percentage of 10.
  for (const Row& row : {Row{4, 0, 4, false}, Row{6, 0, 4, true}, Row{0, 10, 0, true}, Row{0, 0, 0, false}}) {
    OrderDiscountsState::Setup setup;
    DOrder header = DOrder::empty();
    header.discountamount = row.amount;
    header.discountpercent = row.percent;
    setup.order = header;
    TOrderDiscounts fromRow;
    fromRow.discount_id = QStringLiteral("-1");
    fromRow.discount_amount = row.fromRows;
    TOrderDiscounts own;
    // The row with id "8" adds 1 in each case and must not sway the result: 4 against 4 stays
    // hidden despite it.
    own.discount_id = QStringLiteral("8");
    own.discount_amount = 1;
    setup.orderDiscounts = {fromRow, own};
    // No callback is needed, since nothing is applied here.
    const OrderDiscountsState state(setup, {}, reasons);
    EXPECT_EQ(state.removeShown(), row.shown) << row.amount << " " << row.percent;
  }
}
