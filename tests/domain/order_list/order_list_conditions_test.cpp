/*
 * Pins the exact texts that the order list sends as search conditions, sort orders and time
 * ranges, together with the labels, the tab mapping and the filter holder that feed them.
 * Conditions are compared character by character, blanks included, because the builder joins
 * fragments that carry their own blanks. Values are checked on the way in: ids that are not ids
 * make the builder throw, and quotes in the order number are doubled.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "domain/order_list/order_list_conditions.h"
#include "domain/order_list/order_list_filters.h"
#include "domain/order_list/order_list_types.h"

namespace {

using Inputs = OrderListConditions::DOrderInputs;

// The baseline for the condition tests: the closed list seen by employee 17, who may not view the
// orders of others. Any case changes only what it is about.
Inputs orderListClosedOwn() {
  Inputs inputs;
  inputs.listType = OrderListType::closed;
  inputs.signedInEmployeeId = QStringLiteral("17");
  return inputs;
}

// Fragments appear in a fixed order: deleted flag, closed flag, employee, order type, table, order
// number, cancelled. Most end in a blank and the next starts with one, which gives the double
// blanks; the totalsum fragment has none at its end.
TEST(OrderListConditionsTest, DOrderConditionKeepsEveryBlank) {
  struct Case {
    const char* name;
    Inputs inputs;
    const char* condition;
  };
  // Starts from a fresh baseline each time, so no case sees the changes of another.
  auto with = [](auto change) {
    Inputs inputs = orderListClosedOwn();
    change(inputs);
    return inputs;
  };
  // The employee depends on the right to view others. Without it the signed-in id 17 is used even
  // if "5" is selected; with it "5" is used, and "0" or no selection drops the fragment. Id "0"
  // drops the table in the same way. In the order number each quote is doubled: 1' OR '1'='1
  // becomes 1'' OR ''1''=''1 and remains part of the LIKE pattern.
  const Case cases[] = {
      {"closed, own orders", orderListClosedOwn(),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17 "},
      {"open list", with([](Inputs& i) { i.listType = OrderListType::open; }),
       "`mark_deleted` != 1  AND  `closed`=0  AND `employeeid`=17 "},
      {"pending tips search closed orders", with([](Inputs& i) { i.listType = OrderListType::pendingTips; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17 "},
      {"without the right the selection is ignored", with([](Inputs& i) { i.selectedEmployeeId = "5"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17 "},
      {"with the right the selection counts", with([](Inputs& i) {
         i.mayViewOthers = true;
         i.selectedEmployeeId = "5";
       }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=5 "},
      {"with the right, all employees", with([](Inputs& i) {
         i.mayViewOthers = true;
         i.selectedEmployeeId = "0";
       }),
       "`mark_deleted` != 1  AND  `closed`=1 "},
      {"with the right, nobody selected", with([](Inputs& i) { i.mayViewOthers = true; }),
       "`mark_deleted` != 1  AND  `closed`=1 "},
      {"a table", with([](Inputs& i) { i.selectedTableId = "42"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17  AND `objectid`=42 "},
      {"all tables", with([](Inputs& i) { i.selectedTableId = "0"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17 "},
      {"an order number", with([](Inputs& i) { i.orderIdOut = "12"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17  AND `idout` LIKE '%12%' "},
      {"a quote in the order number stays inside the pattern",
       with([](Inputs& i) { i.orderIdOut = "1' OR '1'='1"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17  AND `idout` LIKE '%1'' OR ''1''=''1%' "},
      {"cancelled orders", with([](Inputs& i) { i.selectedPriceTypeId = "-1"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17  AND totalsum <= 0"},
      {"a payment type is no d_order condition", with([](Inputs& i) { i.selectedPriceTypeId = "3"; }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17 "},
      {"no closed flag in the edition searching both",
       with([](Inputs& i) { i.search = editionFor(AppInterface::yorv).orderList.search; }),
       "`mark_deleted` != 1  AND `employeeid`=17 "},
      {"every filter", with([](Inputs& i) {
         // Sets all filters together to fix their order. Payment type "-1" stands for cancelled
         // orders and becomes totalsum <= 0, whereas a real payment type adds nothing here and
         // goes through paymentRows.
         i.mayViewOthers = true;
         i.selectedEmployeeId = "8";
         i.orderType = DOrderType::delivery;
         i.selectedTableId = "9";
         i.orderIdOut = "A7";
         i.selectedPriceTypeId = "-1";
       }),
       "`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=8  AND `order_type`=5  AND `objectid`=9  AND "
       "`idout` LIKE '%A7%'  AND totalsum <= 0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OrderListConditions::dOrder(c.inputs), QString::fromUtf8(c.condition)) << c.name;
  }
}

// The codes are what the order_type column holds, so a changed code would silently select other
// orders. The fragment sits directly after the employee.
TEST(OrderListConditionsTest, OrderTypesEnterByStoredCode) {
  const std::pair<DOrderType, const char*> cases[] = {
      {DOrderType::tableService, "1"}, {DOrderType::quickOrder, "2"}, {DOrderType::togo, "3"},
      {DOrderType::pickUp, "4"},       {DOrderType::delivery, "5"},   {DOrderType::kiosk, "6"},
  };
  for (const auto& [type, code] : cases) {
    Inputs inputs = orderListClosedOwn();
    inputs.orderType = type;
    EXPECT_EQ(OrderListConditions::dOrder(inputs),
              QStringLiteral("`mark_deleted` != 1  AND  `closed`=1  AND `employeeid`=17  AND `order_type`=") +
                  code + u' ')
        << code;
  }
}

// Ids are put into the condition without quotes, so anything that is not an id has to be refused
// and not escaped. The builder throws and no partial condition is returned.
TEST(OrderListConditionsTest, IdsThatAreNoIdsNeverReachTheCondition) {
  const auto refused = [](auto change) {
    Inputs inputs = orderListClosedOwn();
    // The right is granted by default because a selected employee is ignored without it and the
    // bad id would go unread.
    inputs.mayViewOthers = true;
    change(inputs);
    return inputs;
  };
  const Inputs cases[] = {
      refused([](Inputs& i) { i.selectedEmployeeId = "5 OR 1=1"; }),
      refused([](Inputs& i) { i.selectedTableId = "1) OR (1=1"; }),
      refused([](Inputs& i) {
        // Without the right the signed-in id is the one that enters the condition, so this case
        // tests that path.
        i.mayViewOthers = false;
        i.signedInEmployeeId = "17; DROP TABLE d_order";
      }),
      refused([](Inputs& i) {
        // An empty signed-in id is refused too. Dropping the employee fragment instead would show
        // the orders of everyone to a user without the right.
        i.mayViewOthers = false;
        i.signedInEmployeeId = "";
      }),
      // A backslash could end the literal on a server that reads it as an escape.
      refused([](Inputs& i) { i.orderIdOut = "12\\' OR 1=1 -- "; }),
  };
  for (const Inputs& inputs : cases) {
    EXPECT_THROW(OrderListConditions::dOrder(inputs), std::invalid_argument);
  }
  // The payment condition is built separately but refuses a bad id in the same way.
  EXPECT_THROW(OrderListConditions::paymentRows(QStringLiteral("3 OR 1=1")), std::invalid_argument);
}

TEST(OrderListConditionsTest, PaymentRowsSortAndTimeTexts) {
  // No selection, "0" for all and "-1" for cancelled orders all give no payment condition; the
  // last is covered by the totalsum fragment of dOrder.
  EXPECT_EQ(OrderListConditions::paymentRows(std::nullopt), QString());
  EXPECT_EQ(OrderListConditions::paymentRows(QStringLiteral("0")), QString());
  EXPECT_EQ(OrderListConditions::paymentRows(QStringLiteral("-1")), QString());
  EXPECT_EQ(OrderListConditions::paymentRows(QStringLiteral("3")), QStringLiteral("`pricetypeid`=3 "));

  EXPECT_EQ(OrderListConditions::sort(SortType::descending), QStringLiteral("creationdt DESC"));
  EXPECT_EQ(OrderListConditions::sort(SortType::ascending), QStringLiteral("creationdt ASC"));
  // The two blanks before ASC are part of the expected text.
  EXPECT_EQ(OrderListConditions::sort(SortType::lastActionDt), QStringLiteral("last_action_dt  ASC"));
  // Sorting by last action is replaced by descending on the closed list only. The other
  // combinations checked here pass through unchanged.
  EXPECT_EQ(OrderListConditions::effectiveSort(SortType::lastActionDt, OrderListType::closed), SortType::descending);
  EXPECT_EQ(OrderListConditions::effectiveSort(SortType::lastActionDt, OrderListType::open), SortType::lastActionDt);
  EXPECT_EQ(OrderListConditions::effectiveSort(SortType::ascending, OrderListType::closed), SortType::ascending);

  const QDateTime start(QDate(2024, 3, 5), QTime(0, 0, 0, 0));
  const QDateTime end(QDate(2024, 3, 5), QTime(23, 59, 41, 207));
  EXPECT_EQ(OrderListConditions::dateTime(end), QStringLiteral("2024-03-05 23:59:41.207"));
  // The year is padded to four digits, 987 to 0987, so that the texts keep one width.
  EXPECT_EQ(OrderListConditions::dateTime(QDateTime(QDate(987, 1, 2), QTime(3, 4, 5, 6))),
            QStringLiteral("0987-01-02 03:04:05.006"));
  // Open orders match whatever their dates; the range applies to the closing time alone.
  EXPECT_EQ(OrderListConditions::openOrClosedBetween(start, end),
            QStringLiteral("(`closed` = 0 OR `dtclose` BETWEEN \"2024-03-05 00:00:00.000\" AND "
                           "\"2024-03-05 23:59:41.207\")"));
}

// The label for all orders is the same text in each of the six languages, while the sort label
// only has to exist in each.
TEST(OrderListTypesTest, LabelsAndTabs) {
  for (const char* language : {"en", "ru", "kk", "uz", "es", "zh"}) {
    AppLocalizations::instance().load(QString::fromLatin1(language));
    EXPECT_EQ(OrderListTypes::label(OrderListType::all), QStringLiteral("All orders")) << language;
    EXPECT_FALSE(OrderListTypes::label(SortType::lastActionDt).isEmpty()) << language;
  }
  // The localizations are one shared instance, so English is loaded again before the exact texts
  // are compared.
  AppLocalizations::instance().load(QStringLiteral("en"));
  EXPECT_EQ(OrderListTypes::label(OrderListType::closed), QStringLiteral("Closed"));
  EXPECT_EQ(OrderListTypes::label(OrderStatusType::pendingTips), QStringLiteral("Pending Tips"));
  EXPECT_EQ(OrderListTypes::label(SortType::lastActionDt), QStringLiteral("Last action date"));

  // The list of all orders has no tab, so there is no position to return.
  EXPECT_EQ(OrderListTypes::tabPosition(OrderListType::all), std::nullopt);
  for (int tab : {0, 1, 2}) {
    EXPECT_EQ(OrderListTypes::tabPosition(OrderListTypes::fromTabPosition(tab)), tab);
  }
  // A position outside the tabs falls back to the open list.
  EXPECT_EQ(OrderListTypes::fromTabPosition(7), OrderListType::open);
}

TEST(SelectedFiltersTest, NotifiesOnlyARealChangeAndKeepsTheLocalSort) {
  OrderListFiltersChanged start;
  start.sortField = OrderListSortField::total;
  start.sortDirection = OrderListSortDirection::asc;
  SelectedFilters filters(start);
  // Attached before the first update, since a spy counts only what is emitted after it was made.
  QSignalSpy changed(&filters, &SelectedFilters::changed);

  // Neither an update without fields nor one with a default-constructed employee id is a change,
  // so no signal is sent.
  filters.updateFilter({});
  filters.updateFilter({.selectedEmployeeId = QString()});
  EXPECT_EQ(changed.count(), 0);

  // Two fields changed in one update give one signal.
  filters.updateFilter({.selectedEmployeeId = QStringLiteral("4"), .selectedOrderListFilter = OrderListType::closed});
  EXPECT_EQ(changed.count(), 1);
  // Repeats the current id, so the count stays at 1. The list filter is not named in this update
  // and keeps its value, as checked below.
  filters.updateFilter({.selectedEmployeeId = QStringLiteral("4")});
  EXPECT_EQ(changed.count(), 1);

  EXPECT_EQ(filters.filters().selectedEmployeeId, QStringLiteral("4"));
  EXPECT_EQ(filters.filters().selectedOrderListFilter, OrderListType::closed);
  EXPECT_EQ(filters.filters().selectedSort, SortType::descending);
  // The local sort came in through the constructor and no update touches it.
  EXPECT_EQ(filters.filters().sortField, OrderListSortField::total);
  EXPECT_EQ(filters.filters().sortDirection, OrderListSortDirection::asc);
}

}  // namespace
