#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <qcoro/qcorotimer.h>

#include "core/l10n/app_localizations.h"
#include "display/reports/waiter_report/multi_report_controller.h"
#include "display/reports/waiter_report/multi_report_dialog.h"
#include "display/reports/waiter_report/multi_report_overlay.h"
#include "display/screen_window.h"

namespace {

const char* kMultiReport = "qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReport.qml";

SEmployee employee(const char* id, const char* fio) {
  SEmployee e;
  e.id = QString::fromLatin1(id);
  e.fio = QString::fromLatin1(fio);
  return e;
}

struct AskedFetch {
  std::optional<QString> id;
  std::optional<QDateTime> from, to;
};

// The waiter report view over a machine whose answers the test gives; the
// lines it previews and the reports it prints are recorded.
class MultiReportTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  std::unique_ptr<MultiReportController> view(bool showControls = true) {
    WaiterReportBloc::Services machine;
    machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                            std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
      asked.push_back({id, from, to});
      co_await QCoro::sleepFor(std::chrono::milliseconds(2));
      if (fail) throw std::runtime_error("Failed to fetch server time");
      WaiterReportResponse r;
      EmployeeSummaryModel summary;
      summary.fio = id == QStringLiteral("2") ? QStringLiteral("Sam Ortiz") : QStringLiteral("Ann Berg");
      r.employeeSummary = summary;
      r.refuseDatacount = QStringLiteral("3.00");
      r.dateFrom = from.value_or(QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
      r.dateTo = to.value_or(QDateTime(QDate(2025, 3, 10), QTime(18, 0)));
      r.employees = {employee("1", "Ann Berg"), employee("2", "Sam Ortiz"), employee("3", "Ann Berg")};
      co_return r;
    };
    MultiReportController::Services s;
    s.bloc = std::make_shared<WaiterReportBloc>(std::move(machine));
    s.lines = [this](WaiterReportState state, QString) -> QCoro::Task<QStringList> {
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

  static void settle(MultiReportController& c) {
    (void)QTest::qWaitFor([&] {
      return c.status() == MultiReportController::Status::Loaded ||
             c.status() == MultiReportController::Status::Failed;
    }, 5000);
  }

  std::vector<AskedFetch> asked;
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
  EXPECT_EQ(previewedVoids, QStringLiteral("3"));
  ASSERT_EQ(c->rows().size(), 2u);
  EXPECT_EQ(c->rows()[1].right, QStringLiteral("3"));
  c->print();
  (void)QTest::qWaitFor([&] { return !printedVoids.isEmpty(); }, 2000);
  EXPECT_EQ(printedVoids, QStringList{QStringLiteral("3.00")});
}

TEST_F(MultiReportTest, ThePickerTicksByFullNameAndThePeriodThenAppliesToThePickedWaiter) {
  auto c = view();
  settle(*c);
  ASSERT_EQ(c->waiterRows().size(), 3u);
  EXPECT_TRUE(c->waiterRows()[0].ticked);
  EXPECT_FALSE(c->waiterRows()[1].ticked);
  EXPECT_TRUE(c->waiterRows()[2].ticked);  // the same full name

  c->togglePicker();
  EXPECT_TRUE(c->pickerOpen());
  c->pickWaiter(1);
  EXPECT_FALSE(c->pickerOpen());
  settle(*c);
  (void)QTest::qWaitFor([&] { return c->status() == MultiReportController::Status::Loaded; }, 2000);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].id, QStringLiteral("2"));
  EXPECT_EQ(asked[1].from, QDateTime(QDate(2025, 3, 10), QTime(9, 0)));
  EXPECT_TRUE(c->waiterRows()[1].ticked);

  const QDateTime from(QDate(2025, 3, 1), QTime(0, 0));
  c->pick(from, from.addDays(2));
  (void)QTest::qWaitFor([&] { return asked.size() == 3; }, 2000);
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
    fail = false;
    const size_t before = asked.size();
    c->retry();
    settle(*c);
    (void)QTest::qWaitFor([&] { return c->status() == MultiReportController::Status::Loaded; }, 2000);
    EXPECT_EQ(asked.size(), before + 1);
    EXPECT_TRUE(window.item(QStringLiteral("multiReportPreview"))->isVisible());
    EXPECT_TRUE(window.item(QStringLiteral("multiReportPrint"))->isVisible());
    EXPECT_TRUE(window.item(QStringLiteral("multiReportSelectWaiter"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("multiReportClose"))->isVisible());
    fail = true;
  }
}

TEST_F(MultiReportTest, WithoutControlsOnlyTheReportAndItsPrintShow) {
  auto c = view(false);
  settle(*c);
  (void)QTest::qWaitFor([&] { return c->status() == MultiReportController::Status::Loaded; }, 2000);
  ScreenWindow window(kMultiReport, c.get(), QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  EXPECT_FALSE(window.item(QStringLiteral("multiReportControls"))->isVisible());
  EXPECT_TRUE(window.item(QStringLiteral("multiReportPreview"))->isVisible());
}

}  // namespace

namespace {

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
  MultiReportOverlayViews views([&host]() -> KitDialogHost* { return &host; }, [this] {
    MultiReportController::Services s;
    WaiterReportBloc::Services machine;
    machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                            std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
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
  ASSERT_TRUE(views.showEmployeeReport(employee("7", "Ann Berg"), from, from.addSecs(8 * 3600)));
  ASSERT_EQ(host.raised.size(), 1u);
  auto* dialog = qobject_cast<MultiReportOverlay*>(host.raised[0].get());
  ASSERT_TRUE(dialog);
  MultiReportController* report = dialog->report();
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
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->isOpen(); }, 2000));
  EXPECT_EQ(printedVoids.size(), 1);
}

}  // namespace

namespace {

TEST_F(MultiReportTest, EveryGivenEmployeeIsListedAndTheTickedOnesPrintInTheOrderOfTicking) {
  WaiterReportBloc::Services machine;
  machine.report = [this](std::optional<QString> id, std::optional<QDateTime> from,
                          std::optional<QDateTime> to) -> QCoro::Task<WaiterReportResponse> {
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return printedVoids.size() == 2; }, 3000));
  EXPECT_EQ(printedVoids, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].from, from);
}

}  // namespace
