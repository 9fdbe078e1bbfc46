/*
 * Checks what a tax exemption does to an order, first on orders stored at the simulated back
 * office and then on the plain rules of TaxExemptPolicy. Most of the order tests store a taxed
 * order, open it, send an exemption event and reload; one calls the exemption operation directly
 * with lines it has read itself. The checks read the last update body that carried tax rows and
 * the audit rows the recorder kept. In the stored orders tax type "1" is the VAT, "2" the city tax
 * and "9" the gratuity.
 */
#include <gtest/gtest.h>

#include "domain/order/line_list_operations.h"
#include "domain/order/order_operations_fixture.h"
#include "domain/order/order_rows.h"
#include "domain/order/tax_exempt_policy.h"

namespace {

// The demo venue with an auto-gratuity of 18% on table service, and an
// order whose line and modifier carry VAT and whose own rows are the
// gratuity and a city tax charged on it.
class OrderTaxExemptTest : public OrderOperationsTest {
 protected:
  void prepareReferenceData() override { putAutoGratuity("1"); }

  void SetUp() override {
    OrderOperationsTest::SetUp();
    // With the flag off the recorder only remembers a request, and the reload after an exemption
    // would find no tax_exempt row to read.
    reasons->storeOnServer = true;
  }

  // Line id "0" makes a row of the order itself; another id ties the row to that line or modifier.
  static TOrderTax tax(const QString& id, const QString& orderId, const QString& lineId, const QString& type,
                       double amount, double fee) {
    TOrderTax row;
    row.id = id;
    row.d_order_id = orderId;
    row.t_order_id = lineId;
    row.tax_id = type;
    row.tax_amount = amount;
    row.tax_percent = 10;
    // VAT rows of lines and modifiers are stored as included in the price, the order's own rows as
    // not included.
    row.included = lineId == "0" ? "0" : "1";
    row.dt = "now()";
    row.mark_deleted = "0";
    row.fee_amount = fee;
    return row;
  }

  // Order `id` with line id+"1" (10.00, VAT) and its modifier id+"11"
  // (2.00, VAT), the gratuity row and the city tax on the gratuity.
  void storeTaxedOrder(const QString& id) {
    // For order "5301" the line becomes "53011", its modifier "530111" and the tax rows "530101"
    // to "530104", so a check can tell a stored row from a new one by its id.
    TOrder line = lineWithModifiers(id + "1", id, 10, {2});
    // The VAT is the part inside the price: at 10%, 10.00 holds 10 - 10 / 1.1 = 0.91 and the
    // modifier's 2.00 holds 0.18.
    line.t_order_tax = {tax(id + "01", id, line.id, "1", 0.91, 0)};
    line.modifiers[0].t_order_tax = {tax(id + "02", id, line.modifiers[0].id, "1", 0.18, 0)};
    AddOrderArgs args;
    args.dOrder = newHeader(id);
    // 12 is the line's 10 plus the modifier's 2; the gratuity and the tax on it are not in this
    // figure.
    args.dOrder.subtotal = args.dOrder.totalsum = 12;
    args.tOrders = flat({line});
    // 18% of the subtotal of 12 is 2.16. It goes into fee_amount, with tax_amount left at 0, which
    // is why the checks on order rows look at the fee.
    TOrderTax gratuity = tax(id + "03", id, "0", "9", 0, 2.16);
    gratuity.fee_percent = 18;
    TOrderTax onFee = tax(id + "04", id, "0", "2", 0, 0.04);
    // Names the gratuity's type, not its row id, as the source this city tax is charged on.
    onFee.src_tax_fee_id = "9";
    args.taxes = std::vector<TOrderTax>{gratuity, onFee};
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test would carry on.
    ASSERT_FALSE(run(sl<CreateRemoteOrder>()->handle(args)).isFailure());
  }

  // The body of the last order update that carried tax rows.
  Json lastTaxUpdate() const {
    const std::vector<Json> bodies = updateBodies();
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) {
      if (body->contains("t_order_tax")) return *body;
    }
    return Json();
  }
  size_t taxUpdates() const {
    size_t count = 0;
    // contains() gives a bool, which adds 1 for an update with tax rows and 0 for one without.
    for (const Json& body : updateBodies()) count += body.contains("t_order_tax");
    return count;
  }
  // Looks only at the rows of the order itself at the top of the body; the VAT rows sit inside the
  // t_order entries and are read by lineTaxMarks.
  static std::vector<Json> rowsOfType(const Json& body, const std::string& type) {
    std::vector<Json> rows;
    for (const Json& row : body["t_order_tax"]) {
      if (json::text(row, "tax_id") == QString::fromStdString(type)) rows.push_back(row);
    }
    return rows;
  }
  // Modifiers are sent as t_order entries of their own, so the stored line with its one modifier
  // yields two marks, one for each VAT row.
  static QStringList lineTaxMarks(const Json& body) {
    QStringList marks;
    for (const Json& line : body["t_order"]) {
      for (const Json& row : line["t_order_tax"]) marks << json::text(row, "mark_deleted");
    }
    return marks;
  }
  // Reads the rows the bloc holds now, so it reflects an exemption only after a reload. An empty
  // string stands for no live row.
  QString liveExemptId() const {
    const std::optional<RTableDetail> live = OrderRows::liveDetail(bloc->rTableDetails, "tax_exempt");
    return live ? live->id : QString();
  }
};

TEST_F(OrderTaxExemptTest, AnExemptionDeletesTheLineTaxesReversesTheOrderRowsButTheGratuityAndIsAudited) {
  storeTaxedOrder("5301");
  open("5301");
  const OrderLoaded& loaded = reloadAfter(OrderTaxExemptApplied{"Diplomat"});

  const Json body = lastTaxUpdate();
  ASSERT_TRUE(body.is_object());
  // One mark is the line's VAT and the other the modifier's: both rows are kept but flagged as
  // deleted.
  EXPECT_EQ(lineTaxMarks(body), (QStringList{"1", "1"}));
  const std::vector<Json> reversals = rowsOfType(body, "2");
  // A single city tax row means the stored "530104" is not sent along; what goes out is a new row
  // with its own id and the fee negated, 0.04 to -0.04.
  ASSERT_EQ(reversals.size(), 1u);
  EXPECT_NE(json::text(reversals[0], "id"), "530104");
  EXPECT_EQ(reversals[0]["fee_amount"].get<double>(), -0.04);
  // The gratuity may be sent again but not as a negative copy. This loop would also pass with no
  // rows at all, so the next check asks for at least one.
  for (const Json& row : rowsOfType(body, "9")) EXPECT_GE(row["fee_amount"].get<double>(), 0);
  EXPECT_FALSE(rowsOfType(body, "9").empty());
  EXPECT_TRUE(rowsOfType(body, "1").empty());  // the lines carry their own

  const auto audit = reasons->of(RTableDetailType::taxExempt);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].reason, "Diplomat");
  EXPECT_EQ(audit[0].rowId, "5301");
  // The load that follows sees the exemption.
  EXPECT_FALSE(liveExemptId().isEmpty());
  EXPECT_FALSE(loaded.taxExemptId.isEmpty());
}

// Applied twice, the second does nothing; removed, the negative copies are
// withdrawn, the line taxes count again and the modifiers are still sent.
TEST_F(OrderTaxExemptTest, ASecondExemptionChangesNothingAndTheRemovalWithdrawsTheReversals) {
  storeTaxedOrder("5302");
  open("5302");
  reloadAfter(OrderTaxExemptApplied{"Diplomat"});
  // Counted after the first exemption, so that one more update with tax rows, which would reverse
  // the city tax twice, shows as a difference.
  const size_t updates = taxUpdates();
  reloadAfter(OrderTaxExemptApplied{"Diplomat again"});
  EXPECT_EQ(taxUpdates(), updates);
  EXPECT_EQ(reasons->of(RTableDetailType::taxExempt).size(), 1u);

  const QString exemptId = liveExemptId();
  // The removal below names the row by this id. With an empty id the event does nothing, as the
  // end of this test shows, and the later checks would fail for a misleading reason.
  ASSERT_FALSE(exemptId.isEmpty());
  reloadAfter(OrderTaxExemptRemoved{exemptId});
  const Json body = lastTaxUpdate();
  EXPECT_EQ(lineTaxMarks(body), (QStringList{"0", "0"}));
  QStringList sentLines;
  for (const Json& line : body["t_order"]) sentLines << json::text(line, "id");
  EXPECT_EQ(sentLines, (QStringList{"53021", "530211"}));
  std::vector<Json> cityTax = rowsOfType(body, "2");
  // The stored row with 0.04 and its copy with -0.04 are both sent. The sign tells them apart: the
  // copy must be marked deleted and the stored row must stay live, which brings the fee back to
  // 0.04.
  ASSERT_EQ(cityTax.size(), 2u);
  for (const Json& row : cityTax) {
    const bool reversal = row["fee_amount"].get<double>() < 0;
    EXPECT_EQ(json::text(row, "mark_deleted"), reversal ? "1" : "0");
  }

  const auto audit = reasons->of(RTableDetailType::removeTaxExempt);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].reason, "Remove tax exempt");
  // The audit row of a removal points at the exemption it ends, by the id read before the event.
  EXPECT_EQ(audit[0].rTableDetailsId, exemptId);
  EXPECT_TRUE(liveExemptId().isEmpty());

  // With nothing to remove the event changes nothing.
  settle();
  const size_t before = updateBodies().size();
  add(OrderTaxExemptRemoved{QString()});
  settle();
  EXPECT_EQ(updateBodies().size(), before);
}

TEST_F(OrderTaxExemptTest, ANewReasonIsAuditedOnTheExemptionRowAndLeavesTheTotalsAlone) {
  storeTaxedOrder("5303");
  open("5303");
  reloadAfter(OrderTaxExemptApplied{"Diplomat"});
  // Taken after the exemption, so the comparison at the end covers the change of reason alone.
  const double total = bloc->dOrder.totalsum;
  const size_t updates = taxUpdates();
  const QString exemptId = liveExemptId();
  reloadAfter(OrderTaxExemptUpdated{exemptId, "Consulate"});
  const auto audit = reasons->of(RTableDetailType::updateTaxExempt);
  ASSERT_EQ(audit.size(), 1u);
  EXPECT_EQ(audit[0].reason, "Consulate");
  EXPECT_EQ(audit[0].rTableDetailsId, exemptId);
  EXPECT_EQ(taxUpdates(), updates);
  EXPECT_EQ(bloc->dOrder.totalsum, total);
  // Reads the row from the back office: the new reason must have been written into the existing
  // exemption row, under the same id.
  const Json row =
      account->rows(QStringLiteral("r_table_details"), QStringLiteral("id = '%1'").arg(exemptId))[0];
  EXPECT_TRUE(json::text(row, "key_value").contains("Consulate"));
}

// The checkout hands each line with its modifiers inside and the modifiers
// again as entries of their own: each still counts once.
TEST_F(OrderTaxExemptTest, ModifiersPassedBothInsideTheirLineAndAsEntriesCountOnce) {
  // Two orders with equal content, because a second exemption of the same order would change
  // nothing and leave no update to compare.
  storeTaxedOrder("5304");
  storeTaxedOrder("5305");
  auto exempt = [&](const QString& id, bool alsoFlat) {
    RemoteOrderRead read = run(sl<GetRemoteOrder>()->handle(id));
    AOrder order = *read.order;
    // Puts the modifiers inside their lines; the flat variant then lists them once more as
    // separate entries.
    std::vector<TOrder> lines = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(order.tOrders);
    if (alsoFlat) lines = NewOrderCheckoutBlocInterface::getTOrdersAndModifiers(lines);
    run(exemptions->applyTaxExemptAndUpdateDOrder("Diplomat", lines, order.dOrder, order.tOrderTaxes,
                                                  order.rTableDetails));
    // The operation has finished by now, so the newest update with tax rows belongs to this order
    // and not to the one exempted before it.
    return lastTaxUpdate();
  };
  const Json nested = exempt("5304", false);
  const Json both = exempt("5305", true);
  ASSERT_TRUE(both.is_object());
  EXPECT_EQ(both["t_order"].size(), nested["t_order"].size());
  EXPECT_EQ(both["t_order"].size(), 2u);
  EXPECT_EQ(both["d_order"]["subtotal"], nested["d_order"]["subtotal"]);
  // A modifier counted twice would give 10 + 2 + 2 = 14 here.
  EXPECT_EQ(both["d_order"]["subtotal"].get<double>(), 12);
}

}  // namespace

namespace {

// By default a tax_exempt row whose reason is "R"; mark "0" makes it live and "1" removed.
RTableDetail exemptRow(const char* id, const char* mark, const char* keyValue = R"({"reason":"R"})",
                       const char* key = "tax_exempt") {
  RTableDetail row;
  row.id = QLatin1String(id);
  row.key_name = QLatin1String(key);
  row.key_value = QLatin1String(keyValue);
  row.mark_deleted = QLatin1String(mark);
  return row;
}

// Both parts are trimmed before use. A part that was asked for and is blank yields no reason at
// all, not a partial one.
TEST(TaxExemptPolicyTest, TheReasonCarriesTheNumberAndTheNameWhereTheSheetAsksForBoth) {
  using TaxExemptPolicy::Asks;
  struct Case {
    Asks asks;
    const char* id;
    const char* name;
    std::optional<QString> reason;
  };
  const std::vector<Case> cases = {
      {Asks::id, " 007 ", "", QStringLiteral("007")},
      {Asks::id, "007", "Ann Lee", QStringLiteral("007")},  // a name the sheet did not ask is not stored
      {Asks::id, "  ", "", std::nullopt},
      {Asks::idAndName, " ID-7 ", " Ann Lee ", QStringLiteral("ID-7 Ann Lee")},
      {Asks::idAndName, "ID-7", " ", std::nullopt},
      {Asks::idAndName, "", "Ann Lee", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxExemptPolicy::reason(c.asks, QLatin1String(c.id), QLatin1String(c.name)), c.reason)
        << c.id << "|" << c.name;
  }
}

// The one reading of "the order's exemption" both engines and every screen
// use: the newest live row, whatever follows it.
TEST(TaxExemptPolicyTest, TheLiveExemptionIsTheNewestRowNotDeleted) {
  struct Case {
    const char* name;
    std::vector<RTableDetail> rows;
    QString id;  // empty: none
    QString reason;
  };
  // The cases run from the oldest row to the newest. A value that cannot be read as JSON does not
  // hide the row: it stays the live exemption, with an empty reason, and can still be edited or
  // removed by its id.
  const std::vector<Case> cases = {
      {"none", {}, {}, {}},
      {"removed", {exemptRow("1", "1")}, {}, {}},
      {"another kind", {exemptRow("1", "0", "{}", "change_autogratuity_tax")}, {}, {}},
      {"one", {exemptRow("1", "0", R"({"reason":"ID-7 Ann Lee","employee_id":"3"})")}, "1", "ID-7 Ann Lee"},
      {"removed then applied", {exemptRow("1", "1"), exemptRow("2", "0")}, "2", "R"},
      // The removed row after it is not the one to edit or remove.
      {"live then removed", {exemptRow("1", "0"), exemptRow("2", "1")}, "1", "R"},
      {"two live", {exemptRow("1", "0"), exemptRow("2", "0", R"({"reason":"new"})")}, "2", "new"},
      {"a value that is not JSON", {exemptRow("1", "0", "ID-7")}, "1", ""},
  };
  for (const Case& c : cases) {
    const std::optional<TaxExemptPolicy::Exemption> live = TaxExemptPolicy::live(c.rows);
    EXPECT_EQ(live.has_value(), !c.id.isEmpty()) << c.name;
    // Cases without a live row end here; the check above has already compared that with the
    // expected empty id.
    if (!live) continue;
    EXPECT_EQ(live->row.id, c.id) << c.name;
    EXPECT_EQ(live->reason, c.reason) << c.name;
  }
}

// A new exemption names no earlier row, while an edit and an undo must carry the id of the row
// they change.
TEST(TaxExemptPolicyTest, TheAuditRowsAndTheUndoNameTheLiveRow) {
  const OrderReasonCreateRTableDetail applied = TaxExemptPolicy::applied("77", "ID-7 Ann Lee");
  EXPECT_EQ(applied.type, RTableDetailType::taxExempt);
  EXPECT_EQ(applied.rowId, "77");
  EXPECT_EQ(applied.reason, "ID-7 Ann Lee");
  EXPECT_FALSE(applied.rTableDetailsId.has_value());

  struct Case {
    const char* name;
    std::optional<OrderReasonCreateRTableDetail> row;
    RTableDetailType type;
    QString reason;
  };
  const std::vector<Case> cases = {
      {"edit", TaxExemptPolicy::edited("77", "ID-8", "r1"), RTableDetailType::updateTaxExempt, "ID-8"},
      {"undo", TaxExemptPolicy::removed("77", "r1"), RTableDetailType::removeTaxExempt, "Remove tax exempt"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.row) << c.name;
    EXPECT_EQ(c.row->type, c.type) << c.name;
    EXPECT_EQ(c.row->rowId, "77") << c.name;
    EXPECT_EQ(c.row->reason, c.reason) << c.name;
    EXPECT_EQ(c.row->rTableDetailsId, QStringLiteral("r1")) << c.name;
  }
  // Without a live row an edit or undo would write a row that names nothing.
  EXPECT_FALSE(TaxExemptPolicy::edited("77", "ID-8", QString()));
  EXPECT_FALSE(TaxExemptPolicy::removed("77", QString()));
}

TEST(TaxExemptPolicyTest, AnOrderThatHoldsAPaymentIsRefused) {
  // Builds payment rows that differ only in their sum; an absent sum is different from 0 in the
  // row but is not taken as a payment.
  auto paid = [](std::vector<std::optional<double>> sums) {
    std::vector<TOrderPriceType> rows;
    for (const std::optional<double>& sum : sums) {
      TOrderPriceType row;
      row.sum = sum;
      rows.push_back(row);
    }
    return TaxExemptPolicy::refusedForPayments(rows);
  };
  EXPECT_FALSE(paid({}));
  EXPECT_TRUE(paid({5.0}));
  EXPECT_FALSE(paid({5.0, -5.0}));         // a payment and its void
  // In binary floating point 0.1 + 0.2 - 0.3 leaves about 5.6e-17, so a plain comparison with zero
  // would refuse this order.
  EXPECT_FALSE(paid({0.1, 0.2, -0.3}));    // nothing left once rounded
  EXPECT_FALSE(paid({std::nullopt}));
}

TEST(TaxExemptPolicyTest, TheOrderRowsAnExemptionReverses) {
  auto row = [](const char* line, const char* type, const char* mark) {
    TOrderTax tax;
    tax.t_order_id = QLatin1String(line);
    tax.tax_id = QLatin1String(type);
    tax.mark_deleted = QLatin1String(mark);
    return tax;
  };
  struct Case {
    const char* name;
    TOrderTax row;
    // The tax type of the venue's payment fee; empty where it has none, and then type "5" is
    // reversed like other order rows.
    QString fee;
    bool reversed;
  };
  const std::optional<QString> gratuity = QStringLiteral("9");
  const std::vector<Case> cases = {
      {"city tax of the order", row("0", "2", "0"), "5", true},
      {"deleted", row("0", "2", "1"), "5", false},
      {"a line's tax (the line drops its own)", row("41", "2", "0"), "5", false},
      {"auto-gratuity", row("0", "9", "0"), "5", false},
      {"payment fee", row("0", "5", "0"), "5", false},
      {"no fee in the venue", row("0", "5", "0"), "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TaxExemptPolicy::exemptsOrderRow(c.row, gratuity, c.fee), c.reversed) << c.name;
  }
  // With no gratuity type given, type "9" has no special standing and is reversed as well.
  EXPECT_TRUE(TaxExemptPolicy::exemptsOrderRow(row("0", "9", "0"), std::nullopt, ""));
}

}  // namespace
