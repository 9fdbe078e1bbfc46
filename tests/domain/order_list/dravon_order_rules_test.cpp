/*
 * Checks the rules that decide what an order list shows and offers: row texts and status, sorting,
 * guest groups, totals, payment rows and actions. Static builders make the entries and payments,
 * and results are mostly flattened to lists of texts so that content and order are compared in one
 * step. Reversals are negative payment rows that name their payment in parentid, and the payment
 * rules net the two. The same netting picks the payments a whole-order void must deal with, which
 * the void sequence then works through by way of two ports, one to void and one to read the order
 * back.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "domain/order_list/dravon_order_rules.h"
#include "domain/order_list/order_void_sequence.h"

#include <qcoro/qcorotask.h>

namespace {

using DravonAction = DravonOrderRules::Action;

class DravonOrderRulesTest : public ::testing::Test {
 protected:
  // The localization is shared by the whole process and one test switches it to Russian, so
  // English is loaded again before each test.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // The id is "9" followed by the idout, which keeps the two apart if a rule reads the wrong one.
  // An empty idout is left unset, and a closed text that begins with 1 also sets the list status
  // to closed.
  static SOrderList entry(const char* idout, const char* created, double total, const char* closed = "0") {
    SOrderList e;
    e.aOrder.dOrder.id = QStringLiteral("9") + QString::fromLatin1(idout);
    if (*idout) e.aOrder.dOrder.idout = QString::fromLatin1(idout);
    e.aOrder.dOrder.creationdt = QString::fromLatin1(created);
    e.aOrder.dOrder.totalsum = total;
    e.aOrder.dOrder.closed = QString::fromLatin1(closed);
    e.status = *closed == '1' ? OrderStatusType::closed : OrderStatusType::open;
    return e;
  }

  // A parent of "0" marks a payment of its own; a reversal passes the id of the payment it takes
  // back. The note stays unset unless one is given.
  static TOrderPriceType payment(const char* id, double sum, const char* parent = "0", const char* note = nullptr) {
    TOrderPriceType p;
    p.id = QString::fromLatin1(id);
    p.sum = sum;
    p.parentid = QString::fromLatin1(parent);
    if (note) p.note = QString::fromLatin1(note);
    return p;
  }

  // Sorting returns positions into the entries, not entries, so they are turned back into order
  // numbers here, with "-" for an order that has none.
  static QStringList ids(const std::vector<SOrderList>& entries, const std::vector<size_t>& order) {
    QStringList out;
    for (size_t i : order) out << entries[i].aOrder.dOrder.idout.value_or(QStringLiteral("-"));
    return out;
  }

  static QStringList labels(const std::vector<DravonAction>& actions) {
    QStringList out;
    for (DravonAction a : actions) out << DravonOrderRules::actionLabel(a);
    return out;
  }
};

TEST_F(DravonOrderRulesTest, RowsReadTheirNumberTableKindAndAVoidedStatusFromTheOrderInEveryLanguage) {
  SOrderList counter = entry("12", "2026-03-02 21:05:00", 8);
  counter.aOrder.dOrder.order_type = DOrderType::quickOrder;
  DravonOrderRules::Row r = DravonOrderRules::row(counter, VenueDateTimeFormat(), nullptr);
  // The space after the number separates it from a table name and stays when there is none. The
  // order below has a table but no number and reads "# T4".
  EXPECT_EQ(r.number, QStringLiteral("#12 "));
  EXPECT_EQ(r.time, QStringLiteral("09:05 PM"));
  EXPECT_EQ(r.date, QStringLiteral("03/02/2026"));
  EXPECT_EQ(r.source, QStringLiteral("Quick order"));
  EXPECT_EQ(DravonOrderRules::detailDateTime(r), QStringLiteral("03/02/2026 \u2022 09:05 PM "));
  // The venue's own forms hold for the time and the date alike.
  const DravonOrderRules::Row venue = DravonOrderRules::row(
      counter, VenueDateTimeFormat(QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm")), nullptr);
  EXPECT_EQ(DravonOrderRules::detailDateTime(venue), QStringLiteral("02.03.2026 \u2022 21:05 "));
  EXPECT_EQ(r.status.tone, DravonOrderRules::Tone::open);

  // Closed with a total of 0 means voided, and that outranks the pendingTips status set on the
  // entry.
  SOrderList atTable = entry("", "2026-03-02 09:05:00", 0, "1");
  atTable.tableName = QStringLiteral("T4");
  atTable.status = OrderStatusType::pendingTips;
  r = DravonOrderRules::row(atTable, VenueDateTimeFormat(), nullptr);
  EXPECT_EQ(r.number, QStringLiteral("# T4"));
  EXPECT_EQ(r.source, QStringLiteral("Table service"));
  EXPECT_EQ(r.status.text, QStringLiteral("VOIDED"));
  EXPECT_EQ(r.status.tone, DravonOrderRules::Tone::voided);

  // The same closed flag with a total of 5 counts as settled.
  SOrderList closed = entry("13", "2026-03-02 09:05:00", 5, "1");
  EXPECT_EQ(DravonOrderRules::status(closed).tone, DravonOrderRules::Tone::settled);

  // The word follows the language; the tone stays the order's own.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  const DravonOrderRules::Status russian = DravonOrderRules::status(atTable);
  EXPECT_NE(russian.text, QStringLiteral("VOIDED"));
  EXPECT_EQ(russian.tone, DravonOrderRules::Tone::voided);
}

TEST_F(DravonOrderRulesTest, TheHeaderSortsByDateTimeOrAmountEitherWayAndAnUnreadableTimeIsOldest) {
  // Texts that do not compare as their times: a single-digit hour.
  std::vector<SOrderList> entries{entry("1", "2026-03-02T9:00:00", 30), entry("2", "2026-03-02 10:00:00", 5),
                                  entry("3", "garbage", 12), entry("4", "2026-03-01 23:00:00", 30)};
  // This entry has a T between date and time where the others have a space. A space sorts before
  // T, so comparing the texts would put 10:00 ahead of 09:00; the times have to be parsed.
  entries[0].aOrder.dOrder.creationdt = QStringLiteral("2026-03-02T09:00:00");
  using F = OrderListSortField;
  using D = OrderListSortDirection;
  EXPECT_EQ(ids(entries, DravonOrderRules::sorted(entries, F::time, D::asc)), (QStringList{"3", "4", "1", "2"}));
  EXPECT_EQ(ids(entries, DravonOrderRules::sorted(entries, F::time, D::desc)), (QStringList{"2", "1", "4", "3"}));
  // Orders 1 and 4 both come to 30 and keep their list order in either direction, so descending is
  // not simply ascending turned round.
  EXPECT_EQ(ids(entries, DravonOrderRules::sorted(entries, F::total, D::asc)), (QStringList{"2", "3", "1", "4"}));
  EXPECT_EQ(ids(entries, DravonOrderRules::sorted(entries, F::total, D::desc)), (QStringList{"1", "4", "3", "2"}));
}

TEST_F(DravonOrderRulesTest, GuestsAreGroupedWholeTableFirstThenByNumberWithTheirCounts) {
  std::vector<TOrder> lines(5);
  // The seats arrive out of order and as text, so 10 comes after 2 only if they are compared as
  // numbers. Seat 2 occurs twice and must form one group.
  const char* seats[] = {"center", "2", "10", "1", "2"};
  for (int i = 0; i < 5; ++i) lines[i].label = QString::fromLatin1(seats[i]);
  const std::vector<DravonOrderRules::GuestGroup> groups = DravonOrderRules::guestGroups(lines);
  QStringList titles;
  for (const auto& g : groups) titles << DravonOrderRules::guestTitle(g) + u'|' + DravonOrderRules::itemCount(g.lines.size());
  EXPECT_EQ(titles, (QStringList{"Whole Table|1 item", "Guest: 1|1 item", "Guest: 2|2 items", "Guest: 10|1 item"}));
  // A group holds positions into the given lines, so the list passed in must stay as it was while
  // the groups are used.
  EXPECT_EQ(groups[2].lines, (std::vector<size_t>{1, 4}));
  EXPECT_EQ(DravonOrderRules::itemCount(3), QStringLiteral("3 items"));
}

TEST_F(DravonOrderRulesTest, TotalsKeepTheirSignShowAnyDiscountAndTheAmountLeftOnlyWhenSomethingIsDue) {
  using K = DravonOrderRules::TotalRow::Kind;
  // Writes each row as kind=amount, so that a row too many, too few or out of place fails the
  // comparison.
  auto kinds = [](const std::vector<DravonOrderRules::TotalRow>& rows) {
    QStringList out;
    for (const auto& r : rows) out << QString::number(static_cast<int>(r.kind)) + u'=' + QString::number(r.amount);
    return out;
  };
  NewOrderCheckoutState state;
  state.dOrder = DOrder{};
  state.dOrder->subtotal = 20;
  state.dOrder->discountsum = 2;
  state.dOrder->totalsum = 18;
  state.paidSum = 10;
  // A tax of 0 gets no row, so just the 1.5 is listed. The discount is shown as a positive 2, and
  // the amount left is 18 - 10 = 8.
  state.includedTaxes = {{QStringLiteral("VAT"), 1.5}, {QStringLiteral("Zero"), 0}};
  EXPECT_EQ(kinds(DravonOrderRules::totals(state)),
            (QStringList{QString::number(int(K::subtotal)) + "=20", QString::number(int(K::tax)) + "=1.5",
                         QString::number(int(K::discount)) + "=2", QString::number(int(K::total)) + "=18",
                         QString::number(int(K::amountLeft)) + "=8"}));
  // A refund order: its total negative, nothing due, no discount.
  state.dOrder->subtotal = -20;
  state.dOrder->discountsum = 0;
  state.dOrder->totalsum = -20;
  state.paidSum = -20;
  state.includedTaxes.clear();
  // With -20 paid against a total of -20 nothing is left, and the empty taxes and zero discount
  // drop their rows too.
  EXPECT_EQ(kinds(DravonOrderRules::totals(state)),
            (QStringList{QString::number(int(K::subtotal)) + "=-20", QString::number(int(K::total)) + "=-20"}));
  // Paid in full, 10 - 10 = 0, so the total is the last row again.
  state.dOrder->totalsum = 10;
  state.paidSum = 10;
  EXPECT_EQ(DravonOrderRules::totals(state).back().kind, K::total);
}

TEST_F(DravonOrderRulesTest, PaymentRowsHideASettledPaymentInLandscapeOnlyAndJudgeEachRowByItsOwnSum) {
  AOrder order;
  // r1 takes back all 20 of p1, which settles it, while p2 keeps 15 - 5 = 10 and stays listed. The
  // reversals themselves are listed in both orientations.
  order.tOrderPriceTypes = {payment("p1", 20), payment("p2", 15), payment("r1", -20, "p1"), payment("r2", -5, "p2")};
  auto listed = [&](bool portrait) {
    QStringList out;
    for (const auto& r : DravonOrderRules::paymentRows(order, portrait)) {
      // An exclamation mark stands for a row flagged as negative.
      out << *r.payment.id + (r.negative ? QStringLiteral("!") : QString());
    }
    return out;
  };
  EXPECT_EQ(listed(false), (QStringList{"p2", "r1!", "r2!"}));
  EXPECT_EQ(listed(true), (QStringList{"p1", "p2", "r1!", "r2!"}));
  // A payment whose reversal lies elsewhere in the list is judged by its own
  // row, not by the row at its position.
  order.tOrderPriceTypes = {payment("r1", -5, "p1"), payment("p1", 20)};
  // Here r1 takes back just 5 of the 20, so p1 is still open and is listed in landscape too.
  EXPECT_EQ(listed(false), (QStringList{"r1!", "p1"}));

  EXPECT_EQ(DravonOrderRules::refundMark(payment("a", 10)), QStringLiteral("PAYMENT"));
  // For a negative sum the note decides: the text "null" makes it a refund, a written reason makes
  // it a void.
  EXPECT_EQ(DravonOrderRules::refundMark(payment("a", -10, "x", "null")), QStringLiteral("REFUNDED"));
  EXPECT_EQ(DravonOrderRules::refundMark(payment("a", -10, "x", "wrong dish")), QStringLiteral("VOIDED"));
}

TEST_F(DravonOrderRulesTest, TheActionsFollowTheListTypeTheOrientationAndTheLoadedOrder) {
  // Each order builds on an earlier one. The closed one has its 30 paid, the voided one keeps that
  // payment but has a total of 0, and the partly refunded one has 30 - 10 = 20 paid of 30.
  AOrder open;
  open.dOrder.totalsum = 30;
  AOrder closed = open;
  closed.dOrder.closed = QStringLiteral("1");
  closed.tOrderPriceTypes = {payment("p1", 30)};
  AOrder voided = closed;
  voided.dOrder.totalsum = 0;
  AOrder partlyRefunded = closed;
  partlyRefunded.tOrderPriceTypes.push_back(payment("r1", -10, "p1"));

  // Without a loaded order the type is open, even with both flags set. For a closed order the
  // first flag chooses between pendingTips and closed.
  EXPECT_EQ(DravonOrderRules::listType(std::nullopt, true, true), OrderListType::open);
  EXPECT_EQ(DravonOrderRules::listType(closed, true, true), OrderListType::pendingTips);
  EXPECT_EQ(DravonOrderRules::listType(closed, false, true), OrderListType::closed);

  struct Case {
    OrderListType type;
    const AOrder* loaded;
    QStringList column;
    QString main;
    bool plainReceipt;
    QStringList menu;
  };
  // A total of 0 leaves the voided order nothing but its receipt: no main action, no menu, and the
  // plain receipt instead. The partly refunded order is short by 10, so the bar's main action
  // becomes Add Payment while the column still offers Exchange/Refund.
  const std::vector<Case> cases{
      {OrderListType::open, &open, {"Add Payment", "Re-Open", "Reissue Receipt", "Cancel order"}, "Add Payment", false,
       {"Reissue Receipt", "Void Order"}},
      {OrderListType::closed, &closed, {"Exchange/Refund", "Reissue Receipt"}, "Exchange/Refund", false,
       {"Reissue Receipt"}},
      {OrderListType::closed, &voided, {"Reissue Receipt"}, "", true, {}},
      {OrderListType::pendingTips, &closed, {"Exchange/Refund", "Reissue Receipt"}, "Exchange/Refund", false,
       {"Reissue Receipt"}},
      {OrderListType::closed, &partlyRefunded, {"Exchange/Refund", "Reissue Receipt"}, "Add Payment", false,
       {"Reissue Receipt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column.join(u',').toStdString());
    EXPECT_EQ(labels(DravonOrderRules::columnActions(c.type, c.loaded->dOrder)), c.column);
    // The column is worked out from the type and the header alone, whereas the bar also gets the
    // order with its payment rows. That is why a refund can change the bar and leave the column as
    // it was.
    const DravonOrderRules::Bar bar = DravonOrderRules::bar(c.type, *c.loaded, c.loaded->dOrder);
    // With no main action this gives a null text, which compares equal to the empty one in the
    // table.
    EXPECT_EQ(bar.main ? DravonOrderRules::actionLabel(*bar.main) : QString(), c.main);
    EXPECT_EQ(bar.plainReceipt, c.plainReceipt);
    EXPECT_EQ(labels(bar.menu), c.menu);
    EXPECT_EQ(bar.reopen, c.type == OrderListType::open);
  }
}

TEST_F(DravonOrderRulesTest, AWholeOrderVoidVoidsEveryPaymentItsReversalsLeftOpen) {
  AOrder order;
  // p1 is fully reversed and z has a sum of 0, so neither has anything to void, and r1 and r3 are
  // reversals, not payments. p2 is untouched and p3 still has 7 - 2 = 5 open, the amount checked
  // at index 4 below.
  order.tOrderPriceTypes = {payment("p1", 20), payment("p2", 15), payment("z", 0), payment("r1", -20, "p1"),
                            payment("p3", 7), payment("r3", -2, "p3")};
  QStringList out;
  for (const TOrderPriceType& p : DravonOrderRules::paymentsToVoid(order)) out << *p.id;
  EXPECT_EQ(out, (QStringList{"p2", "p3"}));
  EXPECT_DOUBLE_EQ(DravonOrderRules::remaining(order, order.tOrderPriceTypes[4]), 5);
}

// Each payment is voided on the terminal one after another and checked on
// the stored order; a payment the terminal did not void stops the sequence
// before the next one and before the order itself.
TEST_F(DravonOrderRulesTest, TheVoidSequenceStopsAtThePaymentTheTerminalLeft) {
  struct Case {
    const char* name;
    QStringList refused;  // payments the terminal leaves as they were
    bool readable;
    QStringList tried;
    bool voided;
  };
  // The tried list shows how far the sequence got. Refusing p1 means p2 is not asked for, and a
  // stored order that cannot be read ends the sequence after p1 even though the terminal did void
  // it. The payment z, with its sum of 0, is not sent to the terminal in any case.
  const Case cases[] = {
      {"all approved", {}, true, {"p1", "p2"}, true},
      {"the first refused", {"p1"}, true, {"p1"}, false},
      {"the second refused", {"p2"}, true, {"p1", "p2"}, false},
      {"the stored order unreadable", {}, false, {"p1"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AOrder order;
    order.dOrder.id = QStringLiteral("d1");
    order.tOrderPriceTypes = {payment("p1", 20), payment("p2", 15), payment("z", 0)};
    // The order passed in is not changed by the terminal; the reversals go into this copy, which
    // the sequence sees only through readOrder.
    AOrder stored = order;
    QStringList tried;
    QStringList notes;
    OrderVoidSequence::Ports ports;
    // A coroutine lambda reaches its captures through the closure object, so ports and the locals
    // captured by reference have to live until the task ends. waitFor blocks until then.
    ports.voidPayment = [&](AOrder, TOrderPriceType p, QString note) -> QCoro::Task<> {
      tried << *p.id;
      notes << note;
      // A refusal throws nothing and returns nothing; the missing reversal on the stored order is
      // the one sign of it. An approval adds a row with the opposite sum and the payment's id as
      // its parent, which brings what is open on it to 0.
      if (!c.refused.contains(*p.id))
        stored.tOrderPriceTypes.push_back(payment("r", -*p.sum, p.id->toLatin1().constData()));
      co_return;
    };
    ports.readOrder = [&](QString) -> QCoro::Task<std::optional<AOrder>> {
      if (!c.readable) co_return std::nullopt;
      // A copy: the task's return takes what it is handed.
      co_return std::optional<AOrder>(stored);
    };
    const bool voided = QCoro::waitFor(OrderVoidSequence::voidPayments(order, QStringLiteral("spilt"), ports));
    EXPECT_EQ(voided, c.voided);
    EXPECT_EQ(tried, c.tried);
    // The reason given for the void goes along with each payment unchanged.
    for (const QString& note : notes) EXPECT_EQ(note, QStringLiteral("spilt"));
  }
}

}  // namespace
