/*
 * Checks the shift report from its rules up to its bloc. The first tests call ShiftReportRules and
 * the row readers directly: folding refunds into payments, masking card numbers, pairing clock-ins
 * with clock-outs, filtering and searching. The last fixture runs a ShiftReportBloc on services
 * that answer from the fixture's members and on a fake clock, so a test changes a member or moves
 * the clock, adds an event, waits until the bloc is idle, and reads the state and the requests
 * logged in sent.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

#include <qcoro/qcorotimer.h>

#include "core/fake_clock.h"
#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "domain/reports/shift_report_bloc.h"
#include "support/wait_bound.h"

namespace {

// An empty parent leaves parentid unset, which makes the payment one of its own rather than a
// correction of another.
ShiftPayment shiftPaymentOf(const QString& id, const QString& sum, const QString& tip, const QString& parent = {}) {
  ShiftPayment p;
  p.id = id;
  p.sum = sum;
  p.tip = tip;
  if (!parent.isEmpty()) p.parentid = parent;
  return p;
}

TEST(ShiftReportMergeTest, RefundsAndVoidsFoldIntoThePaymentTheyCorrect) {
  struct Case {
    const char* name;
    QString sum, tip;
    std::vector<std::pair<QString, QString>> children;  // sum, tip
    QString wantSum, wantTip;
    bool voided;
    QString refund;
  };
  // A child's amount comes off the sum first and what is left over comes off the tip: 10.00 and
  // 2.00 with -11.00 leave 0.0 and 1.0. The payment is voided when both reach zero, as with
  // -12.00, but not with -10.00, where the tip of 2.0 stays. A single refund keeps its stored
  // text, "-11.00", while several are added up and printed anew, "-5.0".
  const Case cases[] = {
      {"sum and tip voided", "10.00", "2.00", {{"-12.00", "0.00"}}, "0.0", "0.0", true, "-12.00"},
      {"a refund beyond the sum eats into the tip", "10.00", "2.00", {{"-11.00", "0.00"}}, "0.0", "1.0", false,
       "-11.00"},
      {"the sum refunded keeps the tip", "10.00", "2.00", {{"-10.00", "0.00"}}, "0.0", "2.0", false, "-10.00"},
      {"two partial refunds add up", "10.00", "0.00", {{"-3.00", "0.00"}, {"-2.00", "0.00"}}, "5.0", "0.0", false,
       "-5.0"},
  };
  for (const Case& c : cases) {
    std::vector<ShiftPayment> payments{shiftPaymentOf("7", c.sum, c.tip)};
    int n = 0;
    // Children are numbered from 101, so none shares an id with the parent, 7.
    for (const auto& [sum, tip] : c.children) payments.push_back(shiftPaymentOf(QString::number(100 + ++n), sum, tip, "7"));
    ShiftReportRules::mergeChildren(payments);
    ASSERT_EQ(payments.size(), 1u) << c.name;
    EXPECT_EQ(payments[0].sum, c.wantSum) << c.name;
    EXPECT_EQ(payments[0].tip, c.wantTip) << c.name;
    EXPECT_EQ(payments[0].isVoided, c.voided) << c.name;
    EXPECT_EQ(payments[0].refundSum, c.refund) << c.name;
  }
}

// Payment 8 names parent 99, which is not in the list. It is removed, and its -4.00 is not taken
// from payment 7, which must still equal a freshly built one.
TEST(ShiftReportMergeTest, AChildWhosePaymentIsOutsideTheShiftIsDroppedAndChangesNothing) {
  std::vector<ShiftPayment> payments{shiftPaymentOf("7", "10.00", "1.00"), shiftPaymentOf("8", "-4.00", "0.00", "99")};
  ShiftReportRules::mergeChildren(payments);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0], shiftPaymentOf("7", "10.00", "1.00"));
}

// A null has no single reading: the tip becomes "0.00", orderidout and payment become the text
// "null", and the card type becomes empty. The numeric id 5 turns into a text, and a parentid of
// "0" means no parent.
TEST(ShiftReportPaymentTest, ColumnsReadAsTextsWithTheirDefaults) {
  const Json row = Json::parse(R"({"id":5,"dt":"2026-03-02 10:00:00","sum":"12.50","tip":null,"tipid":"0",
      "orderid":"44","orderidout":null,"payment":null,"parentid":"0","type_card":null})");
  const ShiftPayment p = ShiftPayment::fromJson(row);
  EXPECT_EQ(p.id, "5");
  EXPECT_EQ(p.tip, "0.00");
  EXPECT_EQ(p.orderidout, "null");
  EXPECT_EQ(p.payment, "null");
  EXPECT_FALSE(p.parentid);
  EXPECT_EQ(p.typeCard, "");
  EXPECT_EQ(ShiftPayment::fromJson(Json::parse(R"({"parentid":"5"})")).parentid, QString("5"));
}

// A payment stored without a tip preset awaits its tip like one stored with "0".
TEST(ShiftReportPaymentTest, AMissingTipPresetReadsAsNone) {
  // Null, absent and empty all read as "0", and a numeric preset such as 4 becomes a text.
  const std::pair<const char*, QString> cases[] = {
      {R"({"tipid":null})", "0"}, {R"({})", "0"}, {R"({"tipid":""})", "0"}, {R"({"tipid":"0"})", "0"}, {R"({"tipid":4})", "4"}};
  for (const auto& [row, tipid] : cases) {
    SCOPED_TRACE(row);
    EXPECT_EQ(ShiftPayment::fromJson(Json::parse(row)).tipid, tipid);
  }
}

TEST(ShiftReportCardNumberTest, ThePanValueIsReadToItsClosingQuote) {
  // The eight characters of ****1234 come back whole, while a sixteen-digit value is cut to eight.
  // A blank after the colon is accepted, and a text without a pan gives "--".
  const std::pair<QString, QString> cases[] = {
      {R"({"sale":{"pan":"****1234","amount":1}})", "****1234"},
      // Last in its object: no comma follows the value.
      {R"({"sale":{"pan":"****1234"}})", "****1234"},
      {R"({"pan": "4111111111111111"})", "11111111"},
      {R"({"sale":{"amount":1}})", "--"},
      {"null", "--"},
  };
  for (const auto& [data, want] : cases) EXPECT_EQ(ShiftReportRules::cardNumberOfText(data), want) << data.toStdString();
  EXPECT_EQ(ShiftReportRules::cardNumberOfData(QString()), "--");
  EXPECT_EQ(ShiftReportRules::cardNumberOfData("null"), "--");
}

TEST(ShiftReportCardNumberTest, TheAlbumNeverShowsAWholeCardNumber) {
  // Sixteen digits become twelve stars and the last four digits, keeping the length. A number that
  // arrives masked, such as **4242, is left as it is.
  const std::pair<QString, QString> cases[] = {
      {R"({"valorTerminal":{"sale":{"cardNumber":"4111111111111111","operation":"sale"}}})", "************1111"},
      {R"({"valorTerminal":{"sale":{"cardNumber":"**4242","operation":"sale"}}})", "**4242"},
  };
  for (const auto& [data, want] : cases) EXPECT_EQ(ShiftReportRules::cardNumberOfData(data), want) << data.toStdString();
}

// Rows are built through fromJson, so the times are parsed from texts. The event column is "0" in
// each of them, which leaves name as the field that tells a clock-in from a clock-out. The id
// joins employee and time, so it is unique as long as one employee has no two rows with the same
// time.
DURVTransaction shiftClockRow(const QString& employee, const char* name, const QString& dt, const QString& role = "3") {
  Json row{{"id", json::utf8(employee + dt)}, {"id_employee", json::utf8(employee)}, {"name", name},
           {"dt", json::utf8(dt)},           {"roleid", json::utf8(role)},       {"event", "0"}};
  return DURVTransaction::fromJson(row);
}

SEmployee employee(const QString& id, const QString& name) {
  SEmployee e;
  e.id = id;
  e.fio = name;
  return e;
}

// The rows hold two finished shifts of employee 1, an open one of employee 2, and an open one of
// employee 9, who is missing from staff. The English texts must be loaded because the name shown
// for employee 9 is compared.
class ShiftPairingTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  // Newest first, as the server sorts them.
  std::vector<DURVTransaction> rows{
      shiftClockRow("1", "clockout", "2026-03-02 18:00:00"), shiftClockRow("1", "clockin", "2026-03-02 14:00:00"),
      shiftClockRow("2", "clockin", "2026-03-02 12:00:00"),  shiftClockRow("1", "clockout", "2026-03-02 12:00:00"),
      shiftClockRow("1", "clockin", "2026-03-02 08:00:00"),  shiftClockRow("9", "clockin", "2026-03-02 07:00:00"),
  };
  std::vector<SEmployee> staff{employee("1", "Anna"), employee("2", "Boris")};
  std::vector<SPosition> positions{SPosition{"3", "", "", "Waiter"}};
};

TEST_F(ShiftPairingTest, EachClockInTakesTheNewestLaterClockOutStillUnmatched) {
  const std::vector<WorkShift> shifts = ShiftReportRules::pairShifts(rows, staff, positions, {true, true, "1"});
  ASSERT_EQ(shifts.size(), 4u);
  // Shifts keep the order of their clock-ins in the rows: 14:00, 12:00, 08:00, 07:00.
  EXPECT_EQ(shifts[0].clockIn.time(), QTime(14, 0));
  EXPECT_EQ(shifts[0].clockOut->time(), QTime(18, 0));
  // The 18:00 clock-out is taken: the morning clock-in takes the one after it.
  EXPECT_EQ(shifts[2].clockIn.time(), QTime(8, 0));
  EXPECT_EQ(shifts[2].clockOut->time(), QTime(12, 0));
  // Boris has no clock-out of his own, and Anna's at 18:00 is not given to him although it is
  // later than his clock-in.
  EXPECT_TRUE(shifts[1].open());
  EXPECT_EQ(shifts[1].employeeName, "Boris");
  EXPECT_EQ(shifts[0].positionName, "Waiter");
  EXPECT_EQ(shifts[0].clockOutReport(), (ReportQvndEntity{"1", "3"}));
  // An employee the list lacks is not shown under another's name.
  EXPECT_EQ(shifts[3].employeeName, "Unknown employee");
  // The shift still carries the id from its clock row, so it can be told apart even without a
  // known name.
  EXPECT_EQ(shifts[3].employee.id, "9");
}

TEST_F(ShiftPairingTest, TheFlagsDecideWhoseShiftsAreShown) {
  // The range covers the whole day of all the rows, so only the access and the chosen employee can
  // remove a shift.
  const QDateTime from(QDate(2026, 3, 2), QTime(0, 0)), to(QDate(2026, 3, 2), QTime(23, 59, 59));
  struct Case {
    const char* name;
    ShiftReportAccess access;
    QString chosen;
    std::vector<QString> employees;
  };
  // Access holds view, edit and the user's own id. If either flag is off, the own id decides and
  // the choice is ignored: own "2" with chosen "1" gives only "2". With both flags on, an empty
  // choice keeps all four shifts and a choice of "1" keeps that employee's two.
  const Case cases[] = {
      {"without view: own only", {false, false, "2"}, "", {"2"}},
      {"view without edit: own only, even on the first fetch", {true, false, "2"}, "", {"2"}},
      {"view without edit ignores a chosen employee", {true, false, "2"}, "1", {"2"}},
      {"both flags, nobody chosen: everyone", {true, true, "2"}, "", {"1", "2", "1", "9"}},
      {"both flags, one chosen: that one", {true, true, "2"}, "1", {"1", "1"}},
  };
  for (const Case& c : cases) {
    const std::vector<WorkShift> kept = ShiftReportRules::keepShifts(
        ShiftReportRules::pairShifts(rows, staff, positions, c.access), c.access, c.chosen, from, to);
    std::vector<QString> ids;
    for (const WorkShift& s : kept) ids.push_back(s.employeeId);
    EXPECT_EQ(ids, c.employees) << c.name;
  }
}

// The range lies a month after the rows, so employee 1's finished shifts drop out and the open
// ones of employees 2 and 9 remain. With no clock-out to end it, the query runs from the clock-in
// to the time passed in as now.
TEST_F(ShiftPairingTest, AnOpenShiftIsKeptWhateverTheRangeAndItsPaymentsRunToNow) {
  const QDateTime from(QDate(2026, 4, 1), QTime(0, 0)), to(QDate(2026, 4, 1), QTime(23, 59, 59));
  const ShiftReportAccess all{true, true, "1"};
  const std::vector<WorkShift> kept =
      ShiftReportRules::keepShifts(ShiftReportRules::pairShifts(rows, staff, positions, all), all, {}, from, to);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_TRUE(kept[0].open() && kept[1].open());
  const QString query = ShiftReportRules::paymentQuery(kept[0], "2", QDateTime(QDate(2026, 4, 1), QTime(9, 30)));
  EXPECT_TRUE(query.contains("WHERE d.employeeid = 2 AND t.pricetypeid = 2 AND d.creationdt BETWEEN "
                             "'2026-03-02 12:00:00' AND '2026-04-01 09:30:00' ORDER BY d.creationdt DESC"))
      << query.toStdString();
  // A numeric id goes into the query bare, as in "d.employeeid = 2" above. Other text is quoted,
  // so its OR is part of the value compared and not a condition of the query.
  WorkShift odd = kept[0];
  odd.employeeId = "1 OR 1=1";
  EXPECT_TRUE(ShiftReportRules::paymentQuery(odd, "2", QDateTime()).contains("d.employeeid = '1 OR 1=1'"));
}

// An empty staff list is an error, whereas a filled list that merely lacks an id gives "Unknown
// employee". The unreadable row is added after the first check, and the second call passes the
// full staff, so each throw has its own cause.
TEST_F(ShiftPairingTest, AnEmptyEmployeeListOrAnUnreadableClockTimeFails) {
  EXPECT_THROW(ShiftReportRules::pairShifts(rows, {}, positions, {true, true, "1"}), std::runtime_error);
  rows.push_back(shiftClockRow("1", "clockin", "yesterday"));
  EXPECT_THROW(ShiftReportRules::pairShifts(rows, staff, positions, {true, true, "1"}), std::runtime_error);
}

TEST(ShiftReportSearchTest, ASearchKeepsTheOrderNumbersHoldingItAndTheEmptiedShifts) {
  std::vector<WorkShift> shifts(2);
  for (const char* no : {"412", "120", "77", "null"}) {
    ShiftPayment p;
    p.orderidout = no;
    shifts[0].payments.push_back(p);
  }
  // The second shift gets only order 77, which does not hold "12". It loses its one payment but
  // must stay in the list.
  shifts[1].payments.push_back(shifts[0].payments[2]);
  ShiftReportRules::keepSearched(shifts, "12");
  ASSERT_EQ(shifts.size(), 2u);
  ASSERT_EQ(shifts[0].payments.size(), 2u);
  EXPECT_EQ(shifts[0].payments[1].orderidout, "120");
  EXPECT_TRUE(shifts[1].payments.empty());
}

// The machine over answers the test holds; the clock stands at
// 2026-03-02 15:00:00.250.
class ShiftReportBlocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    Clock::install(clockHandle);
    // The time is set before the bloc is built because its first state already carries today's
    // range.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(15, 0, 0, 250)));
    ShiftReportBloc::Services s;
    // Access is read through the lambda at each call, so a test can change it after the bloc
    // exists.
    s.access = [this] { return access; };
    s.timeCards = [this]() -> QCoro::Task<std::vector<DURVTransaction>> {
      std::vector<DURVTransaction> copy = rows;
      co_return copy;
    };
    s.employees = [this]() -> QCoro::Task<std::vector<SEmployee>> {
      std::vector<SEmployee> copy = staff;
      co_return copy;
    };
    s.positions = []() -> QCoro::Task<std::vector<SPosition>> { co_return {}; };
    s.cardTypeId = [] { return QString(); };
    s.getReports = [this](Json queries) -> QCoro::Task<std::optional<Json>> {
      // Keeps each request, so that tests can count them and read the query texts.
      sent.push_back(queries);
      std::optional<Json> copy = answer;
      co_return copy;
    };
    s.readOrder = [](QString id) -> QCoro::Task<std::optional<AOrder>> {
      // The id picks the outcome: "broken" fails with its own message, "44" is found, and anything
      // else is a missing order.
      if (id == "broken") throw std::runtime_error("The order cannot be read");
      if (id != "44") co_return std::nullopt;
      co_return AOrder::empty(DOrder::empty());
    };
    s.now = [this] { return clock.now(); };
    bloc = std::make_unique<ShiftReportBloc>(std::move(s));
  }

  void TearDown() override {
    // The bloc goes first, while the clock it was built under is still installed.
    bloc.reset();
    Clock::install(nullptr);
  }

  void fetch() {
    bloc->add(ShiftReportFetch{});
    settle();
  }
  // The short wait runs the event loop first: right after add the bloc may still look idle, and
  // the check would then end before the event was taken up.
  void settle(std::source_location where = std::source_location::current()) {
    QTest::qWait(1);
    waitUntilHolds([&] { return bloc->isIdle(); }, where);
  }

  // Must stay declared above clock, which binds to the object it points to; members are
  // initialised in the order of their declaration.
  std::shared_ptr<FakeClock> clockHandle = std::make_shared<FakeClock>();
  FakeClock& clock = *clockHandle;
  ShiftReportAccess access{true, true, "1"};
  // Only the first row is a clock-in. The "group" row is neither a clock-in nor a clock-out, so
  // these rows make one open shift and one query, query0.
  std::vector<DURVTransaction> rows{shiftClockRow("1", "clockin", "2026-03-02 09:00:00"),
                                    shiftClockRow("2", "group", "2026-03-02 09:00:00")};
  std::vector<SEmployee> staff{employee("1", "Anna"), employee("5", "Bar staff")};
  // Payment 8 corrects payment 7 and takes off 12.00, the whole of its 10.00 and its 2.00 tip, so
  // the two merge into one voided payment.
  std::optional<Json> answer = Json{{"query0", Json::array({Json{{"id", "7"}, {"sum", "10.00"}, {"tip", "2.00"},
                                                                  {"orderidout", "412"}, {"parentid", "0"}},
                                                             Json{{"id", "8"}, {"sum", "-12.00"}, {"tip", "0.00"},
                                                                  {"orderidout", "412"}, {"parentid", "7"}}})}};
  std::vector<Json> sent;
  std::unique_ptr<ShiftReportBloc> bloc;
};

TEST_F(ShiftReportBlocTest, AFetchShowsTheShiftsWithTheirMergedPaymentsAndTheRangeStartsToday) {
  // Marks "Bar staff" as a group, which leaves Anna as the only employee in the state's list.
  staff[1].isgroup = "1";
  // Both ends of the range keep the clock's 250 milliseconds; only hours, minutes and seconds are
  // replaced.
  EXPECT_EQ(bloc->state().selectedStartDate, QDateTime(QDate(2026, 3, 2), QTime(0, 0, 0, 250)));
  EXPECT_EQ(bloc->state().selectedEndDate, QDateTime(QDate(2026, 3, 2), QTime(23, 59, 59, 250)));
  fetch();
  const ShiftReportState& s = bloc->state();
  ASSERT_EQ(s.status, ShiftReportStatus::completed);
  ASSERT_EQ(s.transactions.size(), 1u);
  ASSERT_EQ(s.transactions[0].payments.size(), 1u);
  EXPECT_TRUE(s.transactions[0].payments[0].isVoided);
  ASSERT_EQ(s.employees.size(), 1u);
  EXPECT_EQ(s.currentEmployeeId, "1");
  ASSERT_EQ(sent.size(), 1u);
  // Without a stored card type the first type is asked.
  EXPECT_TRUE(json::qs(sent[0]["query0"].get<std::string>()).contains("t.pricetypeid = 1 AND"));
}

TEST_F(ShiftReportBlocTest, AFailedAnswerKeepsTheListShownAndNoShiftsSendNoRequest) {
  fetch();
  ASSERT_EQ(bloc->state().transactions.size(), 1u);
  // An answer without query0 is an error, not a shift without payments, and the list from the
  // first fetch stays.
  answer = Json::object();
  fetch();
  EXPECT_EQ(bloc->state().status, ShiftReportStatus::error);
  EXPECT_EQ(bloc->state().error, QString("The end-of-day answer lacks query0"));
  EXPECT_EQ(bloc->state().transactions.size(), 1u);

  // Without the flags only employee 3's own shifts count, and the rows hold none. The log is
  // cleared first, so that an empty sent proves this fetch asked for nothing.
  access = {false, false, "3"};
  sent.clear();
  fetch();
  EXPECT_EQ(bloc->state().status, ShiftReportStatus::completed);
  EXPECT_TRUE(bloc->state().transactions.empty());
  EXPECT_EQ(bloc->state().selectedEmployeeId, "3");
  EXPECT_TRUE(sent.empty());
}

// A missing order sets both the general status and moreAboutTransaction to error. The later
// success must bring moreAboutTransaction to completed in the same bloc, so the earlier error does
// not stick.
TEST_F(ShiftReportBlocTest, AMissingOrderNamesItselfAndAFoundOneIsKept) {
  bloc->add(ShiftReportFetchOrder{"45"});
  settle();
  EXPECT_EQ(bloc->state().status, ShiftReportStatus::error);
  EXPECT_EQ(bloc->state().moreAboutTransaction, ShiftReportStatus::error);
  EXPECT_EQ(bloc->state().error, QString("AOrder is missing"));
  bloc->add(ShiftReportFetchOrder{"44"});
  settle();
  EXPECT_EQ(bloc->state().moreAboutTransaction, ShiftReportStatus::completed);
  EXPECT_TRUE(bloc->state().fetchedOrder);
  // A failed read shows its own message.
  bloc->add(ShiftReportFetchOrder{"broken"});
  settle();
  EXPECT_EQ(bloc->state().status, ShiftReportStatus::error);
  EXPECT_EQ(bloc->state().error, QString("The order cannot be read"));
}

TEST_F(ShiftReportBlocTest, TypedSearchesWaitAndOnlyTheNewestIsFetched) {
  bloc->add(ShiftReportSearchText{"4"});
  bloc->add(ShiftReportSearchText{"41"});
  bloc->add(ShiftReportSearchText{"99"});
  // One millisecond short of the pause, no request may have gone out; the real wait after it gives
  // the event loop time to show one sent too early.
  clock.advance(ShiftReportBloc::kSearchPauseMs - 1);
  QTest::qWait(5);
  EXPECT_TRUE(sent.empty());
  clock.advance(1);
  settle();
  // Three texts lead to one request, and the text kept is the last, "99".
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_EQ(bloc->state().searchText, "99");
  ASSERT_EQ(bloc->state().transactions.size(), 1u);
  // The answer holds only order 412, which does not contain "99", so the shift is shown with no
  // payments.
  EXPECT_TRUE(bloc->state().transactions[0].payments.empty());
}

TEST_F(ShiftReportBlocTest, ResetReturnsTheRangeToTodayAndFetches) {
  // Choosing a range fetches by itself. The shift is open and so is kept although February lies
  // before it, which is why a request goes out here.
  bloc->add(ShiftReportRangeSelect{QDateTime(QDate(2026, 2, 1), QTime(0, 0)), QDateTime(QDate(2026, 2, 1), QTime(1, 0))});
  settle();
  EXPECT_EQ(bloc->state().selectedStartDate.date(), QDate(2026, 2, 1));
  EXPECT_EQ(sent.size(), 1u);
  // The clock moves to the next day, so the reset must take today from the clock at that moment
  // and not from the bloc's start.
  clock.setNow(QDateTime(QDate(2026, 3, 3), QTime(1, 0)));
  bloc->add(ShiftReportRangeReset{});
  settle();
  EXPECT_EQ(bloc->state().selectedStartDate, QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
  EXPECT_EQ(bloc->state().selectedEndDate, QDateTime(QDate(2026, 3, 3), QTime(23, 59, 59)));
  EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
