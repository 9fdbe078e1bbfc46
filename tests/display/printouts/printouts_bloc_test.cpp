/*
 * Drives the print queue's bloc, its controller and its QML screens against a fake server account,
 * and checks both what is shown and which requests go out. One fixture seeds seven jobs over two
 * venues and two printers, and wires the bloc to the real use cases, with callbacks that count
 * access questions and notification reloads. A test adds an event, or taps a button, waits for the
 * bloc to leave its loading status, then reads the state, the recorded update bodies or the
 * printer connections. The row and text tests need no queue and call the controller's formatting
 * directly.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "../../hardware/printing/printing_fixture.h"
#include "core/l10n/app_localizations.h"
#include "core/status/bottom_status_bar_stream.h"
#include "data/db/local_db.h"
#include "data/repositories/venue_repository_impl.h"
#include "display/printouts/printout_picture_dialog.h"
#include "display/printouts/printouts_bloc.h"
#include "display/printouts/printouts_controller.h"
#include "display/screen_window.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/venue/workplaces.h"
#include "hardware/printing/get_remote_print_queue.h"

namespace {

// Jobs of two venues on the shared queue: workplace 1 is this venue's, 2 another's.
class PrintoutsBlocTest : public PrintingFixture {
 protected:
  // The base SetUp has to run first, since the database, the account and the devices used below
  // come from it. The seven jobs differ in one respect each: result, printer, removal mark or
  // venue. The bloc is built last, when the rows are already in place.
  void SetUp() override {
    PrintingFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    run(LocalDB::instance().rawUpdate(QStringLiteral(
        "INSERT INTO t_workplace (id, name, apid, mark_deleted) VALUES ('1', 'Bar', '1', '0'), "
        "('2', 'Other venue', '2', '0')")));
    addPrinter("7", "Grill");
    addPrinter("8", "Bar");
    job("11", "1", "7", "Printing is done");
    job("12", "1", "7", "Connection timeout");
    job("13", "1", "8", "Printer is offline");
    job("14", "1", "8", "success");
    // An empty result puts this job in neither the failed nor the printed list; only the list of
    // all tasks shows it.
    job("15", "1", "8", "");  // not tried yet
    // Has the same failing result as job 12 but is marked deleted, so it tells apart filters that
    // look at the removal mark from those that look at the result alone.
    job("16", "1", "7", "Connection timeout", "1");
    // The one row of workplace 2. It appears in the lists, yet row actions and batch actions must
    // leave it alone.
    job("17", "2", "7", "Connection timeout");
    bloc = std::make_unique<PrintoutsBloc>(services());
  }

  // Puts one row on the server's print_queue table. The fields that the tests don't vary are fixed
  // here: attempt_count starts at 5, so a reprint that resets it to 0 can be told from the seeded
  // value.
  void job(const QString& id, const QString& wp, const QString& printer, const QString& result,
           const QString& removed = QStringLiteral("0")) {
    account->putRows(QStringLiteral("print_queue"),
                     Json::array({Json{{"id", json::utf8(id)}, {"wp_id", json::utf8(wp)},
                                       {"printer_id", json::utf8(printer)}, {"last_result", json::utf8(result)},
                                       {"mark_deleted", json::utf8(removed)}, {"attempt_count", "5"},
                                       {"is_print_server", "1"}, {"print_data_text", "[Tea]"},
                                       {"document_type", "paymentReceipt"}}}));
  }

  // Builds the bloc's dependencies over the fixture's own devices, queue and counters. The
  // callbacks capture the fixture, so the services must not be used after it is gone.
  PrintoutsBloc::Services services() {
    PrintoutsBloc::Services s;
    auto workplaces = std::make_shared<GetLocalWorkplace>(
        std::make_shared<VenueRepositoryImpl>(std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>()));
    s.printouts = std::make_shared<GetRemotePrintouts>(devices, std::make_shared<GetLocalPrinters>(devices), workplaces);
    s.updateSingle = std::make_shared<UpdateRemoteSinglePrintout>(devices);
    s.updateMany = std::make_shared<UpdateRemotePrintouts>(devices);
    s.queue = remoteQueue;
    // This lambda is a coroutine and reaches the fixture through its closure, so the closure must
    // stay alive while a print is suspended. The job comes in by value, which keeps it in the
    // coroutine frame across the co_await.
    s.print = [this](PrintQueue job) -> QCoro::Task<> {
      Printer printer(devices, busy, BottomStatusBarStream::instance(), queueServices().printer);
      co_await printer.devicePrint(QStringLiteral("PrintoutsBloc._reprintAllPrintouts"), job);
    };
    // Reads granted when it is asked, so a test can withdraw the right after the bloc is built.
    // The counter goes up whatever the answer is.
    s.confirmAccess = [this]() -> QCoro::Task<bool> {
      ++accessAsked;
      co_return granted;
    };
    // Fixes the current venue as workplace 1, which makes job 17 a foreign row.
    s.venueId = [] { return QStringLiteral("1"); };
    s.reloadNotifications = [this] { ++notificationReloads; };
    s.notificationsLoading = [this] { ++notificationLoadings; };
    return s;
  }

  // Adds the event and waits until the machine has settled.
  const PrintoutsState& settle(PrintoutsEvent event) {
    // qWaitFor tests its condition before it spins the event loop, so this returns at once if the
    // status isn't loading when add returns. A timeout only records a failure, and the state is
    // still returned. The result is a reference, so callers read it before they add the next
    // event.
    bloc->add(std::move(event));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bloc->state().status != PrintoutsBlocStatus::loading; }, 5000));
    return bloc->state();
  }

  // Keeps the order of the state's list, so comparisons with it check the sorting as well as the
  // contents.
  QStringList listed() const {
    QStringList ids;
    for (const PrintQueue& row : bloc->state().documentTypePrintouts) ids << row.id;
    return ids;
  }

  // Holds the bodies of the update requests made so far, not just the latest. Tests therefore note
  // the size before an action and index from there.
  Json updates() const { return bodiesTo("update"); }

  std::unique_ptr<PrintoutsBloc> bloc;
  bool granted = true;
  int accessAsked = 0;
  int notificationReloads = 0;
  int notificationLoadings = 0;
};

// Each filter is run on the same seven jobs. Job 14 counts as failed although its result is
// "success", because of the results used here only "Printing is done" puts a job in the printed
// list. Job 16 failed too, but its removal mark moves it to the removed list.
TEST_F(PrintoutsBlocTest, TaskFiltersListWhatTheDispatchWrote) {
  struct Case {
    PrinterTask task;
    QStringList ids;  // newest first
  } cases[] = {
      {PrinterTask::failed, {"17", "14", "13", "12"}},
      {PrinterTask::printed, {"11"}},
      {PrinterTask::removed, {"16"}},
      {PrinterTask::all, {"17", "16", "15", "14", "13", "12", "11"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settle(PrintoutsFilterByTaskEvent{c.task}).status, PrintoutsBlocStatus::completed);
    EXPECT_EQ(listed(), c.ids) << int(c.task);
  }
  EXPECT_EQ(bloc->state().printers.size(), 2u);
  // The last case left the full list in the state, so the front row is job 17. Its wp_id 2 is
  // resolved to the name inserted into t_workplace in SetUp.
  EXPECT_EQ(bloc->state().documentTypePrintouts.front().workplaceName, "Other venue");
}

TEST_F(PrintoutsBlocTest, FailedPrintoutNotificationsAreThisWorkplacesFailuresOnly) {
  GetRemotePrintouts printouts(devices, std::make_shared<GetLocalPrinters>(devices),
                               std::make_shared<GetLocalWorkplace>(std::make_shared<VenueRepositoryImpl>(
                                   std::make_shared<DBLocalSourceImpl>(), std::make_shared<DBRemoteSourceImpl>())));
  // Unlike the screen's lists, this query gives the oldest job first. Job 17 drops out for its
  // workplace, 16 for its removal mark, 15 for having no result and 11 for being printed.
  QStringList ids;
  for (const PrintQueue& row : run(printouts.handle(PrintoutConditions::failedOfWorkplace("1"), 100))) ids << row.id;
  EXPECT_EQ(ids, (QStringList{"12", "13", "14"}));
  // A workplace id that carries extra condition text gives an empty optional instead of a
  // condition.
  EXPECT_FALSE(PrintoutConditions::failedOfWorkplace("1 OR 1=1").has_value());
}

TEST_F(PrintoutsBlocTest, PrinterChoiceNarrowsTheListUntilAllPrintersAreChosenAgain) {
  // The bloc's starting task filter, failed, stays in force while the printer changes. Printer 8
  // has jobs 13, 14 and 15, and 15 hasn't been tried, so two rows remain.
  settle(PrintoutsFilterByPrinterEvent{QStringLiteral("8")});
  EXPECT_EQ(listed(), (QStringList{"14", "13"}));
  EXPECT_EQ(bloc->state().printer, "8");
  // A null printer id stands for all printers: it clears the stored choice instead of matching
  // rows without a printer.
  settle(PrintoutsFilterByPrinterEvent{std::nullopt});
  EXPECT_EQ(listed(), (QStringList{"17", "14", "13", "12"}));
  EXPECT_FALSE(bloc->state().printer.has_value());
}

TEST_F(PrintoutsBlocTest, RowActionsSendTheirValuesAndReload) {
  settle(PrintoutsReprintPrintoutEvent{QStringLiteral("12"), false});
  // The status settles independently of the printing, so the test waits for the paper before it
  // looks at the row the dispatch writes.
  ASSERT_TRUE(waitForPrints(1));
  // The first update is the reset, sent ahead of the dispatch's own result writes.
  Json reset = updates()[0]["data"];
  EXPECT_EQ(reset["id"], "12");
  EXPECT_EQ(reset["attempt_count"], "0");
  // The key's presence is tested first because operator[] on a non-const Json inserts a null for a
  // missing key, which would make the null check pass by itself. The server needs an explicit null
  // to clear the old date.
  EXPECT_TRUE(reset.contains("printed_dt") && reset["printed_dt"].is_null());
  EXPECT_TRUE(reset.contains("last_result") && reset["last_result"].is_null());
  // The reset cleared the old "Connection timeout", and the finished print then wrote its own
  // result.
  EXPECT_EQ(json::text(serverRow("12"), "last_result"), "Printing is done");

  // The reprint also left result updates from the dispatch in the record, so the next request is
  // found by its position after this count.
  const auto before = updates().size();
  EXPECT_EQ(settle(PrintoutsStopPrintoutEvent{QStringLiteral("13"), false}).status, PrintoutsBlocStatus::completed);
  // Stopping works by writing an attempt_count of 5. The seeded row already holds 5, so the change
  // can be seen only in the request body, not in the row.
  EXPECT_EQ(updates()[before]["data"], (Json{{"attempt_count", "5"}, {"id", "13"}}));
  // From the notifications dialog the notifications reload instead, and the list stays loading.
  bloc->add(PrintoutsRemovePrintoutEvent{QStringLiteral("14"), true});
  // settle can't serve here: it waits for the status to leave loading, and on this path it stays
  // there. The reload callback marks the end of the action instead.
  ASSERT_TRUE(QTest::qWaitFor([&] { return notificationReloads == 1; }, 5000));
  EXPECT_EQ(updates().back()["data"], (Json{{"mark_deleted", "1"}, {"id", "14"}}));
  EXPECT_EQ(bloc->state().status, PrintoutsBlocStatus::loading);
  // The reprint, the stop and the removal each asked for access once.
  EXPECT_EQ(accessAsked, 3);
}

TEST_F(PrintoutsBlocTest, RowActionsNeedTheRightAndAThisVenueRow) {
  const auto before = updates().size();
  // The right is still granted here, so these two refusals come from the row itself: one event has
  // no id, and job 17 belongs to workplace 2.
  EXPECT_EQ(settle(PrintoutsStopPrintoutEvent{std::nullopt, false}).error, "Printout id is null");
  EXPECT_EQ(settle(PrintoutsRemovePrintoutEvent{QStringLiteral("17"), false}).error, "No access");
  granted = false;
  // With the right withdrawn, the three single-row actions and the three batch actions must end in
  // the same error, even for job 12, which they could otherwise change.
  for (PrintoutsEvent event : std::vector<PrintoutsEvent>{
           PrintoutsReprintPrintoutEvent{QStringLiteral("12"), false}, PrintoutsStopPrintoutEvent{QStringLiteral("12"), false},
           PrintoutsRemovePrintoutEvent{QStringLiteral("12"), false}, PrintoutsReprintAllPrintoutsEvent{},
           PrintoutsStopAllPrintoutsEvent{}, PrintoutsRemoveAllPrintoutsEvent{}}) {
    const PrintoutsState& state = settle(event);
    EXPECT_EQ(state.status, PrintoutsBlocStatus::error);
    EXPECT_EQ(state.error, "No access");
  }
  // A refusal has to come before any side effect, so neither an update request nor a printer
  // connection may have been made.
  EXPECT_EQ(updates().size(), before);
  EXPECT_EQ(fake.connectionCount(), 0);
}

TEST_F(PrintoutsBlocTest, RemoveAllSendsOneBatchOfThisVenuesSelectedRows) {
  // No filter is chosen first, so the batch works on the failed rows the bloc starts with: 12, 13,
  // 14 and 17. Job 17 is left out as the other venue's.
  settle(PrintoutsRemoveAllPrintoutsEvent{});
  const Json batch = updates();
  ASSERT_EQ(batch.size(), 1u);
  QStringList ids;
  // The data of a batch is an array with one object per row, where a single-row action sends one
  // plain object.
  for (const Json& row : batch[0]["data"]) {
    EXPECT_EQ(row["mark_deleted"], "1");
    ids << json::qs(row["id"].get<std::string>());
  }
  EXPECT_EQ(ids, (QStringList{"12", "13", "14"}));

  // Nothing selected: no request, and the list reloads.
  settle(PrintoutsFilterByTaskEvent{PrinterTask::printed});
  // The only printed job, 11, is on printer 7, so together the two filters select nothing.
  settle(PrintoutsFilterByPrinterEvent{QStringLiteral("8")});
  EXPECT_EQ(settle(PrintoutsRemoveAllPrintoutsEvent{}).status, PrintoutsBlocStatus::completed);
  // The count is still that of the first batch.
  EXPECT_EQ(updates().size(), 1u);
}

// The row lines as the screen writes them, fixed texts in a fixed order.
TEST(PrintoutRows, EachRowShowsItsDocumentPrinterAndDates) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The bloc gets empty services, so calling any of them would throw. That is enough here because
  // the lines are built from the row alone. The date formatter is passed in and drops the seconds.
  PrintoutsController lines(std::make_shared<PrintoutsBloc>(PrintoutsBloc::Services{}),
                            [](const QDateTime& t) { return t.toString(QStringLiteral("dd.MM.yyyy HH:mm")); }, {});
  PrintQueue noPrinter;
  noPrinter.documentNumber = QStringLiteral("A-1");
  noPrinter.documentType = QStringLiteral("kitchenReceipt");
  noPrinter.workplaceName = QStringLiteral("Bar");
  // The date fields hold the text "null" when there is no date, and this must be read as missing
  // rather than shown.
  noPrinter.startPrintDt = QStringLiteral("null");
  noPrinter.printedDt = QStringLiteral("null");
  noPrinter.lastResult = QStringLiteral("Printer is offline");
  noPrinter.attemptCount = QStringLiteral("3");
  EXPECT_EQ(lines.rowLines(noPrinter, true),
            QStringList({"Document number: A-1", "Document type: kitchenReceipt", "Workplace: Bar",
                         "Printer type: null", "Printer Name: null", "Document IP: null",
                         "Start print date is missing", "Last online: offline"}));
  // The result line joins the stored result with the attempt count: "Printer is offline" and 3
  // give "Printer is offline (3 attempts)".
  EXPECT_EQ(PrintoutsController::resultLine(noPrinter), "Printer is offline (3 attempts)");

  PrintQueue printed = noPrinter;
  printed.startPrintDt = QStringLiteral("2026-01-15 11:00:00");
  printed.printedDt = QStringLiteral("2026-01-15 11:00:05");
  SPrinter printer;
  printer.type = QStringLiteral("lan");
  printer.name = QStringLiteral("Grill");
  printer.sysname = QStringLiteral("EPSON");
  printer.ip = QStringLiteral("10.0.0.5");
  // Text that can't be read as a date counts as never seen, so the last line still says offline.
  printer.lastDtOnline = QStringLiteral("not a date");
  printed.printer = printer;
  // The mobile form leaves out the printer's name.
  EXPECT_EQ(lines.rowLines(printed, false),
            QStringList({"Document number: A-1", "Document type: kitchenReceipt", "Workplace: Bar",
                         "Printer type: lan", "Printer SysName: EPSON", "Document IP: 10.0.0.5",
                         "Print start date: 15.01.2026 11:00", "Printed date: 15.01.2026 11:00",
                         "Last online: offline"}));
}

// The view shows a stored text as the paper does: one line per stored line,
// its commas back, no style markers, the print time for its placeholder, no
// line for a logo or a QR picture.
TEST(PrintoutRows, AStoredTextShowsThePrintedLinesAsThePaperDoes) {
  // A stored text is a bracketed list with its entries parted by a comma and a space. A comma
  // inside an entry is therefore stored as ^^, so "Portland ME^^ 04101^^" stays one line and shows
  // as "Portland ME, 04101,". Only the outermost brackets are removed, which is why "[a[b]]" gives
  // "a[b]".
  struct Case {
    const char* stored;
    QStringList shown;
  } cases[] = {
      {"[#bTea, Coffee]", {"Tea", "Coffee"}},
      {"[#r#u+Total 5#u-, %bThanks#h]", {"Total 5", "Thanks"}},
      {"[a[b]]", {"a[b]"}},
      {"[#rDine in#b, Velmar365, #0000-00-0000:00:00]", {"Dine in", "Velmar365", "19.12.2026 12:25"}},
      {R"([&logoImg("logo.png"), DEMO BISTRO, 12 Harbour Street^^, Portland ME^^ 04101^^])",
       {"DEMO BISTRO", "12 Harbour Street,", "Portland ME, 04101,"}},
      {"[&qrDataiVBORw0KGgo=, &qrTextpay here, end]", {"", "end"}},
  };
  // The second argument stands in for the zero date in the fourth case. In the last case three
  // entries give two lines, the first of them empty, so an empty line is kept and not dropped.
  for (const Case& c : cases) {
    EXPECT_EQ(
        PrintoutsController::textLines(QString::fromLatin1(c.stored), QStringLiteral("19.12.2026 12:25")),
        c.shown)
        << c.stored;
  }
}

TEST_F(PrintoutsBlocTest, TheScreenListsTheQueueAndSaysWhenItIsEmpty) {
  // No printer has the id 99, so this newest row has to show "null" for its printer fields instead
  // of disappearing from the list.
  job("18", "1", "99", "Printer is offline");
  // The fixture's unique_ptr keeps ownership, so this shared_ptr has a deleter that does nothing.
  // It must not be used after the bloc is destroyed.
  auto shared = std::shared_ptr<PrintoutsBloc>(bloc.get(), [](PrintoutsBloc*) {});
  PrintoutsController controller(shared, {}, {});
  // Declared after the controller so that it is destroyed first; the window works on the
  // controller through a raw pointer.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Printouts/PrintoutScreen.qml", QStringLiteral("controller"),
                      &controller);
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller.status() == PrintoutsController::Completed; }, 5000));
  EXPECT_TRUE(window.shown("printoutsToolbar"));
  EXPECT_FALSE(window.shown("printoutsEmpty"));
  QQuickItem* newest = window.row("printoutsList", 0);
  ASSERT_TRUE(newest);
  QStringList texts;
  // A std::function is used because the lambda has to call itself by name. Items without a text
  // property give an empty string and are skipped, but their children are still searched.
  std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
    const QString text = item->property("text").toString();
    if (!text.isEmpty() && item->isVisible()) texts << text;
    for (QQuickItem* child : item->childItems()) collect(child);
  };
  collect(newest);
  // A portrait window shows the mobile row: no printer name, the result last.
  EXPECT_TRUE(texts.contains("Printer type: null")) << texts.join(u'|').toStdString();
  EXPECT_TRUE(texts.contains("Document IP: null"));
  EXPECT_FALSE(texts.contains("Printer Name: null"));
  EXPECT_TRUE(texts.contains("Last online: offline"));

  // A printer with no rows of the task: the pickers stay, the list says so.
  settle(PrintoutsFilterByTaskEvent{PrinterTask::removed});
  settle(PrintoutsFilterByPrinterEvent{QStringLiteral("8")});
  // settle watches the bloc and not the window, so the event loop gets a moment to carry the new
  // state into the QML items.
  QTest::qWait(20);
  EXPECT_TRUE(window.shown("printoutsToolbar"));
  EXPECT_TRUE(window.shown("printoutsEmpty"));
  EXPECT_EQ(window.text("printoutsEmpty"), "No printouts yet.");
}

// A "View" from the tables' notifications: the job's stored text over the
// window, read as the dialog opens; an unknown job says its picture is missing.
TEST_F(PrintoutsBlocTest, APictureDialogShowsTheViewedJobsTextAndSaysWhenItIsMissing) {
  auto shared = std::shared_ptr<PrintoutsBloc>(bloc.get(), [](PrintoutsBloc*) {});
  {
    // The inner scope destroys the first window and dialog before the second pair starts to use
    // the same bloc.
    PrintoutPictureDialog dialog(shared, QStringLiteral("12"));
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Printouts/PrintoutPicturePanel.qml",
                        QStringLiteral("dialog"), &dialog);
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bloc->state().status == PrintoutsBlocStatus::completed; }, 5000));
    // Stops the test here if nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(bloc->state().printerWithImage);
    EXPECT_EQ(bloc->state().printerWithImage->id, QStringLiteral("12"));
    QTest::qWait(20);
    EXPECT_TRUE(window.shows("printoutPictureLines"));
    EXPECT_FALSE(window.shows("printoutPictureMissing"));
    ASSERT_TRUE(window.tap("printoutPictureClose"));
    EXPECT_FALSE(dialog.isOpen());
  }
  // No job has the id 99, so the read ends in an error. The first dialog left the bloc completed,
  // so waiting for the error status can't be satisfied by the old state.
  PrintoutPictureDialog unknown(shared, QStringLiteral("99"));
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Printouts/PrintoutPicturePanel.qml",
                      QStringLiteral("dialog"), &unknown);
  ASSERT_TRUE(window.loaded());
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == PrintoutsBlocStatus::error; }, 5000));
  QTest::qWait(20);
  EXPECT_TRUE(window.shows("printoutPictureMissing"));
  EXPECT_EQ(window.text("printoutPictureMissing"), QStringLiteral("Looks like the image is missing."));
}

// The toolbar's buttons, in their order, each run its own action on this
// venue's listed rows: the decision is the controller's, whatever the
// buttons' order on the screen.
class PrintoutsToolbarTest : public PrintoutsBlocTest {
 protected:
  // Builds from the inside out: the bloc, the controller over it, then the window over the
  // controller. It waits for the first load, so a tap finds rows to act on.
  void SetUp() override {
    PrintoutsBlocTest::SetUp();
    shared = std::shared_ptr<PrintoutsBloc>(bloc.get(), [](PrintoutsBloc*) {});
    controller = std::make_unique<PrintoutsController>(shared, PrintoutsController::DateTimeText(),
                                                       std::function<void()>());
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Printouts/PrintoutScreen.qml",
                                            QStringLiteral("controller"), controller.get());
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->status() == PrintoutsController::Completed; }, 5000));
  }
  void TearDown() override {
    // The window holds a raw pointer to the controller, so it goes first, and the controller goes
    // before the base class tears down what the bloc uses.
    window.reset();
    controller.reset();
    PrintoutsBlocTest::TearDown();
  }

  // Taps the button and waits until the machine has settled again.
  void tapAndSettle(const char* button) {
    // Right after the tap the status can still be the old Completed, so the helper first waits for
    // a new update request and only then for the status. A failed ASSERT leaves just this helper,
    // not the calling test, so callers check sent themselves.
    const int before = static_cast<int>(bodiesTo("update").size());
    ASSERT_TRUE(window->tap(QString::fromLatin1(button)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return static_cast<int>(bodiesTo("update").size()) > before; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->status() == PrintoutsController::Completed; }, 5000));
    sent = Json::array();
    const Json all = bodiesTo("update");
    for (size_t i = static_cast<size_t>(before); i < all.size(); ++i) sent.push_back(all[i]["data"]);
  }

  std::shared_ptr<PrintoutsBloc> shared;
  std::unique_ptr<PrintoutsController> controller;
  std::unique_ptr<ScreenWindow> window;
  // The update bodies the last tap sent.
  Json sent;
};

TEST_F(PrintoutsToolbarTest, TheButtonsReadRemoveStopReprintAndTheFirstTwoWarn) {
  QStringList captions;
  // Starts below zero so that a first button at x = 0 still passes the strict comparison.
  qreal left = -1;
  for (const char* name : {"removeAllButton", "stopAllButton", "reprintAllButton"}) {
    QQuickItem* button = window->item(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    EXPECT_GT(button->x(), left) << name;
    left = button->x();
    // The caption is a child item of the button, so it is found by looking for children with a
    // non-empty text.
    for (QQuickItem* child : button->childItems()) {
      if (!child->property("text").toString().isEmpty()) captions << child->property("text").toString();
    }
  }
  EXPECT_EQ(captions, (QStringList{QString::fromUtf8("Remove All  \u26A0"), QString::fromUtf8("Stop All  \u26A0"),
                                   "Reprint All"}));
}

TEST_F(PrintoutsToolbarTest, RemoveAllMarksThisVenuesListedRowsDeletedInOneBatch) {
  tapAndSettle("removeAllButton");
  ASSERT_EQ(sent.size(), 1u);
  QStringList ids;
  // The one body sent is itself an array of rows, so sent[0] is walked and not sent.
  for (const Json& row : sent[0]) {
    EXPECT_EQ(row["mark_deleted"], "1");
    ids << json::qs(row["id"].get<std::string>());
  }
  EXPECT_EQ(ids, (QStringList{"12", "13", "14"}));
  // Access is asked once for the whole batch, not once per row.
  EXPECT_EQ(accessAsked, 1);
}

TEST_F(PrintoutsToolbarTest, StopAllStopsEachOfThisVenuesListedRows) {
  tapAndSettle("stopAllButton");
  // Stopping sends one request per row, and the helper may return after the first of them, so the
  // test waits for all three and reads the full record instead of sent.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bodiesTo("update").size() >= 3; }, 5000));
  QStringList ids;
  for (const Json& body : bodiesTo("update")) {
    EXPECT_EQ(body["data"]["attempt_count"], "5");
    ids << json::qs(body["data"]["id"].get<std::string>());
  }
  EXPECT_EQ(ids, (QStringList{"12", "13", "14"}));
  EXPECT_EQ(fake.connectionCount(), 0) << "stopping prints nothing";
}

TEST_F(PrintoutsToolbarTest, ReprintAllResetsAndPrintsEachOfThisVenuesListedRows) {
  tapAndSettle("reprintAllButton");
  ASSERT_TRUE(waitForPrints(3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return controller->status() == PrintoutsController::Completed; }, 5000));
  // The dispatch writes its own results beside the resets.
  QStringList reset;
  for (const Json& body : bodiesTo("update")) {
    const Json& data = body["data"];
    // A reset is recognised by an attempt_count of 0 together with an explicit null printed_dt.
    // The presence check must come first, because operator[] on a const Json has undefined
    // behaviour for a missing key.
    if (data.value("attempt_count", Json()) == "0" && data.contains("printed_dt") && data["printed_dt"].is_null())
      reset << json::qs(data["id"].get<std::string>());
  }
  EXPECT_EQ(reset, (QStringList{"12", "13", "14"}));
}

}  // namespace

// The queue's own texts follow the terminal's language; what a row carries
// (its number, type and result) stays as stored.
TEST(PrintoutRows, TheQueuesTextsFollowTheLanguage) {
  // The localisation object is shared by the whole process, so the texts are collected under
  // Russian and English is put back before the checks, leaving later tests their usual language.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  PrintoutsController lines(std::make_shared<PrintoutsBloc>(PrintoutsBloc::Services{}), {}, {});
  PrintQueue row;
  row.documentNumber = QStringLiteral("A-1");
  row.documentType = QStringLiteral("kitchenReceipt");
  row.workplaceName = QStringLiteral("Bar");
  row.startPrintDt = QStringLiteral("null");
  row.lastResult = QStringLiteral("Printer is offline");
  row.attemptCount = QStringLiteral("3");
  const QStringList shown = lines.rowLines(row, false);
  const QString result = PrintoutsController::resultLine(row);
  const QStringList tasks = PrintoutsController::taskChoices();
  AppLocalizations::instance().load(QStringLiteral("en"));
  // value() gives an empty string for an index out of range, so a list that is too short fails the
  // comparison instead of stopping the program.
  EXPECT_EQ(shown.value(0), QString::fromUtf8("Номер документа: A-1"));
  EXPECT_TRUE(shown.contains(QString::fromUtf8("Дата начала печати отсутствует"))) << shown.join(u'|').toStdString();
  EXPECT_EQ(result, QString::fromUtf8("Printer is offline (попыток: 3)"));
  EXPECT_EQ(tasks.value(1), QString::fromUtf8("Ошибки"));
}
