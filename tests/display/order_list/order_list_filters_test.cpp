/*
 * Tests the filter sheet of the order list as an object, without a window: which texts it offers,
 * how edits collect in it and when they leave it. A test opens a sheet over the fixture's list
 * state, changes it through its choose, pick and set methods, and reads the result from filters()
 * or from the records that apply() hands back. Edits stay inside the sheet until apply(). The
 * employee picker and the date fields pass an access check first, which the recording PIN grants
 * or refuses. The state has to be complete before open(), because the sheet is built from it.
 */
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "display/order_list/order_list_printing.h"
#include "core/l10n/app_localizations.h"
#include "display/order_list/order_list_filters_dialog.h"
#include "display/order_list/order_list_pin.h"

namespace {

// The sheet over a list state with two tables (one without a room), two
// waiters and two payment types.
class OrderListFiltersTest : public ::testing::Test {
 protected:
  // Entry 0 of each list is the choice for everything, with id "0". Index 1 is therefore the first
  // real table, employee or payment type in the tests below.
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.view = true;
    SObjectWithOrderId all;
    all.id = QStringLiteral("0");
    all.name = QStringLiteral("All Tables");
    SObjectWithOrderId a1;
    a1.id = QStringLiteral("11");
    a1.name = QStringLiteral("A1");
    a1.location_name = QStringLiteral("Hall");
    SObjectWithOrderId bar;
    bar.id = QStringLiteral("12");
    bar.name = QStringLiteral("Bar");
    state.tables = {all, a1, bar};
    state.selectedTable = all;
    SEmployee everyone;
    everyone.id = QStringLiteral("0");
    everyone.fio = QStringLiteral("All Employees");
    SEmployee boris;
    boris.id = QStringLiteral("2");
    boris.fio = QStringLiteral("Boris");
    state.employees = {everyone, boris};
    state.selectedEmployee = everyone;
    STypesPayment any;
    any.id = QStringLiteral("0");
    any.name = QStringLiteral("All Payments");
    STypesPayment card;
    card.id = QStringLiteral("2");
    card.name = QStringLiteral("Card");
    state.priceTypes = {any, card};
    state.selectedStartDateTime = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    state.selectedEndDateTime = QDateTime(QDate(2026, 3, 2), QTime(23, 59));
  }
  // The right is a static object shared by the whole process, so a flag left set would reach later
  // tests.
  void TearDown() override { ApplicationRights::posOrdersAllowEditOtherEmployeesOrders.clearFlags(); }

  // Each call builds a new sheet from the current state, while all sheets add to the same applied
  // list. The fixed time, noon on 2 March 2026, keeps the pickable days the same on every run.
  std::unique_ptr<OrderListFiltersDialog> open() {
    OrderListFiltersDialog::Services s;
    s.accessPin = pin;
    s.apply = [this](OrderListFiltersChanged filters) { applied.push_back(std::move(filters)); };
    s.now = [] { return QDateTime(QDate(2026, 3, 2), QTime(12, 0)); };
    s.datePattern = QStringLiteral("dd.MM.yyyy");
    s.timePattern = QStringLiteral("HH:mm");
    s.locale = QStringLiteral("en");
    return std::make_unique<OrderListFiltersDialog>(state, s);
  }

  static QStringList texts(QAbstractItemModel* model) {
    QStringList out;
    // Looks the role up by name, so the helper works for any model with a "text" role.
    // QHash::key() gives 0 for an unknown name, which is Qt::DisplayRole.
    const int role = model->roleNames().key("text");
    for (int row = 0; row < model->rowCount(); ++row) out << model->data(model->index(row, 0), role).toString();
    return out;
  }

  OrderListState state;
  std::shared_ptr<OrderListRecordingPin> pin = std::make_shared<OrderListRecordingPin>();
  std::vector<OrderListFiltersChanged> applied;
};

TEST_F(OrderListFiltersTest, TheClosedListOffersTwoSortsAndShowsAStoredLastActionSortAsDescending) {
  state.activeOrderListType = OrderListType::closed;
  // The closed list has no entry for this sort, so the sheet shows Descending in its place. The
  // same stored value is shown as it is once the list type is open.
  state.selectedSort = SortType::lastActionDt;
  auto closed = open();
  EXPECT_EQ(texts(closed->sorts()), (QStringList{"Descending", "Ascending"}));
  EXPECT_EQ(closed->sortText(), QStringLiteral("Descending"));

  state.activeOrderListType = OrderListType::open;
  auto opened = open();
  EXPECT_EQ(texts(opened->sorts()), (QStringList{"Descending", "Ascending", "Last action date"}));
  EXPECT_EQ(opened->sortText(), QStringLiteral("Last action date"));
  EXPECT_EQ(texts(opened->orderTypes()).size(), 7);
  EXPECT_EQ(texts(opened->orderTypes()).first(), QStringLiteral("All types"));
}

TEST_F(OrderListFiltersTest, TablesNameTheirRoomWhenTheyHaveOneAndTheOrderNumberIsTrimmed) {
  auto sheet = open();
  // A1 has a location name and gets it in brackets. Bar has none, so its name stands alone.
  EXPECT_EQ(texts(sheet->tables()), (QStringList{"All Tables", "A1 (Hall)", "Bar"}));
  sheet->setOrderNumber(QStringLiteral("  42 "));
  EXPECT_EQ(sheet->filters().selectedOrderIdOut, QStringLiteral("42"));
  EXPECT_EQ(sheet->startText(), QStringLiteral("02.03.2026 00:00"));
}

TEST_F(OrderListFiltersTest, CancelSendsNothingAndApplySendsTheWholeRecordOnce) {
  auto cancelled = open();
  cancelled->chooseTable(1);
  // Closing without apply() drops the table just chosen, and the callback is not called.
  cancelled->close();
  EXPECT_TRUE(applied.empty());

  auto sheet = open();
  QSignalSpy changes(&sheet->holder(), &SelectedFilters::changed);
  sheet->chooseTable(1);
  // Choosing the same table again is no change, so five choices give four signals.
  sheet->chooseTable(1);
  sheet->choosePaymentType(1);
  // Index 3 of the order types is delivery and index 1 of the sorts is ascending, as the expected
  // record below shows.
  sheet->chooseOrderType(3);
  sheet->chooseSort(1);
  EXPECT_EQ(changes.count(), 4);
  sheet->apply();
  ASSERT_EQ(applied.size(), 1u);
  // The record is compared as a whole, so the fields this test leaves alone count too: employee
  // "0" and both dates come from the state.
  OrderListFiltersChanged expected;
  expected.selectedEmployeeId = QStringLiteral("0");
  expected.selectedPriceTypeId = QStringLiteral("2");
  expected.selectedTableId = QStringLiteral("11");
  expected.selectedSort = SortType::ascending;
  expected.selectedStartDateTime = state.selectedStartDateTime;
  expected.selectedEndDateTime = state.selectedEndDateTime;
  expected.selectedOrderType = DOrderType::delivery;
  expected.selectedOrderListFilter = OrderListType::open;
  EXPECT_TRUE(applied.front() == expected);
  EXPECT_FALSE(sheet->isOpen());
}

TEST_F(OrderListFiltersTest, TheWaiterPickerStaysLockedUntilAnAccessPinPasses) {
  auto sheet = open();
  EXPECT_FALSE(sheet->employeeUnlocked());
  // While the picker is locked a choice is ignored, and the filter keeps id "0".
  sheet->chooseEmployee(1);
  EXPECT_EQ(sheet->filters().selectedEmployeeId, QStringLiteral("0"));
  pin->grant = false;
  sheet->unlockEmployee();
  QTest::qWait(10);
  EXPECT_FALSE(sheet->employeeUnlocked());
  pin->grant = true;
  sheet->unlockEmployee();
  // The access check runs as a coroutine, so the unlocked state is waited for and not read at
  // once.
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->employeeUnlocked(); }, 1'000));
  sheet->chooseEmployee(1);
  EXPECT_EQ(sheet->filters().selectedEmployeeId, QStringLiteral("2"));
  // Both attempts ask for the same right: a refusal is not remembered and does not block the next
  // try.
  EXPECT_EQ(pin->asked, (QStringList{"pos.orders.allow_edit_other_employees_orders",
                                     "pos.orders.allow_edit_other_employees_orders"}));
}

TEST_F(OrderListFiltersTest, ADateFieldAsksTheAccessCheckAndADateWithoutATimeChangesNothing) {
  auto sheet = open();
  pin->grant = false;
  // A refused check opens no picker, so picking() stays 0. Once granted, the start field gives 1.
  sheet->pickStart();
  QTest::qWait(10);
  EXPECT_EQ(sheet->picking(), 0);
  pin->grant = true;
  sheet->pickStart();
  ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->picking() == 1; }, 1'000));
  // From the first of this month a year back to today.
  EXPECT_EQ(sheet->firstPickableDay(), QDate(2025, 3, 1));
  EXPECT_EQ(sheet->pickableDays().last(), QStringLiteral("02.03.2026"));

  sheet->pick(true, QDate(2026, 2, 27), std::nullopt);
  EXPECT_EQ(sheet->filters().selectedStartDateTime, state.selectedStartDateTime);
  // 3 March lies after the last pickable day, 2 March, so it is refused even with a time.
  sheet->pick(true, QDate(2026, 3, 3), QTime(8, 0));
  EXPECT_EQ(sheet->filters().selectedStartDateTime, state.selectedStartDateTime);
  // The days run from the oldest to today. The last index, size - 1, is 2 March, so size - 4 is 27
  // February, as February 2026 has 28 days.
  sheet->picked(sheet->pickableDays().size() - 4, 8, 30);
  EXPECT_EQ(sheet->filters().selectedStartDateTime, QDateTime(QDate(2026, 2, 27), QTime(8, 30)));
  // A completed pick also closes the picker.
  EXPECT_EQ(sheet->picking(), 0);
}

}  // namespace
