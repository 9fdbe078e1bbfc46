/*
 * Runs the functions of DravonPortraitRules on plain values: view states, order states and order
 * headers are built by hand, and the leading button, title, total bar, more menu, review lines and
 * figure rows that come back are compared. No window, engine or controller takes part, so a
 * failure points at a rule itself. The larger tests fill one OrderLoaded and alter it as they go,
 * so later expectations rest on what earlier lines left in it.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/order/dravon/portrait/dravon_portrait_rules.h"

// A named namespace of its own: the rules' names brought in below must
// not meet another rules file's in a unity batch.
namespace dravon_portrait_rules_test {

using namespace DravonPortraitRules;
using PortraitMode = ModificationProduct;

class DravonPortraitRulesTest : public ::testing::Test {
 protected:
  // The expected titles and labels are English text, so the language is loaded before each test.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// Stands in for the register's price format. A negative value keeps its sign behind the dollar, so
// -2 gives "$-2.00"; the sign checks below depend on that.
QString portraitPrice(double v) {
  return QStringLiteral("$%1").arg(v, 0, 'f', 2);
}

// The id doubles as the name, so a failed comparison shows which line it was.
TOrder portraitLine(const QString& id, double quantity = 1, bool voided = false) {
  TOrder line;
  line.id = id;
  line.name = id;
  line.quantity = quantity;
  line.isVoided = voided;
  return line;
}

// A search left open takes the first tap; after it the mode decides.
TEST_F(DravonPortraitRulesTest, LeadingButtonClosesTheSearchFirstThenFollowsTheMode) {
  struct Case {
    bool searchOpen;
    PortraitMode mode;
    RegisterDisplayType type;
    bool back;
    LeadingAction action;
  };
  // The display type matters for an opened product alone: with categoryAndItem the button goes
  // straight to off, with category it steps back to the opened group first.
  const Case cases[] = {
      {true, PortraitMode::off, RegisterDisplayType::category, true, LeadingAction::closeSearch},
      {true, PortraitMode::homeGroup, RegisterDisplayType::category, true, LeadingAction::closeSearch},
      {false, PortraitMode::off, RegisterDisplayType::category, false, LeadingAction::openDrawer},
      {false, PortraitMode::homeGroup, RegisterDisplayType::category, true, LeadingAction::toOff},
      {false, PortraitMode::detailGroupProduct, RegisterDisplayType::categoryAndItem, true,
       LeadingAction::toOff},
      {false, PortraitMode::detailGroupProduct, RegisterDisplayType::category, true,
       LeadingAction::toHomeGroup},
      {false, PortraitMode::detailProduct, RegisterDisplayType::category, true, LeadingAction::toOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.searchOpen << static_cast<int>(c.mode) << static_cast<int>(c.type));
    // The arrow is decided without the display type; only the action needs it.
    EXPECT_EQ(leadingBack(c.searchOpen, c.mode), c.back);
    EXPECT_EQ(leadingAction(c.searchOpen, c.mode, c.type), c.action);
  }
}

TEST_F(DravonPortraitRulesTest, TitleByModeAndConfiguredProduct) {
  SItem burger;
  burger.name = QStringLiteral("Burger");
  burger.price = 9;
  YorvState off;
  YorvState group;
  group.mode = PortraitMode::homeGroup;
  YorvState bare;
  bare.mode = PortraitMode::detailGroupProduct;
  YorvState configured = bare;
  configured.itemData = burger;
  // Without a price of its own the view has to fall back on the item's 9, which gives "Burger:
  // $9.00".
  configured.price = std::nullopt;
  YorvState renamed = configured;
  renamed.name = QStringLiteral("Big Burger");
  renamed.price = 11;
  struct Case {
    const char* name;
    YorvState view;
    Title title;
  };
  const Case cases[] = {
      {"catalogue", off, {QStringLiteral("Register"), true}},
      {"opened group", group, {QStringLiteral("Mains"), false}},
      {"selector without a product", bare, {QStringLiteral("Register"), true}},
      {"the item's own name and price", configured, {QStringLiteral("Burger: $9.00"), false}},
      {"the view's name and price", renamed, {QStringLiteral("Big Burger: $11.00"), false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(title(c.view, QStringLiteral("Mains"), portraitPrice), c.title);
  }
}

// The badge counts what is not struck out, also on an order whose total is
// 0 (Review Order then stays disabled); "Void order" waits for a number.
TEST_F(DravonPortraitRulesTest, TotalBarAndMoreMenu) {
  OrderLoaded state;
  // Two lines are expected in the badge: "a" and "b". The struck line is left out, the quantity of
  // 2 still counts as one line, and the modifier hanging on "b" through its parentid adds nothing.
  state.tabOrders[0] = {portraitLine("a"), portraitLine("gone", 0, true)};
  state.tabOrders[1] = {portraitLine("b", 2)};
  TOrder modifier = portraitLine("m");
  modifier.parentid = QStringLiteral("b");
  state.tabOrders[1].push_back(modifier);
  EXPECT_EQ(badgeCount(state), 2);
  EXPECT_EQ(badgeCount(OrderLoaded{}), 0);
  state.dOrder.totalsum = 0;
  EXPECT_FALSE(reviewEnabled(state.dOrder));
  state.dOrder.totalsum = 20;
  state.dOrder.cashDiscountSum = 1.5;
  state.dOrder.cashTotalSum = 18.5;  // as the engine works it out
  EXPECT_TRUE(reviewEnabled(state.dOrder));
  // The bar shows the cash total, 20 - 1.5 = 18.5, and not totalsum.
  EXPECT_DOUBLE_EQ(shownTotal(state.dOrder), 18.5);
  EXPECT_FALSE(totalBarShown(PortraitMode::detailGroupProduct));
  EXPECT_TRUE(totalBarShown(PortraitMode::detailProduct));

  DOrder header;
  EXPECT_EQ(moreEntries(header), (std::vector<MoreEntry>{MoreEntry::registerDisplay, MoreEntry::customItem,
                                                         MoreEntry::addNote, MoreEntry::discount}));
  // A number that is set but null counts as no number, so the menu keeps its four entries.
  header.idout = QString();
  EXPECT_EQ(moreEntries(header).size(), 4u);
  header.idout = QStringLiteral("12");
  EXPECT_EQ(moreEntries(header).back(), MoreEntry::voidOrder);
}

// The review lists the current seat's lines left standing; its tax and the
// subtotal page's figures are the whole order's, as the engine's
// calculation gave them.
TEST_F(DravonPortraitRulesTest, ReviewAndSubtotalFigures) {
  OrderLoaded state;
  state.currentTab = 1;
  state.tabOrders[0] = {portraitLine("a")};
  // The struck line in the middle shows that the others keep their order; the quantity of 3 does
  // not repeat "c".
  state.tabOrders[1] = {portraitLine("b"), portraitLine("struck", 0, true), portraitLine("c", 3)};
  state.includedTaxes = {{QStringLiteral("City (8%)"), 1.75}};
  std::vector<QString> ids;
  for (const TOrder& line : reviewLines(state)) ids.push_back(line.id);
  EXPECT_EQ(ids, (std::vector<QString>{"b", "c"}));
  state.currentTab = 4;
  EXPECT_TRUE(reviewLines(state).empty());  // a seat without lines

  EXPECT_EQ(reviewTypes(),
            (std::vector<DOrderType>{DOrderType::quickOrder, DOrderType::tableService, DOrderType::togo}));
  EXPECT_EQ(noteLabel(QString()), (NoteLabel{QStringLiteral("ADD NOTE"), false}));
  EXPECT_EQ(noteLabel(QStringLiteral("no onions")), (NoteLabel{QStringLiteral("no onions"), true}));

  state.dOrder.subtotal = 30;
  state.dOrder.totalsum = 4;
  state.dOrder.cashDiscountSum = 6;
  // The cash discount exceeds the total: 4 - 6 = -2. The review prints the minus, while the
  // subtotal page further down drops it.
  state.dOrder.cashTotalSum = -2;
  const std::vector<FigureRow> review = reviewFigures(state, portraitPrice);
  ASSERT_EQ(review.size(), 3u);
  EXPECT_EQ(review[0].label, QStringLiteral("Subtotal  "));
  EXPECT_EQ(review[0].amount, QStringLiteral("$30.00"));
  EXPECT_EQ(review[1].label, QStringLiteral("Tax "));
  EXPECT_EQ(review[1].amount, QStringLiteral("$1.75"));  // both seats, not the current one alone
  EXPECT_EQ(review[2].amount, QStringLiteral("$-2.00"));

  // A VAT the prices hold shows as included, as the pay and receipt pages
  // show it, not as a tax of 0; an added tax beside it keeps its row.
  struct TaxCase {
    const char* name;
    std::map<QString, double> taxes;
    std::vector<QString> labels;
    std::vector<QString> amounts;
  };
  const TaxCase taxCases[] = {
      {"only included", {{"Included: VAT (10%)", 1.04}}, {"Included: VAT (10%)"}, {"$1.04"}},
      {"included and added",
       {{"Included: VAT (10%)", 1.04}, {"City (8%)", 0.69}},
       {"Tax ", "Included: VAT (10%)"},
       {"$0.69", "$1.04"}},
      {"untaxed", {}, {"Tax "}, {"$0.00"}},
  };
  for (const TaxCase& c : taxCases) {
    SCOPED_TRACE(c.name);
    state.includedTaxes = c.taxes;
    const std::vector<FigureRow> rows = reviewFigures(state, portraitPrice);
    // The two extra rows are the subtotal in front and the total behind, so the tax rows start at
    // index 1. An untaxed order still has its "Tax " row, at $0.00.
    ASSERT_EQ(rows.size(), c.labels.size() + 2);
    for (size_t i = 0; i < c.labels.size(); ++i) {
      EXPECT_EQ(rows[i + 1].label, c.labels[i]);
      EXPECT_EQ(rows[i + 1].amount, c.amounts[i]);
    }
  }
  // The last tax case emptied the map; the subtotal page is checked on a taxed order again.
  state.includedTaxes = {{QStringLiteral("City (8%)"), 1.75}};

  struct Case {
    const char* name;
    double discount;
    std::vector<QString> labels;
  };
  const Case cases[] = {
      {"no discount row at 0", 0, {"Subtotal  ", "Tax ", "Total"}},
      {"a discount", 3, {"Subtotal  ", "Tax ", "Discount", "Total"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.dOrder.discountsum = c.discount;
    const std::vector<FigureRow> rows = subtotalFigures(state, portraitPrice);
    std::vector<QString> labels;
    for (const FigureRow& row : rows) labels.push_back(row.label);
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(rows.back().amount, QStringLiteral("$2.00"));  // shown without its sign
    // The minus stands before the currency sign, so it is added around the formatted 3 and not by
    // formatting -3.
    if (c.discount != 0) EXPECT_EQ(rows[2].amount, QStringLiteral("-$3.00"));
  }
}

}  // namespace dravon_portrait_rules_test
