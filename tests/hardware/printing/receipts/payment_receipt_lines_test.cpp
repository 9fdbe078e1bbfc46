#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "hardware/printing/receipts/payment_receipt_data.h"

namespace {

TOrder line(const char* id, const char* item, double quantity, double price, const char* parent = "0") {
  TOrder l;
  l.id = QString::fromLatin1(id);
  l.itemid = QString::fromLatin1(item);
  l.name = QStringLiteral("Item") + l.itemid;
  l.quantity = quantity;
  l.price = price;
  l.sum = quantity * price;
  l.salesum = l.sum;
  l.parentid = QString::fromLatin1(parent);
  l.label = QStringLiteral("1");
  return l;
}

TOrder voidOf(const char* id, const TOrder& target, double quantity) {
  TOrder v = line(id, json::utf8(target.itemid).c_str(), quantity, target.price);
  v.refuse_id = target.id;
  return v;
}

using ItemRows = std::vector<std::pair<std::string, std::string>>;

struct LinesCase {
  const char* name;
  std::function<std::vector<TOrder>()> lines;
  ReceiptLineOptions options;
  std::optional<PaymentSplitData> split;
  ItemRows expected;
  std::vector<RTableDetail> details = {};
};

class ReceiptLinesTest : public ::testing::TestWithParam<LinesCase> {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

TEST_P(ReceiptLinesTest, ItemRowsAsPrinted) {
  const LinesCase& c = GetParam();
  PaymentReceiptData data;
  data.context.lines = c.options;
  data.order.rTableDetails = c.details;
  std::vector<TOrder> own = data.localItems(c.lines(), c.split);
  if (c.options.groupItems) own = data.groupingItems(own);
  const Json rows = data.itemsToJson(own);
  ItemRows got;
  for (const Json& row : rows) got.emplace_back(row["title"].get<std::string>(), row["value"].get<std::string>());
  EXPECT_EQ(got, c.expected);
}

ReceiptLineOptions grouped() {
  ReceiptLineOptions o;
  o.groupItems = true;
  return o;
}

PaymentSplitData seat(const char* number) {
  PaymentSplitData s;
  s.splitType = QStringLiteral("Seat");
  s.currentNumber = QString::fromLatin1(number);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReceiptLinesTest,
    ::testing::Values(
        LinesCase{"lineOfTwoWithItsModifier",
                  [] { return std::vector<TOrder>{line("1", "10", 2, 10), line("2", "20", 1, 1.5, "1")}; },
                  {}, std::nullopt, ItemRows{{"2 Item10", "$ 20.00"}, {"    Item20", "$ 1.50"}}},
        LinesCase{"modifierOfTwoShowsItsCount",
                  [] { return std::vector<TOrder>{line("1", "10", 1, 10), line("2", "20", 2, 1, "1")}; },
                  {}, std::nullopt, ItemRows{{"Item10", "$ 10.00"}, {"    X2 Item20", "$ 2.00"}}},
        LinesCase{"zeroPriceModifierLeftOut",
                  [] { return std::vector<TOrder>{line("1", "10", 1, 10), line("2", "20", 1, 0, "1")}; },
                  {}, std::nullopt, ItemRows{{"Item10", "$ 10.00"}}},
        LinesCase{"equalLinesMergeWhenGrouped",
                  [] {
                    return std::vector<TOrder>{line("1", "10", 1, 4), line("2", "10", 1, 4), line("3", "10", 2, 4)};
                  },
                  grouped(), std::nullopt, ItemRows{{"2 Item10", "$ 8.00"}, {"2 Item10", "$ 8.00"}}},
        LinesCase{"equalLinesStaySeparateUngrouped",
                  [] { return std::vector<TOrder>{line("1", "10", 1, 4), line("2", "10", 1, 4)}; }, {},
                  std::nullopt, ItemRows{{"Item10", "$ 4.00"}, {"Item10", "$ 4.00"}}},
        LinesCase{"partlyVoidedLinePrintsBoth",
                  [] {
                    const TOrder soup = line("1", "10", 3, 5);
                    return std::vector<TOrder>{soup, voidOf("2", soup, -1)};
                  },
                  {}, std::nullopt, ItemRows{{"3 Item10", "$ 15.00"}, {"-1 Item10", "$ -5.00"}}},
        LinesCase{"fullyVoidedLinePrintsNothing",
                  [] {
                    const TOrder soup = line("1", "10", 2, 5);
                    return std::vector<TOrder>{soup, voidOf("2", soup, -2), line("3", "11", 1, 1)};
                  },
                  {}, std::nullopt, ItemRows{{"Item11", "$ 1.00"}}},
        LinesCase{"discountedLineNeverMergesAndShowsItsPercent",
                  [] {
                    TOrder a = line("1", "10", 1, 10);
                    a.discountpercent = 10;
                    TOrderDiscounts d;
                    d.t_order_id = a.id;
                    d.discount_percent = 10;
                    d.discount_amount = 1;
                    d.comment = QStringLiteral("Happy");
                    d.mark_deleted = QStringLiteral("0");
                    a.t_order_discount = std::vector<TOrderDiscounts>{d};
                    return std::vector<TOrder>{a, line("2", "10", 1, 10)};
                  },
                  grouped(), std::nullopt,
                  ItemRows{{"Item10", "$ 10.00"}, {"Discount Happy 10%", "-$ 1.00"}, {"Item10", "$ 10.00"}}},
        LinesCase{"complimentOnAFreeLine",
                  [] { return std::vector<TOrder>{line("1", "10", 1, 0), line("2", "11", 1, 3)}; }, {}, std::nullopt,
                  ItemRows{{"Item10", "$ 0.00"}, {"Compliment", "Birthday"}, {"Item11", "$ 3.00"}},
                  {RTableDetail{.table_row_id = "1", .key_name = "compliment", .key_value = R"({"reason":"Birthday"})",
                                .mark_deleted = "0"},
                   RTableDetail{.table_row_id = "2", .key_name = "compliment", .key_value = R"({"reason":"No"})",
                                .mark_deleted = "0"}}},
        LinesCase{"seatCheckShowsOnlyItsSeat",
                  [] {
                    TOrder a = line("1", "10", 1, 1);
                    TOrder b = line("2", "11", 1, 2);
                    b.label = QStringLiteral("2");
                    TOrder shared = line("3", "12", 1, 3);
                    shared.label = QStringLiteral("center");
                    return std::vector<TOrder>{a, b, shared};
                  },
                  {}, seat("2"), ItemRows{{"Item11", "$ 2.00"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiptLines, AttachingModifiersLeavesTheLoadedLinesAsLoaded) {
  const std::vector<TOrder> loaded{line("1", "10", 1, 10), line("2", "20", 1, 1, "1")};
  PaymentReceiptData data;
  data.localItems(loaded, std::nullopt);
  const std::vector<TOrder> again = data.localItems(loaded, std::nullopt);
  EXPECT_TRUE(loaded[0].modifiers.empty());
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].modifiers.size(), 1u);
}

}  // namespace
