/*
 * Checks the rules behind the order's action menu without a server or a screen: which entries
 * appear, why an action is refused, which lines a move takes along and what the auto-gratuity
 * entry says. Most tests are tables of cases. A case is a small set of changes to a plain stored
 * order; orderActionsState() turns it into the loaded state and orderActionsContext() into the
 * rights and tax settings, and both go to the rules. The move and auto-gratuity tests build their
 * states by hand, since they need particular links between lines, taxes and audit rows.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "core/l10n/app_localizations.h"
#include "display/order/order_actions_rules.h"

using OrderActionsRules::OrderAction;
using OrderActionsRules::RefusalForm;

namespace {

// The refuse argument is the id of the line that this one voids, with "0" for an ordinary line. It
// is separate from the voided flag, which marks the line that has itself been voided.
TOrder orderActionsLine(const char* id, bool voided = false, const char* refuse = "0") {
  TOrder line;
  line.id = QString::fromLatin1(id);
  line.isVoided = voided;
  line.refuse_id = QString::fromLatin1(refuse);
  return line;
}

TOrderPriceType orderActionsPayment(std::optional<double> sum) {
  TOrderPriceType payment;
  payment.sum = sum;
  return payment;
}

// What a case changes on a stored dine-in order with two live lines on seat 1.
struct OrderActionsCase {
  // Cases use designated initializers, which must follow the order of declaration, so the place of
  // a new field matters. Fields left out describe a stored, saved and unpaid order with no right
  // hidden.
  const char* name;
  DOrderType kind = DOrderType::tableService;
  bool allVoided = false;
  bool noLines = false;
  std::vector<std::optional<double>> payments;
  bool changed = false;
  // A comma list of order kinds, in which 3 is to go. Left empty, the state gets no gratuity type
  // at all and the menu has no entry for it.
  const char* autoGratuityKinds = "";
  bool defaultTaxes = true;
  double discountAmount = 0;
  double discountPercent = 0;
  // Rights are held by address, so a case names the very global object that the rules ask about,
  // whatever its flags are.
  std::vector<const ApplicationRightModel*> hidden;
  bool local = false;
};

// The same lines go into seat 1 and into the flat list, because the rules are given both views of
// an order and they have to agree. With noLines both stay empty.
OrderLoaded orderActionsState(const OrderActionsCase& c) {
  OrderLoaded state;
  state.dOrder.id = QStringLiteral("700");
  state.dOrder.order_type = c.kind;
  state.dOrder.discountamount = c.discountAmount;
  state.dOrder.discountpercent = c.discountPercent;
  state.orderType = c.local ? OrderType::local : OrderType::remote;
  state.isChanged = c.changed;
  if (!c.noLines) {
    state.tabOrders[1] = {orderActionsLine("1", c.allVoided), orderActionsLine("2", c.allVoided)};
    state.tOrders = state.tabOrders[1];
  }
  for (const auto& sum : c.payments) state.tOrderPriceTypes.push_back(orderActionsPayment(sum));
  state.autoGratuityOrderTypes = QString::fromLatin1(c.autoGratuityKinds);
  if (*c.autoGratuityKinds) {
    SNDSType gratuity;
    gratuity.id = QStringLiteral("g1");
    gratuity.value = 18;
    gratuity.markDeleted = QStringLiteral("0");
    state.autoGratuity = gratuity;
  }
  return state;
}

OrderActionsRules::MenuContext orderActionsContext(const OrderActionsCase& c) {
  OrderActionsRules::MenuContext context;
  // The list is copied into the callback, so the context does not depend on the case living on.
  // Asking about a right that is not in the list answers yes.
  const auto hidden = c.hidden;
  context.mayView = [hidden](const ApplicationRightModel& right) {
    return std::find(hidden.begin(), hidden.end(), &right) == hidden.end();
  };
  context.hasDefaultTaxTypes = c.defaultTaxes;
  return context;
}

// The " [off]" mark lets one list comparison cover presence, order and whether an entry can be
// tapped.
QStringList orderActionsLabels(const std::vector<OrderActionsRules::MenuEntry>& entries) {
  QStringList labels;
  for (const auto& entry : entries) labels << entry.label + (entry.enabled ? QString() : QStringLiteral(" [off]"));
  return labels;
}

class OrderActionsRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

}  // namespace

TEST_F(OrderActionsRulesTest, TheMenuListsTheEntriesTheOrderAndTheRightsAllow) {
  const QStringList every{"Note", "Discount", "Custom items", "Split", "Remove all", "Move items", "Change Table",
                          "Change Employee", "Change Client", "Change Order Type (Dine in)", "Tax exempt",
                          "Log operations"};
  struct Row {
    OrderActionsCase c;
    QStringList expected;
  };
  // A zero discount leaves the plain label, while 5 gives "(5.0$)" and 12.5 gives "(12.5%)". With
  // the gratuity kinds "1,3" the to go order gets its entry and the quick order does not; the
  // parentheses are empty because the state holds neither an applied gratuity tax nor a recorded
  // change. Hidden rights remove entries, whereas a missing default tax only switches the
  // exemption off.
  const std::vector<Row> rows{
      {{.name = "dine-in, every right"}, every},
      {{.name = "to go: no split", .kind = DOrderType::togo},
       {"Note", "Discount", "Custom items", "Remove all", "Move items", "Change Table", "Change Employee",
        "Change Client", "Change Order Type (To Go)", "Tax exempt", "Log operations"}},
      {{.name = "quick order: no split, move or table", .kind = DOrderType::quickOrder},
       {"Note", "Discount", "Custom items", "Remove all", "Change Employee", "Change Client",
        "Change Order Type (Quick order)", "Tax exempt", "Log operations"}},
      {{.name = "delivery: no client, no order kind", .kind = DOrderType::delivery},
       {"Note", "Discount", "Custom items", "Split", "Remove all", "Move items", "Change Table",
        "Change Employee", "Tax exempt", "Log operations"}},
      {{.name = "pick-up: no client, no order kind", .kind = DOrderType::pickUp},
       {"Note", "Discount", "Custom items", "Split", "Remove all", "Move items", "Change Table",
        "Change Employee", "Tax exempt", "Log operations"}},
      {{.name = "every line voided: no removal, still a move", .allVoided = true},
       {"Note", "Discount", "Custom items", "Split", "Move items", "Change Table", "Change Employee", "Change Client",
        "Change Order Type (Dine in)", "Tax exempt", "Log operations"}},
      {{.name = "no line: no removal, no move", .noLines = true},
       {"Note", "Discount", "Custom items", "Split", "Change Table", "Change Employee", "Change Client",
        "Change Order Type (Dine in)", "Tax exempt", "Log operations"}},
      {{.name = "no default tax: exemption shown, not tappable", .defaultTaxes = false},
       {"Note", "Discount", "Custom items", "Split", "Remove all", "Move items", "Change Table",
        "Change Employee", "Change Client", "Change Order Type (Dine in)", "Tax exempt [off]", "Log operations"}},
      {{.name = "discount amount", .discountAmount = 5},
       {"Note", "Discount (5.0$)", "Custom items", "Split", "Remove all", "Move items", "Change Table",
        "Change Employee", "Change Client", "Change Order Type (Dine in)", "Tax exempt", "Log operations"}},
      {{.name = "discount percent", .discountPercent = 12.5},
       {"Note", "Discount (12.5%)", "Custom items", "Split", "Remove all", "Move items", "Change Table",
        "Change Employee", "Change Client", "Change Order Type (Dine in)", "Tax exempt", "Log operations"}},
      {{.name = "auto-gratuity for dine-in and to go: to go", .kind = DOrderType::togo, .autoGratuityKinds = "1,3"},
       {"Note", "Discount", "Custom items", "Remove all", "Move items", "Change Table", "Change Employee",
        "Change Client", "Change Order Type (To Go)", "Tax exempt", "Change Autogratuity ()", "Log operations"}},
      {{.name = "auto-gratuity for dine-in and to go: quick order", .kind = DOrderType::quickOrder,
        .autoGratuityKinds = "1,3"},
       {"Note", "Discount", "Custom items", "Remove all", "Change Employee", "Change Client",
        "Change Order Type (Quick order)", "Tax exempt", "Log operations"}},
      // The kinds are a list: "12" names no kind, though it holds 1 and 2.
      {{.name = "auto-gratuity kinds are a list, not a text", .kind = DOrderType::quickOrder,
        .autoGratuityKinds = "12"},
       {"Note", "Discount", "Custom items", "Remove all", "Change Employee", "Change Client",
        "Change Order Type (Quick order)", "Tax exempt", "Log operations"}},
      {{.name = "without view rights the entries are left out",
        .hidden = {&ApplicationRights::posOrderNote, &ApplicationRights::posOrderCustomItem,
                   &ApplicationRights::posOrderChangeTable, &ApplicationRights::posOrderMoveItems,
                   &ApplicationRights::posOrderTaxExempt, &ApplicationRights::posLogOperations}},
       {"Discount", "Split", "Remove all", "Change Employee", "Change Client", "Change Order Type (Dine in)"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name);
    const auto entries = OrderActionsRules::entries(orderActionsState(row.c), orderActionsContext(row.c));
    EXPECT_EQ(orderActionsLabels(entries), row.expected) << orderActionsLabels(entries).join(u'|').toStdString();
  }
}

TEST_F(OrderActionsRulesTest, EveryEntryHasAKeyOfItsOwnAndAsksAccessForItsRight) {
  // To go drops Split from the twelve usual entries and the gratuity adds one, so the count is
  // twelve again.
  OrderActionsCase c{.name = "all", .kind = DOrderType::togo, .autoGratuityKinds = "3"};
  const auto entries = OrderActionsRules::entries(orderActionsState(c), orderActionsContext(c));
  ASSERT_EQ(entries.size(), 12u);
  QSet<QString> keys;
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.label.toStdString());
    // One entry with this placeholder key would still be unique, so the set size below could not
    // reveal it. The set in turn catches duplicates, which would leave fewer than 12 keys.
    EXPECT_NE(entry.key, QStringLiteral("undefined"));
    keys.insert(entry.key);
  }
  EXPECT_EQ(keys.size(), 12);
  // Being shown is not being allowed: the table and custom-item entries ask too.
  EXPECT_EQ(&OrderActionsRules::accessRight(OrderAction::changeTable), &ApplicationRights::posOrderChangeTable);
  EXPECT_EQ(&OrderActionsRules::accessRight(OrderAction::customItems), &ApplicationRights::posOrderCustomItem);
  EXPECT_EQ(&OrderActionsRules::accessRight(OrderAction::changeClient), &ApplicationRights::posOrderChangeClient);
}

TEST_F(OrderActionsRulesTest, EachEntryRefusesWhatItMustBeforeOrAfterAccess) {
  const QString save = QStringLiteral("Please, save the order before processing");
  struct Row {
    OrderActionsCase c;
    OrderAction action;
    // Selects the stage: some refusals come before the access check and others only once access is
    // granted, so a case must name the right one to see its text.
    bool afterAccess;
    std::optional<QString> expected;  // the shown text, none when the entry goes on
    RefusalForm form = RefusalForm::alert;
  };
  // Where two reasons apply, the case fixes which one wins: an empty table with unsaved changes
  // reports that it is empty. Payments are judged by their total, so 5, -5 and one without a sum
  // add up to nothing paid. In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17 instead of 0, so the
  // total must be rounded before it is compared or the removal would be refused.
  const std::vector<Row> rows{
      {{.name = "move unsaved", .changed = true}, OrderAction::move, true, save},
      {{.name = "move saved"}, OrderAction::move, true, std::nullopt},
      {{.name = "table unsaved", .changed = true}, OrderAction::changeTable, false, save},
      {{.name = "table empty", .noLines = true, .changed = true}, OrderAction::changeTable, false,
       QStringLiteral("Table is empty")},
      {{.name = "waiter unsaved", .changed = true}, OrderAction::changeEmployee, false, save},
      {{.name = "waiter without lines", .noLines = true}, OrderAction::changeEmployee, false, save},
      {{.name = "order kind unsaved", .changed = true}, OrderAction::changeOrderType, false, save},
      {{.name = "exemption unsaved", .changed = true}, OrderAction::taxExempt, true, save},
      {{.name = "exemption with payments", .payments = {5.0}}, OrderAction::taxExempt, false,
       QStringLiteral("Void all transactions before processing tax exempt")},
      {{.name = "log unsaved", .changed = true}, OrderAction::logOperations, true, save},
      {{.name = "discount after payment", .payments = {5.0}}, OrderAction::discount, true,
       QStringLiteral("The discount cannot be set after payment.")},
      {{.name = "discount paid and refunded", .payments = {5.0, -5.0, std::nullopt}}, OrderAction::discount, true,
       std::nullopt},
      {{.name = "remove all unsaved", .changed = true}, OrderAction::voidAll, true,
       QStringLiteral("Please, save any changes in your order before refusing"), RefusalForm::dialog},
      {{.name = "remove all with payments", .payments = {5.0}}, OrderAction::voidAll, true,
       QStringLiteral("You cannot void an invoice if there is a payment on it. To make void you need to make a "
                      "refund of all payments"),
       RefusalForm::dialog},
      // Payments that add up to 0 at the configured decimals are no payments.
      {{.name = "remove all, payments netting out", .payments = {0.1, 0.2, -0.3}}, OrderAction::voidAll, true,
       std::nullopt},
      {{.name = "auto-gratuity on a new order", .local = true}, OrderAction::autoGratuity, false,
       QStringLiteral("Please, save order to change autogratuity"), RefusalForm::dialog},
      {{.name = "auto-gratuity on a stored order"}, OrderAction::autoGratuity, false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.c.name);
    const OrderLoaded state = orderActionsState(row.c);
    const auto refusal = row.afterAccess ? OrderActionsRules::refusalAfterAccess(row.action, state)
                                         : OrderActionsRules::refusalBeforeAccess(row.action, state);
    // Ends the test when only one side has a text, so past the next line both hold a value and can
    // be read.
    ASSERT_EQ(refusal.has_value(), row.expected.has_value());
    if (!refusal) continue;
    EXPECT_EQ(refusal->message, *row.expected);
    EXPECT_EQ(refusal->form, row.form);
  }
}

TEST_F(OrderActionsRulesTest, TheMoveTakesThePickedLinesWithTheirVoidsAndTellsAWholeOrder) {
  OrderLoaded state;
  state.tabOrders[0] = {orderActionsLine("1"), orderActionsLine("2", true)};
  state.tabOrders[1] = {orderActionsLine("3")};
  state.tOrders = {orderActionsLine("1"), orderActionsLine("2"), orderActionsLine("3"), orderActionsLine("9", false, "1"),
                   orderActionsLine("8", false, "1")};
  const auto candidates = OrderActionsRules::moveCandidates(state);
  QStringList ids;
  for (const TOrder& line : candidates) ids << line.id;
  EXPECT_EQ(ids, (QStringList{"1", "3"}));

  struct Row {
    std::set<QString> picked;
    QStringList moved;
    bool whole;
  };
  for (const Row& row : {Row{{"1"}, {"1", "9", "8"}, false}, Row{{"3"}, {"3"}, false}, Row{{}, {}, false}}) {
    const auto moved = OrderActionsRules::moveList(candidates, row.picked, state.tOrders);
    QStringList movedIds;
    for (const TOrder& line : moved) movedIds << line.id;
    EXPECT_EQ(movedIds, row.moved);
    EXPECT_EQ(OrderActionsRules::movesWholeOrder(moved, state.tOrders), row.whole);
  }
  // One live line and its void: picking 1 takes 5 too, and two lines of two make a whole order.
  // Were the void left behind, the move would look partial.
  const OrderLoaded whole = [] {
    OrderLoaded s;
    s.tabOrders[0] = {orderActionsLine("1")};
    s.tOrders = {orderActionsLine("1"), orderActionsLine("5", false, "1")};
    return s;
  }();
  const auto moved = OrderActionsRules::moveList(OrderActionsRules::moveCandidates(whole), {"1"}, whole.tOrders);
  EXPECT_TRUE(OrderActionsRules::movesWholeOrder(moved, whole.tOrders));
  EXPECT_EQ(OrderActionsRules::transferWithPayments().ms, 5000);
  EXPECT_EQ(OrderActionsRules::transferWithPayments().message,
            QStringLiteral("You can not transfer a table with payments\nPlease, void payments before transfering"));
}

TEST_F(OrderActionsRulesTest, TheAutoGratuityEntryNamesTheRateInForceOrTheLastChange) {
  OrderLoaded state;
  SNDSType gratuity;
  gratuity.id = QStringLiteral("g1");
  gratuity.value = 18;
  gratuity.markDeleted = QStringLiteral("0");
  state.autoGratuity = gratuity;
  const auto price = [](double amount) { return QStringLiteral("$") + QString::number(amount, 'f', 2); };
  // The gratuity type alone is not enough for a text; it takes a tax on the order or a recorded
  // change.
  EXPECT_EQ(OrderActionsRules::autoGratuityText(state, price), QString());
  // The tax counts as the gratuity because its tax_id equals the gratuity's id, g1; its rate is
  // then shown with one decimal.
  TOrderTax tax;
  tax.tax_id = QStringLiteral("g1");
  tax.fee_percent = 18;
  state.dOrderTaxes = {tax};
  EXPECT_EQ(OrderActionsRules::autoGratuityText(state, price), QStringLiteral("18.0 %"));
  state.dOrderTaxes.clear();
  RTableDetail change;
  change.id = QStringLiteral("r5");
  change.key_name = QStringLiteral("change_autogratuity_tax");
  change.mark_deleted = QStringLiteral("0");
  // Both values are texts inside the JSON. As isPercent is "false", the 4 is an amount and goes
  // through the price callback, giving "$4.00" and not "4.0 %". The taxes were cleared first so
  // that this row is what decides.
  change.key_value = QStringLiteral(R"({"isPercent":"false","value":"4"})");
  state.rTableDetails = {change};
  EXPECT_EQ(OrderActionsRules::autoGratuityText(state, price), QStringLiteral("$4.00"));
  EXPECT_EQ(OrderActionsRules::autoGratuityAuditId(state).value_or(QString()), QStringLiteral("r5"));
  // With no tax and no recorded change left, a gratuity type marked as deleted reads as disabled,
  // where the same state with a live type gave an empty text.
  state.autoGratuity->markDeleted = QStringLiteral("1");
  state.rTableDetails.clear();
  EXPECT_EQ(OrderActionsRules::autoGratuityText(state, price), QStringLiteral("Disabled"));
}
