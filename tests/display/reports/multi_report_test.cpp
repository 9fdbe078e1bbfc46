/*
 * Covers the waiter report in its four settings: the plain view, the overlay raised for one
 * employee, the dialog that prints several employees, and the shift report dialog. In each, a fake
 * report callback records the asked id and period in asked and answers with a small response,
 * while the fakes for lines and print record or ignore what they get. The fixture's view() builds
 * the plain view, and the other tests wire their own services. Loading is asynchronous, so a test
 * waits for a status or a recorded call before it checks results or QML items.
 */
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"
#include "display/reports/waiter_report/multi_report_controller.h"
#include "display/reports/waiter_report/multi_report_dialog.h"
#include "display/reports/waiter_report/multi_report_overlay.h"
#include "display/reports/waiter_report/shift_report_dialog.h"
#include "display/screen_window.h"
#include "support/wait_bound.h"

namespace {

const char* kMultiReport = "qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReport.qml";

// Only the id and the full name are filled in; the rest of SEmployee keeps its defaults.
SEmployee employee(const char* id, const char* fio) {
  SEmployee e;
  e.id = QString::fromLatin1(id);
  e.fio = QString::fromLatin1(fio);
  return e;
}

// The arguments of one report fetch as they were given. An empty optional means the caller left
// that value open, which a test can tell apart from an empty string.
struct AskedFetch {
  std::optional<QString> id;
  std::optional<QDateTime> from, to;
};

// The waiter report view over a machine whose answers the test gives; the
// lines it previews and the reports it prints are recorded.
class MultiReportTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  // A view let go of leaves its last fetch running: the fake wakes later and
  // reads the fixture, so a case ends once every fetch it started is over.
  void TearDown() override {
    // Waits up to five seconds for the count to reach zero. If it doesn't, the case fails here and
    // names how many fetches are still running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fetching == 0; }, 5000)) << fetching << " fetches never ended";
  }

  // Held by a fake fetch from its start to its end, answered or thrown.
  struct Fetching {
    explicit Fetching(int& count) : count(count) { ++count; }
    ~Fetching() { --count; }
    Fetching(const Fetching&) = delete;
    Fetching& operator=(const Fetching&) = delete;
    int& count;
  };

  // Makes a controller over a fresh machine. The callbacks capture the fixture and look at fail
  // and the recording fields when they run, so a test can change the outcome between two loads of
  // the same view.
  std::unique_ptr<MultiReportController> view(bool showControls = true) {
    WaiterReportBloc::Services machine;
    machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                            std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
      // Stands before the sleep, so the fetch is counted from its first step and TearDown can't
      // miss one that is still suspended.
      const Fetching running(fetching);
      asked.push_back({id, from, to});
      co_await QCoro::sleepFor(std::chrono::milliseconds(2));
      // Read after the sleep: the value of fail when the fetch wakes decides the outcome, not the
      // value when it started.
      if (fail) throw std::runtime_error("Failed to fetch server time");
      WaiterReportResponse r;
      EmployeeSummaryModel summary;
      // An empty id compares unequal to "2", so the fetch for the signed-in employee answers as
      // Ann Berg.
      summary.fio = id == QStringLiteral("2") ? QStringLiteral("Sam Ortiz") : QStringLiteral("Ann Berg");
      r.employeeSummary = summary;
      r.refuseDatacount = QStringLiteral("3.00");
      // A period that was asked for comes back unchanged; without one the report runs from 09:00
      // to 18:00 on 10 March.
      r.dateFrom = from.value_or(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
      r.dateTo = to.value_or(QDateTime(QDate(2025, 3, 10), QTime(18, 0)));
      // Employees 1 and 3 share a full name on purpose, for the picker test that ticks by name.
      r.employees = {employee("1", "Ann Berg"), employee("2", "Sam Ortiz"), employee("3", "Ann Berg")};
      co_return r;
    };
    MultiReportController::Services s;
    s.bloc = std::make_shared<WaiterReportBloc>(std::move(machine));
    s.lines = [this](WaiterReportState state, QString) -> QCoro::Task<QStringList> {
      // Keeps the text the preview was given, apart from the text the printer gets, because the
      // two are expected to differ.
      previewedVoids = state.refuseDatacount;
      co_return QStringList{QStringLiteral("Waiter report"), QStringLiteral("Voids;") + state.refuseDatacount};
    };
    s.print = [this](WaiterReportState state) -> QCoro::Task<> {
      printedVoids << state.refuseDatacount;
      co_return;
    };
    s.canChangeEmployee = [] { return true; };
    s.showControls = showControls;
    return std::make_unique<MultiReportController>(std::move(s));
  }

  // Ends on a loaded or a failed report, whichever comes. A status left over from an earlier load
  // satisfies it too, so tests that load again follow it with a wait for the exact result.
  static void settle(MultiReportController& c, std::source_location where = std::source_location::current()) {
    waitUntilHolds(
        [&] {
          return c.status() == MultiReportController::Status::Loaded ||
                 c.status() == MultiReportController::Status::Failed;
        },
        where);
  }

  std::vector<AskedFetch> asked;
  int fetching = 0;
  QString previewedVoids;
  QStringList printedVoids;
  bool fail = false;
};

TEST_F(MultiReportTest, ThePreviewWritesTheVoidsWholeAndThePrintoutKeepsTheServersText) {
  auto c = view();
  settle(*c);
  ASSERT_EQ(c->status(), MultiReportController::Status::Loaded);
  ASSERT_FALSE(asked.empty());
  EXPECT_FALSE(asked[0].id);  // the signed-in employee
  // The response says "3.00". The preview gets it shortened to "3", while the print below must
  // still receive "3.00".
  EXPECT_EQ(previewedVoids, QStringLiteral("3"));
  // The second line, "Voids;3", is split at the semicolon, so its right part is "3".
  ASSERT_EQ(c->rows().size(), 2u);
  EXPECT_EQ(c->rows()[1].right, QStringLiteral("3"));
  c->print();
  waitUntilHolds([&] { return !printedVoids.isEmpty(); });
  EXPECT_EQ(printedVoids, QStringList{QStringLiteral("3.00")});
}

TEST_F(MultiReportTest, ThePickerTicksByFullNameAndThePeriodThenAppliesToThePickedWaiter) {
  auto c = view();
  settle(*c);
  ASSERT_EQ(c->waiterRows().size(), 3u);
  // The report is Ann Berg's, and ticks go by full name: rows 0 and 2 are both ticked although
  // their ids are 1 and 3.
  EXPECT_TRUE(c->waiterRows()[0].ticked);
  EXPECT_FALSE(c->waiterRows()[1].ticked);
  EXPECT_TRUE(c->waiterRows()[2].ticked);  // the same full name

  c->togglePicker();
  EXPECT_TRUE(c->pickerOpen());
  // Takes an index into waiterRows(), not an employee id: index 1 is Sam Ortiz with id "2".
  c->pickWaiter(1);
  EXPECT_FALSE(c->pickerOpen());
  settle(*c);
  waitUntilHolds([&] { return c->status() == MultiReportController::Status::Loaded; });
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].id, QStringLiteral("2"));
  // The second fetch carries the start the first report came back with, 09:00, so changing the
  // waiter keeps the period.
  EXPECT_EQ(asked[1].from, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
  EXPECT_TRUE(c->waiterRows()[1].ticked);

  const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
  // Only the period changes here. The third fetch has to keep id "2" from the earlier pick and not
  // fall back to the signed-in employee.
  c->pick(from, from.addDays(2));
  waitUntilHolds([&] { return asked.size() == 3; });
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2].id, QStringLiteral("2"));
  EXPECT_EQ(asked[2].from, from);
}

TEST_F(MultiReportTest, AFailedLoadShowsItsTextAndARetryInBothOrientations) {
  fail = true;
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    SCOPED_TRACE(size.width());
    auto c = view();
    settle(*c);
    ASSERT_EQ(c->status(), MultiReportController::Status::Failed);
    EXPECT_EQ(c->message(), QStringLiteral("Failed to fetch server time"));
    ScreenWindow window(kMultiReport, c.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.item(QStringLiteral("multiReportFailure"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("multiReportLoading"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("multiReportPrint"))->isVisible());
    // Cleared before retry() so that the second fetch of the same controller succeeds while the
    // window is open.
    fail = false;
    // asked grows over both window sizes, so the retry is measured against the count just before
    // it: exactly one more fetch.
    const size_t before = asked.size();
    c->retry();
    settle(*c);
    // settle() accepts a failed status, which the first load left behind, so this wait insists on
    // Loaded before the items are checked.
    waitUntilHolds([&] { return c->status() == MultiReportController::Status::Loaded; });
    EXPECT_EQ(asked.size(), before + 1);
    EXPECT_TRUE(window.item(QStringLiteral("multiReportPreview"))->isVisible());
    EXPECT_TRUE(window.item(QStringLiteral("multiReportPrint"))->isVisible());
    EXPECT_TRUE(window.item(QStringLiteral("multiReportSelectWaiter"))->isVisible());
    // The plain view has no close button; the overlay tests below turn it on.
    EXPECT_FALSE(window.item(QStringLiteral("multiReportClose"))->isVisible());
    // Set back so the next window size starts from a failed load again.
    fail = true;
  }
}

TEST_F(MultiReportTest, WithoutControlsOnlyTheReportAndItsPrintShow) {
  auto c = view(false);
  settle(*c);
  waitUntilHolds([&] { return c->status() == MultiReportController::Status::Loaded; });
  ScreenWindow window(kMultiReport, c.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  EXPECT_FALSE(window.item(QStringLiteral("multiReportControls"))->isVisible());
  EXPECT_TRUE(window.item(QStringLiteral("multiReportPreview"))->isVisible());
}

}  // namespace

namespace {

// Stands in for the screen that shows dialogs. It accepts each dialog and keeps it in raised,
// which owns it, so the raw pointers the tests take from there are good as long as the host lives.
class WaiterReportRaisedDialogs : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

TEST_F(MultiReportTest, TheClockOutsReportIsThatEmployeesPeriodWithACloseAndClosesOnceItPrinted) {
  WaiterReportRaisedDialogs host;
  // The views get two callbacks, one that finds the host and one that makes the report's services.
  // Both refer to the test's locals or fixture, so host is declared first and destroyed last.
  MultiReportOverlayViews views([&host]() -> KitDialogHost* { return &host; }, [this] {
    MultiReportController::Services s;
    WaiterReportBloc::Services machine;
    machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                            std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
      // This fetch never suspends, so it has no need of the Fetching guard that TearDown waits on.
      asked.push_back({id, from, to});
      WaiterReportResponse r;
      r.dateFrom = from;
      co_return r;
    };
    s.bloc = std::make_shared<WaiterReportBloc>(std::move(machine));
    s.lines = [](WaiterReportState, QString) -> QCoro::Task<QStringList> { co_return QStringList{"Waiter report"}; };
    s.print = [this](WaiterReportState state) -> QCoro::Task<> {
      printedVoids << state.refuseDatacount;
      co_return;
    };
    s.showControls = true;  // the dialog sets its own
    return s;
  });
  const QDateTime from(QDate(2025, 3, 10), QTime(9, 0));
  // Eight hours from 09:00, so the report must be asked for 09:00 to 17:00.
  ASSERT_TRUE(views.showEmployeeReport(employee("7", "Ann Berg"), from, from.addSecs(8 * 3600)));
  ASSERT_EQ(host.raised.size(), 1u);
  auto* dialog = qobject_cast<MultiReportOverlay*>(host.raised[0].get());
  ASSERT_TRUE(dialog);
  MultiReportController* report = dialog->report();
  // The services above said true, so false here shows that the overlay decides about the controls
  // itself.
  EXPECT_FALSE(report->showControls());
  EXPECT_TRUE(report->showCloseButton());
  settle(*report);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].id, QStringLiteral("7"));
  EXPECT_EQ(asked[0].from, from);
  EXPECT_EQ(asked[0].to, from.addSecs(8 * 3600));

  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReportPanel.qml",
                      QStringLiteral("dialog"), dialog, QSize(1080, 1920));
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.item(QStringLiteral("multiReportClose"))->isVisible());
  report->print();
  // The dialog closes by itself after the print, with no call to close(). The count after it shows
  // that the report was printed once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }, 2000));
  EXPECT_EQ(printedVoids.size(), 1);
}

}  // namespace

namespace {

// Printing goes through the machine's own print callback here, not through a controller's. The
// answered full name is set to the asked id, so the printed list shows directly whose report came
// out and in which order.
TEST_F(MultiReportTest, EveryGivenEmployeeIsListedAndTheTickedOnesPrintInTheOrderOfTicking) {
  WaiterReportBloc::Services machine;
  machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                          std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
    const Fetching running(fetching);
    asked.push_back({id, from, to});
    co_await QCoro::sleepFor(std::chrono::milliseconds(2));
    WaiterReportResponse r;
    EmployeeSummaryModel summary;
    summary.fio = id.value_or(QString());
    r.employeeSummary = summary;
    co_return r;
  };
  machine.print = [this](WaiterReportBlocState state) -> QCoro::Task<> {
    printedVoids << state.report.employeeSummary->fio;
    co_return;
  };
  const QDateTime from(QDate(2025, 3, 10), QTime(0, 0));
  auto dialog = std::make_shared<MultiReportDialog>(
      std::make_shared<WaiterReportBloc>(std::move(machine)),
      std::vector<SEmployee>{employee("A", "Ann Berg"), employee("B", "Sam Ortiz"), employee("C", "Lee Park")}, from,
      from.addDays(1));
  ASSERT_EQ(dialog->rows().size(), 3u);  // the first one too
  dialog->print();                       // nothing ticked: nothing printed
  // The ticks go B, C, A, and then C is taken off again, which leaves B before A although A is
  // listed first.
  dialog->toggle(1);
  dialog->toggle(2);
  dialog->toggle(0);
  dialog->toggle(2);  // ticked off again
  EXPECT_TRUE(dialog->rows()[0].ticked);
  EXPECT_FALSE(dialog->rows()[2].ticked);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReportDialogPanel.qml",
                      QStringLiteral("dialog"), dialog.get(), QSize(1080, 1920));
  ASSERT_TRUE(window.loaded());
  dialog->print();
  // The prints outlive the dialog.
  dialog->close();
  dialog.reset();
  // The prints run on after the dialog is gone, so the test waits for both of them. Each fetch
  // sleeps two milliseconds before its report can be printed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return printedVoids.size() == 2; }, 3000));
  EXPECT_EQ(printedVoids, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
  // One fetch for each ticked employee. The earlier print() with nothing ticked added none.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].from, from);
}

}  // namespace

namespace {

// Services that record each fetch in the caller's list and echo the asked period as the report's
// own. The list is held by reference, so it has to outlive the controller made from them. The
// print does nothing, as these tests look only at what stays open.
MultiReportController::Services recordedReportServices(std::vector<AskedFetch>& asked) {
  MultiReportController::Services s;
  WaiterReportBloc::Services machine;
  machine.report = [&asked](std::optional<QString> id, std::optional<QDateTime> from,
                            std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
    asked.push_back({id, from, to});
    WaiterReportResponse r;
    r.dateFrom = from;
    r.dateTo = to;
    co_return r;
  };
  s.bloc = std::make_shared<WaiterReportBloc>(std::move(machine));
  s.lines = [](WaiterReportState, QString) -> QCoro::Task<QStringList> { co_return QStringList{"Waiter report"}; };
  s.print = [](WaiterReportState) -> QCoro::Task<> { co_return; };
  s.canChangeEmployee = [] { return true; };
  return s;
}

TEST_F(MultiReportTest, AnOpenShiftsReportHasThePickersAndItsButtonBeforeThePrintAndClosesOnceTheButtonRan) {
  WaiterReportRaisedDialogs host;
  MultiReportOverlayViews views([&host]() -> KitDialogHost* { return &host; },
                                [this] { return recordedReportServices(asked); });
  const QDateTime from(QDate(2025, 3, 10), QTime(9, 0));
  // Five hours after 09:00, so the fetch below must end at 14:00.
  const QDateTime until = from.addSecs(5 * 3600);
  int runs = 0;
  bool answered = false;
  ASSERT_TRUE(views.showOpenShiftReport(employee("7", "Ann Berg"), from, until, QStringLiteral("Close shift"),
                                        [&]() -> QCoro::Task<> {
                                          // Counted before the sleep, so a second start would show
                                          // up even if it never got to its end.
                                          ++runs;
                                          // Stands for the access PIN the button asks.
                                          co_await QCoro::sleepFor(std::chrono::milliseconds(5));
                                          answered = true;
                                        }));
  auto* dialog = qobject_cast<MultiReportOverlay*>(host.raised.at(0).get());
  ASSERT_TRUE(dialog);
  MultiReportController* report = dialog->report();
  EXPECT_TRUE(report->showControls());
  EXPECT_TRUE(report->showCloseButton());
  EXPECT_EQ(report->actionLabels(), QStringList{"Close shift"});
  settle(*report);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].id, QStringLiteral("7"));
  EXPECT_EQ(asked[0].from, from);
  EXPECT_EQ(asked[0].to, until);

  // The same dialog is opened in a window of each orientation, one after the other; the report is
  // not fetched again for it.
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReportPanel.qml",
                        QStringLiteral("dialog"), dialog, size);
    ASSERT_TRUE(window.loaded());
    QQuickItem* button = window.item(QStringLiteral("multiReportAction0"));
    QQuickItem* print = window.item(QStringLiteral("multiReportPrint"));
    ASSERT_TRUE(button && print);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Close shift"));
    // Compared in scene coordinates, because x() is relative to the parent and the two buttons
    // needn't share one.
    EXPECT_LT(button->mapToScene(QPointF(0, 0)).x(), print->mapToScene(QPointF(0, 0)).x()) << size.width();
    EXPECT_TRUE(window.item(QStringLiteral("multiReportControls"))->isVisible());
  }
  // Printing leaves an open shift's report open.
  report->print();
  // There is nothing to wait for when a dialog should stay open, so this gives the event loop
  // twenty milliseconds in which a wrong close would happen.
  QTest::qWait(20);
  EXPECT_TRUE(dialog->isOpen());
  report->runAction(0);
  report->runAction(0);  // a second tap while the first runs does nothing
  // The action still sleeps at this point, so the dialog must not close when the button is tapped
  // but once its work is over.
  EXPECT_TRUE(dialog->isOpen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }, 2000));
  // Together with the single run this shows that the dialog closed after the action had reached
  // its end.
  EXPECT_TRUE(answered);
  EXPECT_EQ(runs, 1);
}

// A clock-in record made from JSON, in the same text form for the time as the test data uses,
// "2025-03-10 09:00:00".
DURVTransaction shiftDialogClockIn(const char* employee, const char* dt) {
  return DURVTransaction::fromJson(
      Json{{"id_employee", employee}, {"name", "clockin"}, {"dt", dt}, {"roleid", "1"}, {"event", "0"}});
}

TEST_F(MultiReportTest, TheShiftReportDialogShowsTheFirstShiftsReportOrNoData) {
  const QDateTime now(QDate(2025, 3, 10), QTime(15, 0));
  // One outcome of the time card fetch and the status it must lead to. When fails is set, clock is
  // not read.
  struct Case {
    const char* name;
    bool fails;
    std::vector<DURVTransaction> clock;
    ShiftReportDialog::Status status;
  };
  const std::vector<Case> cases{
      {"failed fetch", true, {}, ShiftReportDialog::Status::NoData},
      {"no shift", false, {}, ShiftReportDialog::Status::NoData},
      {"open shifts", false,
       {shiftDialogClockIn("7", "2025-03-10 09:00:00"), shiftDialogClockIn("8", "2025-03-10 08:00:00")},
       ShiftReportDialog::Status::Shown},
  };
  for (const Case& c : cases) {
    // The fixture is shared by the three cases, so the fetches of the case before are dropped
    // first.
    asked.clear();
    ShiftReportBloc::Services m;
    m.access = [] { return ShiftReportAccess{true, true, QStringLiteral("7")}; };
    // The time cards answer once the waiting mark was seen.
    auto released = std::make_shared<bool>(false);
    // Polls the flag each millisecond, which holds the dialog in its loading state until the test
    // sets it. The flag is shared, so it stays alive for the callback. c refers into cases, which
    // outlives the loop.
    m.timeCards = [&c, released]() -> QCoro::Task<std::vector<DURVTransaction>> {
      while (!*released) co_await QCoro::sleepFor(std::chrono::milliseconds(1));
      if (c.fails) throw std::runtime_error("no answer");
      co_return c.clock;
    };
    m.employees = []() -> QCoro::Task<std::vector<SEmployee>> {
      co_return std::vector<SEmployee>{employee("7", "Ann Berg"), employee("8", "Sam Ortiz")};
    };
    m.positions = []() -> QCoro::Task<std::vector<SPosition>> { co_return std::vector<SPosition>{}; };
    m.cardTypeId = [] { return QStringLiteral("2"); };
    // Answers each query under its own key with an empty array, so the reports are present but
    // hold no entries.
    m.getReports = [](Json queries) -> QCoro::Task<std::optional<Json>> {
      Json answer = Json::object();
      for (auto it = queries.begin(); it != queries.end(); ++it) answer[it.key()] = Json::array();
      co_return answer;
    };
    // The machine and the dialog get the same fixed 15:00, so the period's end can be compared
    // exactly.
    m.now = [now] { return now; };
    ShiftReportDialog::Services s;
    s.bloc = std::make_shared<ShiftReportBloc>(std::move(m));
    s.report = [this] { return recordedReportServices(asked); };
    s.now = [now] { return now; };
    auto dialog = std::make_shared<ShiftReportDialog>(std::move(s));
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/ShiftReportPanel.qml",
                        QStringLiteral("dialog"), dialog.get(), QSize(1200, 780));
    ASSERT_TRUE(window.loaded()) << c.name;
    // Has to be checked before the flag is set, as the time cards answer soon after that.
    EXPECT_TRUE(window.item(QStringLiteral("shiftReportLoading"))->isVisible()) << c.name;
    *released = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->status() != ShiftReportDialog::Status::Loading; }, 3000))
        << c.name;
    EXPECT_EQ(dialog->status(), c.status) << c.name;
    EXPECT_FALSE(window.item(QStringLiteral("shiftReportLoading"))->isVisible()) << c.name;
    EXPECT_EQ(window.item(QStringLiteral("shiftReportNoData"))->isVisible(),
              c.status == ShiftReportDialog::Status::NoData)
        << c.name;
    // The box holds the report itself, not only the dimmed frame around it.
    EXPECT_EQ(window.shows(QStringLiteral("shiftReportSheet")), c.status == ShiftReportDialog::Status::Shown)
        << c.name;
    if (c.status != ShiftReportDialog::Status::Shown) {
      // Without a shift no report controller is made, and so no report is fetched either.
      EXPECT_FALSE(dialog->report()) << c.name;
      EXPECT_TRUE(asked.empty()) << c.name;
      continue;
    }
    MultiReportController* report = dialog->report();
    ASSERT_TRUE(report);
    settle(*report);
    // The list's first shift, from its clock-in to now.
    ASSERT_EQ(asked.size(), 1u);
    // Employee 8 clocked in an hour earlier, at 08:00, yet 7 comes first: the earliest clock-in
    // does not decide which report is shown.
    EXPECT_EQ(asked[0].id, QStringLiteral("7"));
    EXPECT_EQ(asked[0].from, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
    EXPECT_EQ(asked[0].to, now);
    EXPECT_TRUE(report->showControls());
    EXPECT_TRUE(report->showCloseButton());
    EXPECT_TRUE(report->actionLabels().isEmpty());
    EXPECT_TRUE(window.shows(QStringLiteral("multiReportControls")));
    QQuickItem* box = window.item(QStringLiteral("shiftReportBox"));
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->width(), 1000);
    EXPECT_DOUBLE_EQ(box->height(), 600);
    // Closing goes through the report's controller, and the dialog around it has to follow.
    report->close();
    EXPECT_FALSE(dialog->isOpen());
  }
}

}  // namespace
