/*
 * Checks the Vantor order page's view state and the pure rules beside it, with no window, engine
 * or database. The cubit tests run tables of cases: a fresh cubit is brought to a starting point,
 * one call is made while a listener writes down the emitted states, and then the state left behind
 * is compared. The rules tests pass plain values to functions for layout, sheet movement and
 * footer texts, and compare what comes back. Footer tests build an OrderLoaded by hand and load
 * the English texts first, because the expected labels are English.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

#include "core/l10n/app_localizations.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "display/order/vantor/vantor_order_rules.h"

namespace {

using namespace VantorOrderStates;
using VantorOrderRules::PanelState;

// Turns a state into a short name, so that a failed comparison of emitted states prints readable
// words.
QString vantorStateName(const VantorOrderState& state) {
  // The position in this array is the variant's index, so the names must keep the order of the
  // alternatives in VantorOrderState. An alternative added in the middle shifts the names after
  // it, and one added at the end without a name here makes the lookup read past the array.
  static const char* const names[] = {
      "Init",       "ChangeGroup", "UpdateDiscount", "ShowingDiscount", "ShowingModifiers",
      "GroupCount", "Updating",    "Updated",        "UpdatingSplit",   "UpdatedSplit"};
  return QLatin1String(names[state.index()]);
}

// Builds an order line whose id and item id are the same text. The parent "0" marks a line of its
// own; another line's id makes it a modifier of that line, which the footer tests rely on.
TOrder vantorLine(const char* id, double quantity = 1, const char* parent = "0") {
  TOrder line;
  line.id = QLatin1String(id);
  line.itemid = QLatin1String(id);
  line.parentid = QLatin1String(parent);
  line.quantity = quantity;
  return line;
}

// The group minimum is passed as text, as the modifier holds it, so a case can also give an empty
// one.
SModifier vantorModifier(const char* id, const char* group, const char* minimum) {
  SModifier modifier;
  modifier.id = QLatin1String(id);
  modifier.groupid = QLatin1String(group);
  modifier.groupmin = QLatin1String(minimum);
  return modifier;
}

// Each method of the view state: what it emits, in order, and what it leaves.
TEST(VantorOrderCubitTest, MethodsEmitTheirStatesAndKeepTheSelectionMapsInStep) {
  // One row of the table. What `before` emits is not recorded, since the listener is attached
  // after it has run; `emitted` therefore lists the states of `call` alone.
  struct Case {
    const char* name;
    std::function<void(VantorOrderCubit&)> before;
    std::function<void(VantorOrderCubit&)> call;
    QStringList emitted;
    std::function<void(const VantorOrderCubit&)> check;
  };
  const auto nothing = [](VantorOrderCubit&) {};
  // Selects line "a" for seat 1 with no modifiers. The empty modifier list still has to leave an
  // entry under "a" in the modifier map.
  const auto selectA = [](VantorOrderCubit& cubit) { cubit.addToSelectedOrderItems(vantorLine("a"), 1, {}); };
  const Case cases[] = {
      {"selecting a line puts its id in both maps",
       nothing,
       selectA,
       {"Updating", "Updated"},
       [](const VantorOrderCubit& cubit) {
         // A failed ASSERT returns from this lambda alone, so the loop still goes on to the
         // remaining cases.
         ASSERT_EQ(cubit.selectedOrderItems().size(), 1u);
         EXPECT_EQ(cubit.selectedOrderItemSeats().at("a"), 1);
         EXPECT_TRUE(cubit.selectedOrderItemModifiers().contains("a"));
       }},
      {"removing the selected line takes it out of both maps",
       selectA,
       [](VantorOrderCubit& cubit) { cubit.removeFromSelectedOrderItems(vantorLine("a")); },
       {"Updating", "Updated"},
       [](const VantorOrderCubit& cubit) {
         EXPECT_TRUE(cubit.selectedOrderItems().empty());
         EXPECT_TRUE(cubit.selectedOrderItemSeats().empty());
         EXPECT_TRUE(cubit.selectedOrderItemModifiers().empty());
       }},
      {"removing a line not selected changes nothing",
       selectA,
       [](VantorOrderCubit& cubit) { cubit.removeFromSelectedOrderItems(vantorLine("b")); },
       {"Updating", "Updated"},
       [](const VantorOrderCubit& cubit) {
         // Both states are emitted even though "b" was not selected; the entry of "a" has to
         // survive in the list and in both maps.
         ASSERT_EQ(cubit.selectedOrderItems().size(), 1u);
         EXPECT_EQ(cubit.selectedOrderItemSeats().size(), 1u);
         EXPECT_EQ(cubit.selectedOrderItemModifiers().size(), 1u);
       }},
      {"clearing empties the list and both maps",
       selectA,
       [](VantorOrderCubit& cubit) { cubit.clearSelectedOrderItems(); },
       {"Updating", "Updated"},
       [](const VantorOrderCubit& cubit) {
         EXPECT_TRUE(cubit.selectedOrderItems().empty());
         EXPECT_TRUE(cubit.selectedOrderItemSeats().empty());
       }},
      {"an empty count sets every registered group's total to 0",
       [](VantorOrderCubit& cubit) {
         const SModifier sauce = vantorModifier("m1", "g1", "1");
         cubit.updateAllModifierGroupCountMap({{sauce, 1}});
         // Gives g1 a total of 2 first, so that the 0 expected later can only come from the empty
         // count.
         cubit.updateModifierGroupCountMap({{sauce, 2}});
       },
       [](VantorOrderCubit& cubit) { cubit.updateModifierGroupCountMap({}); },
       {"GroupCount"},
       [](const VantorOrderCubit& cubit) {
         EXPECT_TRUE(cubit.modifierGroupCountMap().empty());
         // The pair is the group's minimum and its current total. The group stays registered with
         // its minimum of 1 while the total falls from 2 to 0.
         EXPECT_EQ(cubit.allModifierGroupCountMap().at("g1"), std::make_pair(1.0, 0.0));
       }},
      {"counts add up per group under the group's minimum",
       nothing,
       [](VantorOrderCubit& cubit) {
         const SModifier one = vantorModifier("m1", "g1", "2");
         const SModifier two = vantorModifier("m2", "g1", "2");
         // Registering comes before counting here: this call makes g1 known with its minimum, and
         // the next one fills in its total. Each of the two calls emits one GroupCount.
         cubit.updateAllModifierGroupCountMap({{one, 0}, {two, 0}});
         cubit.updateModifierGroupCountMap({{one, 1}, {two, 2}});
       },
       {"GroupCount", "GroupCount"},
       [](const VantorOrderCubit& cubit) {
         EXPECT_EQ(cubit.modifierGroupCountMap().at("g1"), 3.0);
         // The totals of m1 and m2 add up, 1 + 2 = 3, but the minimum belongs to the group: two
         // modifiers that both carry "2" give 2, not 4.
         EXPECT_EQ(cubit.allModifierGroupCountMap().at("g1"), std::make_pair(2.0, 3.0));
       }},
      {"a modifier without a group minimum registers 0.0",
       nothing,
       [](VantorOrderCubit& cubit) {
         cubit.updateAllModifierGroupCountMap({{vantorModifier("m1", "g2", ""), 1}});
       },
       {"GroupCount"},
       [](const VantorOrderCubit& cubit) {
         // The modifier was registered with a count of 1, yet the total is 0: registering takes
         // over the minimum and leaves the total to updateModifierGroupCountMap.
         EXPECT_EQ(cubit.allModifierGroupCountMap().at("g2"), std::make_pair(0.0, 0.0));
       }},
      {"hiding the modifier panel emits a hiding state even with nothing shown",
       nothing,
       [](VantorOrderCubit& cubit) { cubit.hideVantorItemModifier(); },
       {"ShowingModifiers"},
       [](const VantorOrderCubit& cubit) {
         // std::get throws when the cubit holds another alternative, so this line also checks the
         // kind of the current state.
         EXPECT_FALSE(std::get<ShowingVantorItemModifiersState>(cubit.state()).show);
       }},
      {"showing the discount replaces the modifier panel",
       [](VantorOrderCubit& cubit) {
         cubit.showVantorItemModifier("a", {}, "101", vantorLine("a"), true, 0);
       },
       [](VantorOrderCubit& cubit) { cubit.discountComponent(true); },
       {"ShowingDiscount"},
       [](const VantorOrderCubit& cubit) {
         // One ShowingDiscount is the whole change: no separate state that hides the modifier
         // panel comes before it.
         EXPECT_TRUE(std::get<ShowingDiscountState>(cubit.state()).show);
       }},
      {"showing the modifier panel replaces the discount and empties the group counts",
       [](VantorOrderCubit& cubit) {
         cubit.discountComponent(true);
         const SModifier sauce = vantorModifier("m1", "g1", "1");
         cubit.updateAllModifierGroupCountMap({{sauce, 0}});
         // Leaves a count of 1 in g1, so that the empty map checked below is the work of opening
         // the panel.
         cubit.updateModifierGroupCountMap({{sauce, 1}});
       },
       [](VantorOrderCubit& cubit) { cubit.showVantorItemModifier("a", {}, "101", vantorLine("a"), false); },
       {"ShowingModifiers"},
       [](const VantorOrderCubit& cubit) {
         const auto& shown = std::get<ShowingVantorItemModifiersState>(cubit.state());
         EXPECT_TRUE(shown.show);
         EXPECT_EQ(shown.tOrderId, QStringLiteral("a"));
         // The call left out the line's index, and the state has to report it as absent, not as
         // index 0.
         EXPECT_FALSE(shown.tOrderIndex.has_value());
         // The counts are emptied without a GroupCount of their own; a listener learns of it
         // through ShowingModifiers.
         EXPECT_TRUE(cubit.modifierGroupCountMap().empty());
       }},
      {"split selection is bracketed by its own states",
       nothing,
       [](VantorOrderCubit& cubit) { cubit.addToSelectedSplitOrderItems(vantorLine("a")); },
       {"UpdatingSplit", "UpdatedSplit"},
       [](const VantorOrderCubit& cubit) { EXPECT_EQ(cubit.selectedSplitOrderItems().size(), 1u); }},
      {"discount choice and kind",
       nothing,
       [](VantorOrderCubit& cubit) {
         cubit.updateSelectedDiscount(2);
         cubit.updateSelectedDiscountType(1);
       },
       {"UpdateDiscount", "UpdateDiscount"},
       [](const VantorOrderCubit& cubit) {
         EXPECT_EQ(cubit.selectedDiscountIndex(), 2);
         EXPECT_EQ(cubit.selectedDiscountType(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new cubit for each case, so that no selection or count carries over from the row before.
    VantorOrderCubit cubit;
    c.before(cubit);
    QStringList emitted;
    // A listener that sees "Updated" finds the list and the maps agreeing.
    bool consistent = true;
    // Declared after the cubit, the list and the flag it refers to, so it is destroyed before
    // them.
    Subscription heard = cubit.onState([&](const VantorOrderState& state) {
      emitted << vantorStateName(state);
      // The agreement is checked at "Updated" and not at "Updating", which is emitted while the
      // change is still under way.
      if (std::holds_alternative<UpdatedSelectedOrderItemsState>(state)) {
        for (const TOrder& line : cubit.selectedOrderItems()) {
          consistent = consistent && cubit.selectedOrderItemSeats().contains(line.id) &&
                       cubit.selectedOrderItemModifiers().contains(line.id);
        }
        // The loop above finds an id missing from a map; comparing the sizes finds an id left
        // behind in just one of them.
        consistent =
            consistent && cubit.selectedOrderItemSeats().size() == cubit.selectedOrderItemModifiers().size();
      }
    });
    c.call(cubit);
    EXPECT_EQ(emitted, c.emitted);
    EXPECT_TRUE(consistent);
    c.check(cubit);
  }
}

// A pending action or request left for one line never reaches the next.
TEST(VantorOrderCubitTest, PendingActionAndRequestAreUsedOnceAndDroppedForAnotherLine) {
  // One way for a pending action and request to end, or to stay. `kept` holds for both together,
  // as they are meant to live and go as a pair.
  struct Case {
    const char* name;
    std::function<void(VantorOrderCubit&)> between;
    bool kept;
  };
  const Case cases[] = {
      {"taken by the confirm",
       [](VantorOrderCubit& cubit) {
         (void)cubit.takePendingAction();
         // Both are taken and thrown away without running the action, so the run count stays 0 in
         // this case too.
         cubit.takeSpecialRequest();
       },
       false},
      {"the panel's cancel", [](VantorOrderCubit& cubit) { cubit.cancelPending(); }, false},
      {"the panel opens for another line",
       [](VantorOrderCubit& cubit) { cubit.showVantorItemModifier("b", {}, "", vantorLine("b"), true, 1); },
       false},
      {"a new order", [](VantorOrderCubit& cubit) { cubit.resetForOrder(); }, false},
      {"the panel shows the same line again",
       [](VantorOrderCubit& cubit) { cubit.showVantorItemModifier("a", {}, "", vantorLine("a"), true, 0); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VantorOrderCubit cubit;
    // Opens the panel for line "a" first; the cases that open it again are judged against this
    // line.
    cubit.showVantorItemModifier("a", {}, "", vantorLine("a"), true, 0);
    int runs = 0;
    // Setting the action must not run it; the counter would show a run that came too early.
    cubit.setPendingAction(VantorOrderCubit::PendingKind::note, [&runs] { ++runs; });
    cubit.setSpecialRequest(QStringLiteral("  no onions "));
    // The request is trimmed when it is stored: "  no onions " reads back as "no onions".
    EXPECT_EQ(cubit.specialRequest(), QStringLiteral("no onions"));
    c.between(cubit);
    EXPECT_EQ(cubit.hasPendingAction(), c.kept);
    EXPECT_EQ(cubit.takeSpecialRequest().isEmpty(), !c.kept);
    // An empty action is false in the condition and is skipped, so dropped cases end with 0 runs
    // and the kept one with 1.
    if (auto action = cubit.takePendingAction()) action();
    EXPECT_EQ(runs, c.kept ? 1 : 0);
    // Taking the action also removes it, so in the kept case nothing is left to run a second time.
    EXPECT_FALSE(cubit.hasPendingAction());
  }
}

TEST(VantorOrderCubitTest, ANewOrderDropsTheSelectionAndTheDiscountChoice) {
  VantorOrderCubit cubit;
  cubit.addToSelectedOrderItems(vantorLine("a"), 0, {});
  cubit.updateSelectedDiscount(3);
  cubit.updateSelectedDiscountType(1);
  // The index and the kind were set to 3 and 1 above, so the -1 and 0 expected below must come
  // from this reset.
  cubit.resetForOrder();
  EXPECT_TRUE(cubit.selectedOrderItems().empty());
  EXPECT_TRUE(cubit.selectedOrderItemSeats().empty());
  EXPECT_EQ(cubit.selectedDiscountIndex(), -1);
  EXPECT_EQ(cubit.selectedDiscountType(), 0);
}

TEST(VantorOrderRulesTest, SideBySideFrom620) {
  // The bound is inclusive and looks at the width: at the same height of 900, 619 gives the sheet
  // and 620 the two columns.
  EXPECT_FALSE(VantorOrderRules::sideBySide(QSizeF(619, 900)));
  EXPECT_TRUE(VantorOrderRules::sideBySide(QSizeF(620, 900)));
  EXPECT_TRUE(VantorOrderRules::sideBySide(QSizeF(1051, 700)));
}

TEST(VantorOrderRulesTest, SheetHeightsTapsAndFlings) {
  const QSizeF phone(400, 800);
  // An open sheet takes the window's height less the third argument and a fixed 65: 800 - 24 - 65
  // = 711.
  EXPECT_DOUBLE_EQ(VantorOrderRules::sheetHeight(PanelState::open, phone, 24, 0), 800 - 24 - 65);
  // The middle is half the height plus the last argument, 400 + 300 = 700; the 24 is not taken off
  // here.
  EXPECT_DOUBLE_EQ(VantorOrderRules::sheetHeight(PanelState::mid, phone, 24, 300), 400 + 300);
  // The closed height comes from the width, 0.06 * 400 = 24. It equals the third argument by
  // coincidence, and the 300 plays no part.
  EXPECT_DOUBLE_EQ(VantorOrderRules::sheetHeight(PanelState::close, phone, 24, 300), 0.06 * 400);

  // A tap moves between the middle and open, and brings a closed sheet back to the middle; none of
  // these taps closes it.
  const std::pair<PanelState, PanelState> taps[] = {{PanelState::mid, PanelState::open},
                                                    {PanelState::open, PanelState::mid},
                                                    {PanelState::close, PanelState::mid}};
  for (const auto& [from, to] : taps) EXPECT_EQ(VantorOrderRules::tapped(from), to);

  // A negative velocity is a fling upwards, one step towards open, and an open sheet stays open.
  // Downwards the steps go from open to middle to closed, except that a closed sheet comes back to
  // the middle. The search is hidden on the one step from middle to closed, and a velocity of 0
  // changes nothing.
  struct Fling {
    PanelState from;
    double velocity;
    PanelState to;
    bool hidesSearch;
  };
  const Fling flings[] = {
      {PanelState::close, -500, PanelState::mid, false}, {PanelState::mid, -500, PanelState::open, false},
      {PanelState::open, -500, PanelState::open, false}, {PanelState::mid, 500, PanelState::close, true},
      {PanelState::open, 500, PanelState::mid, false},   {PanelState::close, 500, PanelState::mid, false},
      {PanelState::mid, 0, PanelState::mid, false},
  };
  for (const Fling& f : flings) {
    SCOPED_TRACE(static_cast<int>(f.from) * 1000 + f.velocity);
    const VantorOrderRules::Fling got = VantorOrderRules::flung(f.from, f.velocity);
    EXPECT_EQ(got.next, f.to);
    EXPECT_EQ(got.hidesSearch, f.hidesSearch);
  }
}

TEST(VantorOrderRulesTest, TheGoodsFollowOnlyTheShowingStates) {
  EXPECT_TRUE(VantorOrderRules::goodsFollow(ShowingDiscountState{true}));
  EXPECT_TRUE(VantorOrderRules::goodsFollow(ShowingVantorItemModifiersState{}));
  EXPECT_FALSE(VantorOrderRules::goodsFollow(UpdatedSelectedOrderItemsState{}));
  EXPECT_FALSE(VantorOrderRules::goodsFollow(ChangeSelectedGroupState{}));
}

// A tax row as a line carries it: `deleted` of "1" marks it as exempted, `included` of "1" as
// already contained in the price.
TOrderTax vantorTax(double amount, const char* deleted, const char* included = "0") {
  TOrderTax tax;
  tax.t_order_id = QStringLiteral("x");
  tax.tax_amount = amount;
  tax.mark_deleted = QLatin1String(deleted);
  tax.included = QLatin1String(included);
  return tax;
}

// The Pay label counts pieces: a weighed line is one item whatever it
// weighs, never a fraction cut to nothing.
TEST(VantorOrderRulesTest, TheItemCountTakesAWeighedLineAsOneItem) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const auto price = [](double amount) { return QStringLiteral("$ ") + QString::number(amount, 'f', 2); };
  struct Case {
    const char* name;
    std::vector<std::pair<double, bool>> lines;  // quantity, weighed
    const char* pay;
  };
  const std::vector<Case> cases = {
      {"one weighed line under a unit", {{0.25, true}}, "1 item . Pay $ 7.63"},
      {"a weighed line beside a piece", {{0.25, true}, {1, false}}, "2 items . Pay $ 7.63"},
      {"a weighed line over a unit", {{2.5, true}}, "1 item . Pay $ 7.63"},
      {"pieces count by their quantity", {{3, false}, {1, false}}, "4 items . Pay $ 7.63"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded state;
    int n = 0;
    for (const auto& [quantity, weighed] : c.lines) {
      // The temporary byte array lives until the end of this full statement, so the pointer stays
      // valid during the call.
      TOrder line = vantorLine(QByteArray::number(++n).constData(), quantity);
      line.isWeight = weighed;
      state.tabOrders[0].push_back(line);
    }
    // The total is fixed and does not follow from the lines, so the cases differ in their item
    // count alone.
    state.dOrder.totalsum = 7.63;
    EXPECT_EQ(VantorOrderRules::footer(state, false, DOrderType::tableService, false, price).payLabel,
              QString::fromLatin1(c.pay));
  }
}

// The footer reads the engine's figures of the loaded order and writes them
// with the configured mark: the tax is the calculation's added tax (a tax
// charged on a fee among it), never a sum of the lines' rows; only what an
// exemption struck is read from them.
TEST(VantorOrderRulesTest, FooterFiguresAndTexts) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  const auto price = [](double amount) { return QStringLiteral("$ ") + QString::number(amount, 'f', 2); };
  using Labels = std::map<QString, double>;
  // `taxes` are the rows on the line, `charged` the calculation's taxes by label. With rows of 3
  // and 2 both exempted and nothing charged, the tax reads 5.00 and is struck through; with the 2
  // still charged it reads 2.00 and is not. A charged 2.69 wins over a row of 2.
  struct Case {
    const char* name;
    std::vector<TOrderTax> taxes;
    Labels charged;
    double discount;
    bool mobile;
    QString tax;
    bool struck;
    bool discountShown;
    QString pay;
    // The default lets the cases without a fee leave this last member out.
    Labels fees = {};
  };
  const Case cases[] = {
      {"all of the tax exempted",
       {vantorTax(3, "1"), vantorTax(2, "1")},
       {},
       0,
       false,
       "$ 5.00",
       true,
       false,
       "2 items . Pay $ 20.00"},
      {"part of the tax exempted",
       {vantorTax(3, "1"), vantorTax(2, "0")},
       {{"City (8%)", 2}},
       0,
       false,
       "$ 2.00",
       false,
       false,
       "2 items . Pay $ 20.00"},
      {"no tax at all", {}, {}, 0, false, "$ 0.00", false, false, "2 items . Pay $ 20.00"},
      {"an included tax is in the price",
       {vantorTax(1.5, "0", "1")},
       {{"Included: VAT (10%)", 1.5}},
       0,
       false,
       "$ 0.00",
       false,
       false,
       "2 items . Pay $ 20.00"},
      {"a tax on a fee is charged though no line row carries it",
       {vantorTax(2, "0")},
       {{"City (8%)", 2.69}},
       0,
       false,
       "$ 2.69",
       false,
       false,
       "2 items . Pay $ 20.00"},
      {"a discount shows its row", {}, {}, 4, false, "$ 0.00", false, true, "2 items . Pay $ 20.00"},
      {"a phone leaves the count out", {}, {}, 0, true, "$ 0.00", false, false, " Pay $ 20.00"},
      // The Pay figure holds the fee: the footer names it, or its rows do not add up.
      {"a fee shows its row beside the included tax",
       {vantorTax(1.5, "0", "1")},
       {{"Included: VAT (10%)", 1.5}},
       0,
       false,
       "$ 0.00",
       false,
       false,
       "2 items . Pay $ 20.00",
       {{"Service fee (5%)", 0.94}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded state;
    // Not weighed, so 2.5 counts as 2 items in the Pay label.
    TOrder line = vantorLine("l1", 2.5);
    line.t_order_tax = c.taxes;
    // The same modifier is placed inside its line and also as a row on the second tab; counting it
    // in either place would raise the expected 2 items.
    TOrder modifier = vantorLine("m1", 2.5, "l1");
    state.tabOrders[0] = {line};
    state.tabOrders[0].front().modifiers = {modifier};
    state.tabOrders[1] = {modifier};  // a modifier line counts no item
    state.includedTaxes = c.charged;
    state.includedFees = c.fees;
    state.dOrder.subtotal = 24;
    state.dOrder.discountsum = c.discount;
    // Pay shows what is still owed: the total of 25 less the 5 already paid below, which gives
    // 20.00.
    state.dOrder.totalsum = 25;
    TOrderPriceType paid;
    paid.sum = 5;
    state.tOrderPriceTypes = {paid};
    const VantorOrderRules::Footer footer =
        VantorOrderRules::footer(state, false, DOrderType::tableService, c.mobile, price);
    EXPECT_EQ(footer.subtotal, QStringLiteral("$ 24.00"));
    EXPECT_EQ(footer.tax, c.tax);
    EXPECT_EQ(footer.taxStruck, c.struck);
    EXPECT_EQ(footer.discountShown, c.discountShown);
    if (c.discountShown) EXPECT_EQ(footer.discount, QStringLiteral("- $ 4.00"));
    EXPECT_EQ(footer.payLabel, c.pay);
    // A fee and an included tax are named as the checkout and the receipt
    // name them, and of the taxes only an included one.
    const bool included = c.charged.size() == 1 && c.charged.begin()->first.startsWith(QStringLiteral("Included: "));
    // Expected rows in their order on the footer, fees before the included tax. The last case
    // gives "$ 0.94" and then "$ 1.50"; a case with just an added tax such as "City (8%)" gives
    // none, as that tax has its own figure.
    QStringList amounts;
    for (const auto& [label, amount] : c.fees) amounts << price(amount);
    if (included) amounts << QStringLiteral("$ 1.50");
    EXPECT_EQ(footer.chargeAmounts, amounts);
    // Labels and amounts are two lists read side by side, so they must have the same length.
    EXPECT_EQ(footer.chargeLabels.size(), amounts.size());
    if (!c.fees.empty()) EXPECT_EQ(footer.chargeLabels.front(), QStringLiteral("Service fee (5%)"));
  }
}

TEST(VantorOrderRulesTest, ThePayLabelCountsEveryOrderedLineAsAnItemAtLeast) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // An unweighed line counts its whole part, but at least 1: 0.25 gives 1, 1 and 0.25 give 2, and
  // 2.5 gives 2. Without a line the count is left out and the label starts with the space before
  // "Pay".
  struct Case {
    const char* name;
    std::vector<double> quantities;
    const char* pay;
  };
  const Case cases[] = {
      {"a quarter portion", {0.25}, "1 item . Pay $ 20.00"},
      {"one whole line and a quarter", {1, 0.25}, "2 items . Pay $ 20.00"},
      {"two and a half portions", {2.5}, "2 items . Pay $ 20.00"},
      {"two whole lines", {1, 3}, "4 items . Pay $ 20.00"},
      {"no line", {}, " Pay $ 20.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OrderLoaded state;
    // There are three ids, so a case may hold at most three quantities; a fourth would read past
    // the array.
    const char* ids[] = {"l1", "l2", "l3"};
    size_t n = 0;
    for (double quantity : c.quantities) state.tabOrders[0].push_back(vantorLine(ids[n++], quantity));
    state.dOrder.subtotal = 20;
    // No payment is entered, so Pay shows the full total.
    state.dOrder.totalsum = 20;
    const auto price = [](double amount) { return QStringLiteral("$ ") + QString::number(amount, 'f', 2); };
    EXPECT_EQ(VantorOrderRules::footer(state, false, DOrderType::tableService, false, price).payLabel, c.pay);
  }
}

TEST(VantorOrderRulesTest, HoldAndStayShowOutsideAQuickOrderAndSendFollowsTheChange) {
  OrderLoaded state;
  // Holds the state by reference and passes an empty price formatter, which the footer has to
  // accept.
  const auto shown = [&state](bool quickRoute, DOrderType kind) {
    return VantorOrderRules::footer(state, quickRoute, kind, false, nullptr).holdStayShown;
  };
  EXPECT_TRUE(shown(false, DOrderType::tableService));
  // Either sign of a quick order is enough to hide Hold and Stay: the route here, the order's own
  // type on the next line.
  EXPECT_FALSE(shown(true, DOrderType::tableService));
  EXPECT_FALSE(shown(false, DOrderType::quickOrder));
  EXPECT_FALSE(VantorOrderRules::footer(state, false, DOrderType::tableService, false, nullptr).sendEnabled);
  // The order still has no lines, so it is this flag, not the contents of the order, that enables
  // Send.
  state.isChanged = true;
  EXPECT_TRUE(VantorOrderRules::footer(state, false, DOrderType::tableService, false, nullptr).sendEnabled);
}

}  // namespace
