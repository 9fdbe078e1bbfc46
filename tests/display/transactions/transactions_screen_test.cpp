/*
 * Checks the transactions screen from the row texts up to the drawn QML page, with a recording
 * repository and a fake clock in place of a back office and real time. The row tests call
 * TransactionRows directly. The screen tests go through open(), which builds a bloc, puts a
 * controller on it and loads, and then through settle(), which moves the clock and delivers the
 * posted events. The asserts read the controller, the queries the repository has recorded, or
 * items of a ScreenWindow. What shapes the controller (rows, withDetails, makeDetails) has to be
 * set before open().
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/l10n/app_localizations.h"
#include "display/edition_fixture.h"
#include "display/recording_access_pin.h"
#include "display/screen_window.h"
#include "display/transactions/dravon/dravon_transaction_filters_dialog.h"
#include "display/transactions/transaction_rows.h"
#include "display/transactions/transactions_screen_controller.h"
#include "display/window_dialog_host.h"
#include "domain/transactions/transactions_fakes.h"
#include "ui_kit/ui_appearance.h"

namespace {

// An appearance whose edition a test can change under a living controller. show() emits changed()
// after the new value is stored, so a listener that asks edition() gets the new one; writing
// `shown` directly, as open() does, changes it silently.
class SwitchingAppearance : public UiAppearance {
 public:
  AppInterface edition() const override { return shown; }
  bool lightBrightness() const override { return true; }
  bool loaded() const override { return true; }
  void show(AppInterface next) {
    shown = next;
    emit changed();
  }
  AppInterface shown = AppInterface::yorv;
};

// Rebuilds a payment with child operations, in the order given, which matters because a row takes
// its status from the last child. Only the sum and the operation type of a child are filled in;
// {-5, refund} becomes a child with sum -5 and default values elsewhere.
TransactionViewModel transactionWithChildren(TransactionViewModel vm,
                                             std::vector<std::pair<double, PriceTypeOperation>> rows) {
  std::vector<TOrderPriceType> children;
  for (const auto& [sum, op] : rows) {
    TOrderPriceType c;
    c.sum = sum;
    c.operation_type = op;
    children.push_back(c);
  }
  TransactionViewModel out = TransactionViewModel::of(vm, children);
  // Both fields are taken from the source again after the rebuild, so a row made from an open
  // batch is still in an open batch whatever of() sets.
  out.isBatchOpened = vm.isBatchOpened;
  out.paymentTypeName = vm.paymentTypeName;
  return out;
}

TEST(TransactionRowsTest, CardNumbersAreMaskedToTheirLastFour) {
  // The number is put into the JSON text unescaped, so a case may hold digits but no quote or
  // backslash, which would spoil the document.
  const auto data = [](const char* number) {
    return QStringLiteral("{\"valorTerminal\":{\"sale\":{\"cardNumber\":\"%1\"}}}")
        .arg(QLatin1String(number));
  };
  struct Case {
    std::optional<QString> paymentData;
    QString shown;
  };
  // Sixteen digits come out as four dashes and the last four. Four digits or fewer are shown
  // whole, since nothing is left to hide. An empty number, a document without one, a text that
  // does not parse and JSON that is no object all end in the bare dashes.
  const Case cases[] = {{data("4111111111111111"), "----1111"},
                        {data("123"), "123"},
                        {data("1234"), "1234"},
                        {data(""), "----"},
                        {QStringLiteral("{}"), "----"},
                        {std::nullopt, "----"},
                        {QStringLiteral("null"), "----"},
                        {QStringLiteral("not json at all"), "----"},
                        {QStringLiteral("[1,2]"), "----"}};
  for (const Case& c : cases) {
    // An absent value is named in the trace, so it can be told from the case whose text is empty
    // JSON.
    SCOPED_TRACE(c.paymentData.value_or("<none>").toStdString());
    EXPECT_EQ(TransactionRows::maskedCardNumber(c.paymentData), c.shown);
  }
}

TEST(TransactionRowsTest, TipLineStatusAndKindFollowThePayment) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The "2" is the same id the screen fixture below hands out as the card type, and the row of an
  // ordinary payment is expected to be a card row under it.
  TransactionRows::Context context{VenueDateTimeFormat(), QStringLiteral("2"), {}, {}, QDateTime()};
  TransactionViewModel open = transactionRow("880000000001", 20);
  EXPECT_EQ(TransactionRows::row(open, context).tipLine, QStringLiteral("No tips"));
  TransactionViewModel tipped = transactionRow("880000000002", 20, 2.5);
  // A tip of 2.5 gets a plus sign and two decimals. No tip in an open batch is said in words,
  // while a closed batch leaves the line empty.
  EXPECT_EQ(TransactionRows::row(tipped, context).tipLine, QStringLiteral("+ 2.50"));
  TransactionViewModel closed = open;
  closed.isBatchOpened = false;
  EXPECT_EQ(TransactionRows::row(closed, context).tipLine, QString())
      << "a closed batch shows the amount only";

  // Two partial refunds, 10 of the 20 paid: any row like this reads as a refund, yet it is not a
  // voided one.
  const TransactionViewModel refunded =
      transactionWithChildren(open, {{-5, PriceTypeOperation::refund}, {-5, PriceTypeOperation::refund}});
  const TransactionRow r = TransactionRows::row(refunded, context);
  EXPECT_EQ(r.kind, QStringLiteral("Refund"));
  EXPECT_EQ(r.status, PriceTypeOperations::label(PriceTypeOperation::refund));
  EXPECT_FALSE(r.voided);
  // The batch is still open here, as transactionWithChildren() keeps that flag, so the empty tip
  // line below comes from the void and not from a closed batch.
  const TransactionViewModel voided =
      transactionWithChildren(open, {{-20, PriceTypeOperation::voidOperation}});
  const TransactionRow v = TransactionRows::row(voided, context);
  EXPECT_TRUE(v.voided);
  EXPECT_EQ(v.tipLine, QString());
  EXPECT_EQ(v.status, PriceTypeOperations::label(PriceTypeOperation::voidOperation))
      << "the last child's operation";
  EXPECT_EQ(TransactionRows::row(open, context).kind, QStringLiteral("Payment"));
  EXPECT_EQ(TransactionRows::row(open, context).order, QStringLiteral("#001"));
  EXPECT_TRUE(TransactionRows::row(open, context).card);
}

// Holds one clock, one repository and one appearance for the whole test, while open() may be
// called several times. Recorded queries, `seen` and `opened` therefore add up over the calls, and
// a test that counts them either clears the list or remembers the count first.
class TransactionsScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::install(clock);
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
  void TearDown() override {
    // The controller goes while the fake clock is still installed, so that nothing it does on its
    // way out meets the clock already taken away.
    controller.reset();
    Clock::install(nullptr);
  }

  // Builds the bloc and the controller anew and runs the first load to its end. A test that opens
  // a second time resets the old controller first, because the bloc under it is replaced here.
  void open(AppInterface edition) {
    appearance.shown = edition;
    TransactionsBloc::Services m;
    m.repository = repository;
    m.mayViewOthers = [] { return true; };
    m.signedInEmployeeId = [] { return std::optional<QString>(QStringLiteral("1")); };
    m.now = [this] { return clock->now(); };
    bloc = std::make_shared<TransactionsBloc>(std::move(m), std::nullopt, TipsFilterType::all);
    TransactionsScreenController::Services s;
    s.bloc = bloc;
    // The edition is looked up at each call instead of being fixed now, which lets
    // appearance.show() change the layout of a controller that already exists.
    s.edition = [this]() -> const Edition& { return editionFor(appearance.shown); };
    s.appearance = &appearance;
    s.clock = clock;
    s.cardTypeId = [] { return QStringLiteral("2"); };
    s.now = [this] { return clock->now(); };
    // This detail page returns when the fake clock has moved 1000 ms, so the test picks the
    // moment: settle() leaves it open and settle(1000) ends it. With withDetails off the service
    // stays empty.
    if (withDetails) {
      s.openDetails = [this](TransactionViewModel vm) -> QCoro::Task<> {
        opened << vm.tOrderPriceType.id.value_or(QString());
        co_await clock->sleep(1000);  // the detail page is open for a second
      };
    }
    s.makeQuenda = [this] {
      QuendaTransactionsController::Services q;
      // The Quenda controller stands on the same bloc as the screen, so rows and searches are
      // shared between the layouts instead of being loaded for each.
      q.bloc = bloc;
      q.mayViewOthers = [] { return true; };
      q.cashTypeId = [] { return QStringLiteral("1"); };
      q.cardTypeId = [] { return QStringLiteral("2"); };
      q.now = [this] { return clock->now(); };
      return std::make_unique<QuendaTransactionsController>(std::move(q));
    };
    // Copied into the services just before they are moved into the controller; setting makeDetails
    // after open() would have no effect on that controller.
    if (makeDetails) s.makeDetails = makeDetails;
    controller = std::make_unique<TransactionsScreenController>(std::move(s));
    // Subscribed before the load is added, so `seen` holds the statuses of the first load too.
    watch = bloc->onState([this](const TransactionsState& st) { seen.push_back(st.status); });
    bloc->add(TransactionsLoad{false});
    settle();
  }
  // Moves the fake clock, then lets the consequences run. Several turns are taken because a
  // handled event may post the next one. With 0 ms only work that is already due goes on; a
  // debounce or an open detail page keeps waiting.
  void settle(qint64 ms = 0) {
    clock->advance(ms);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // A closed dialog's view goes by a deferred deletion, which a plain turn
    // of events does not deliver: left alone it would outlive its dialog and
    // be torn down with the window while its bindings read a dead dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Declared first, since the repository below is built from it. The appearance likewise stands
  // above the controller, which is given a plain pointer to it: members are destroyed in reverse
  // order, so the controller goes first.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 1, 15), QTime(12, 0)));
  std::shared_ptr<RecordingTransactionsRepository> repository =
      std::make_shared<RecordingTransactionsRepository>(clock);
  SwitchingAppearance appearance;
  std::shared_ptr<TransactionsBloc> bloc;
  std::unique_ptr<TransactionsScreenController> controller;
  Subscription watch;
  std::vector<TransactionsStatus> seen;
  QStringList opened;
  bool withDetails = true;
  // When set, a tapped row is expected to show up as a page in controller->details(), which the
  // test can then leave by back().
  std::function<std::unique_ptr<DravonTransactionDetailsController>(const TransactionViewModel&)> makeDetails;
};

TEST_F(TransactionsScreenTest, HeaderHasNineCellsInLandscapeFiveInPortraitAndTipsArrowsFollowTheSort) {
  open(AppInterface::yorv);
  QStringList portrait;
  for (const TransactionHeaderCell& c : controller->headerCells(true)) portrait << c.labelKey;
  EXPECT_EQ(portrait,
            (QStringList{"transactionsColumnDate", "transactionsColumnOrder", "transactionsColumnType",
                         "transactionsColumnTips", "transactionsColumnStatus"}));
  EXPECT_EQ(controller->headerCells(false).size(), 9u);
  // Cells with a negative field do not sort and are passed over, which leaves four pairs of arrow
  // and current flag out of the nine landscape cells.
  const auto arrows = [&] {
    QList<std::pair<int, bool>> out;
    for (const TransactionHeaderCell& c : controller->headerCells(false))
      if (c.field >= 0) out << std::pair{c.arrow, c.current};
    return out;  // date, order, tips, total
  };
  controller->tapSort(static_cast<int>(TransactionSortField::tips));
  settle();
  // The first tap on tips gives arrow 1 and marks the column as current. The idle columns carry
  // arrow 2 without the mark.
  EXPECT_EQ(arrows(), (QList<std::pair<int, bool>>{{2, false}, {2, false}, {1, true}, {2, false}}));
  controller->tapSort(static_cast<int>(TransactionSortField::tips));
  settle();
  // The second tap turns the tips arrow to 2, the same number the idle columns have. From here
  // only the current flag tells the sorted column from the others.
  EXPECT_EQ(arrows(), (QList<std::pair<int, bool>>{{2, false}, {2, false}, {2, true}, {2, false}}));
}

TEST_F(TransactionsScreenTest, BothLayoutsLoadInBothOrientations) {
  repository->rows = {transactionRow("880000000001", 20), transactionRow("880000000002", 12, 3)};
  struct Case {
    AppInterface edition;
    QSize size;
    const char* rows;
    const char* rowName;
  };
  // Two editions besides yorv are taken through the Quenda layout, one in each orientation, so its
  // item names are expected for both of them.
  const Case cases[] = {
      {AppInterface::yorv, {1280, 800}, "transactionsRows", "transactionsRow0"},
      {AppInterface::yorv, {800, 1280}, "transactionsRows", "transactionsRow0"},
      {AppInterface::quenda, {1280, 800}, "quendaTransactionsRows", "quendaTransactionsRow0"},
      {AppInterface::velmarpos, {800, 1280}, "quendaTransactionsRows", "quendaTransactionsRow0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + (c.size.width() > c.size.height() ? " landscape" : " portrait"));
    open(c.edition);
    {
      // The window gets a plain pointer to the controller. The inner block ends the window before
      // the controller is reset below.
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                          c.size);
      ASSERT_TRUE(window.loaded());
      EXPECT_TRUE(window.shows(c.rows));
      // Index 1 is the second row, so the list has to have drawn both rows and not just its first.
      ASSERT_NE(window.row(c.rows, 1), nullptr);
      if (c.edition == AppInterface::yorv) {
        const bool landscape = c.size.width() > c.size.height();
        // Cell 8 is the last of the nine landscape cells and must not exist in portrait, while
        // cell 4 is the last of the five portrait cells and exists in both.
        EXPECT_EQ(window.item("transactionsHeaderCell8") != nullptr, landscape);
        EXPECT_NE(window.item("transactionsHeaderCell4"), nullptr);
        // Landscape has the search field in view from the start. In portrait it is hidden until it
        // is toggled.
        EXPECT_EQ(window.shows("transactionsSearch"), landscape);
      }
    }
    controller.reset();
  }
}

// The "Voided" marker of an album row sits above the row's captions, not
// over its first one.
TEST_F(TransactionsScreenTest, TheQuendaVoidedMarkerLeavesTheCaptionsClear) {
  TransactionViewModel voided = transactionRow("880000000001", 20);
  voided.isVoided = true;
  // The second row is the comparison: it has the same items but is not voided, so its marker must
  // exist and stay invisible.
  repository->rows = {voided, transactionRow("880000000002", 12)};
  open(AppInterface::quenda);
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                      QSize(1280, 800));
  ASSERT_TRUE(window.loaded());
  ASSERT_NE(window.row("quendaTransactionsRows", 1), nullptr);
  for (int index : {0, 1}) {
    SCOPED_TRACE(index == 0 ? "voided" : "paid");
    QQuickItem* marker = window.item(QStringLiteral("quendaTransactionsVoided%1").arg(index));
    QQuickItem* cells = window.item(QStringLiteral("quendaTransactionsCells%1").arg(index));
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(marker->isVisible(), index == 0);
    // Both boxes are brought into scene coordinates before they are compared, since x and y of an
    // item count from its own parent.
    const QRectF markerBox = marker->mapRectToScene(QRectF(0, 0, marker->width(), marker->height()));
    const QRectF cellsBox = cells->mapRectToScene(QRectF(0, 0, cells->width(), cells->height()));
    if (marker->isVisible()) EXPECT_FALSE(markerBox.intersects(cellsBox));
    QQuickItem* row = window.row("quendaTransactionsRows", index);
    EXPECT_LE(cells->y() + cells->height(), row->height()) << "the row holds its captions";
  }
}

TEST_F(TransactionsScreenTest, AnEmptyListSaysSoAndAFailureShowsItsMessage) {
  open(AppInterface::yorv);
  {
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                        {1280, 800});
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows("transactionsEmpty"));
    EXPECT_EQ(window.text("transactionsEmpty"), QStringLiteral("No transactions. Pick a different filter."));
  }
  // Set only after open(), so that the failure meets the reload and not the first load. From here
  // the controller is checked without a window.
  repository->failNext = true;
  controller->reload();
  settle();
  EXPECT_EQ(controller->status(), TransactionsScreenController::Status::Failed);
  EXPECT_EQ(controller->errorText(), QStringLiteral("Error occured: Table is locked"));
  // One failure reaches the user in two places, and both must carry the same text.
  EXPECT_EQ(controller->notice(), controller->errorText()) << "the snack bar says it too";
}

TEST_F(TransactionsScreenTest, SwitchingTheEditionKeepsTheMachineAndItsRows) {
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::yorv);
  EXPECT_EQ(controller->layout(), TransactionsScreenController::Layout::Dravon);
  // The count is taken before the switch. An equal count afterwards shows that the row still there
  // is the one loaded by open().
  const size_t asked = repository->queries.size();
  // No settle() follows: the layout and the row count have to be right as soon as the signal has
  // been emitted.
  appearance.show(AppInterface::tovel);
  EXPECT_EQ(controller->layout(), TransactionsScreenController::Layout::Quenda);
  EXPECT_EQ(controller->rowCount(), 1);
  EXPECT_EQ(repository->queries.size(), asked);
}

TEST_F(TransactionsScreenTest, ReturningFromADetailReloadsWithoutTheLoader) {
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::yorv);
  // Drops the statuses of the first load, so the count at the end covers only what happens after
  // the row is opened.
  seen.clear();
  controller->openRow(0);
  // No time passes here, so the detail page is still open and the single query is the one from
  // open().
  settle();
  EXPECT_EQ(opened, QStringList{"880000000001"});
  EXPECT_EQ(repository->queries.size(), 1u);
  // The second ends the detail page, and its return is what asks for the list again.
  settle(1000);
  EXPECT_EQ(repository->queries.size(), 2u);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), TransactionsStatus::loading), 0);
}

// A terminal builds the detail page and the filters with the screen; a
// screen made without them opens nothing and has nothing to say about it.
TEST_F(TransactionsScreenTest, WithoutADetailPageOrFiltersARowAndTheFilterButtonDoNothing) {
  withDetails = false;
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::yorv);
  controller->openRow(0);
  controller->openFilters();
  // Waits as long as the recorded detail page would have stayed open, so a reload on return would
  // have happened by now and would show in the query count.
  settle(1000);
  EXPECT_TRUE(controller->notice().isEmpty());
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(repository->queries.size(), 1u) << "no return from a detail page reloads the list";
  EXPECT_EQ(controller->details(), nullptr);
}

TEST_F(TransactionsScreenTest, PortraitClearHidesTheSearchAndReloadsWithoutIt) {
  open(AppInterface::yorv);
  controller->toggleSearch();
  controller->changeSearch(QStringLiteral("4111"));
  // The search goes out only when the debounce has run its full length, hence the jump of the
  // clock by exactly that constant.
  settle(TransactionsBloc::kSearchDebounceMs);
  EXPECT_EQ(repository->queries.back().searchValue, QStringLiteral("4111"));
  // The typed text is 4, 1 and one backslash. The refusal is immediate, with no debounce, and the
  // field falls back to the last text it accepted.
  controller->changeSearch(QStringLiteral("41\\"));
  EXPECT_EQ(controller->notice(), TransactionsSearchRefused().localize()) << "a backslash is refused";
  EXPECT_EQ(controller->searchText(), QStringLiteral("4111"));
  controller->clearSearch(true);
  EXPECT_FALSE(controller->showSearch());
  settle(TransactionsBloc::kSearchDebounceMs);
  // The search value is optional, and a missing one would not be equal to this. Clearing therefore
  // has to send an empty text, after the same debounce as a typed one.
  EXPECT_EQ(repository->queries.back().searchValue, QString());
}

// A details repository that answers with one card payment of its order.
class OnePaymentDetails : public TransactionDetailsRepository {
 public:
  // Echoes the two ids it is asked for and fills in fixed values for the rest; sum and tip are 10
  // and 1.5 even when the row in the list says otherwise. Nothing in it waits, so no time has to
  // pass before the page has its data.
  QCoro::Task<TransactionDetailsReponseModel> getTransactionDetails(QString orderId, QString id) override {
    TransactionDetailsReponseModel m;
    m.order.dOrder.id = orderId;
    m.order.dOrder.idout = QStringLiteral("101");
    m.transaction.id = id;
    m.transaction.sum = 10;
    m.transaction.tip_amount = 1.5;
    m.transaction.pricetypeid = QStringLiteral("2");
    m.isBatchOpened = true;
    m.paymentType.name = QStringLiteral("Card");
    m.deviceName = QStringLiteral("--");
    m.employeeName = QStringLiteral("Ann Lee");
    co_return m;
  }
};

// Detail pages over OnePaymentDetails, asking a PIN that grants.
std::function<std::unique_ptr<DravonTransactionDetailsController>(const TransactionViewModel&)> onePaymentPages() {
  auto pin = std::make_shared<RecordingAccessPin>();
  // The PIN is captured by value, so it lives as long as the returned function and is shared by
  // the pages made from it, while each page gets a bloc of its own.
  return [pin](const TransactionViewModel& vm) {
    DravonTransactionDetailsController::Services d;
    d.bloc = std::make_shared<TransactionDetailsBloc>(std::make_shared<OnePaymentDetails>());
    d.orderId = QStringLiteral("9001");
    // Made from the row's order by the same function the list uses, and unlike the fixed id above
    // it. That lets a test tell a title that shows the number from one that shows the id.
    d.orderNumber = TransactionRows::orderNumber(vm.dOrder);
    d.transactionId = vm.tOrderPriceType.id.value_or(QString());
    d.accessPin = pin;
    return std::make_unique<DravonTransactionDetailsController>(std::move(d));
  };
}

TEST_F(TransactionsScreenTest, DetailsAndTheQuendaSelectionDrawInBothOrientations) {
  repository->rows = {transactionRow("880000000001", 20), transactionRow("880000000002", 12, 3)};
  // Has to come before the first open(), and it then serves each later one in the loop as well.
  makeDetails = onePaymentPages();
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    const bool landscape = size.width() > size.height();
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    open(AppInterface::yorv);
    {
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                          size);
      ASSERT_TRUE(window.loaded());
      controller->openRow(0);
      settle();
      ASSERT_NE(controller->details(), nullptr);
      // The title names the order as the row did, not by its inner id.
      QQuickItem* title = window.item(QStringLiteral("transactionDetailsOrderNumber"));
      ASSERT_NE(title, nullptr);
      EXPECT_EQ(title->property("text").toString(), controller->rowList()[0].order);
      EXPECT_TRUE(window.shows("transactionDetailsTips"));
      // The column and the bar exclude each other: landscape shows the column with its tips
      // button, portrait shows the bar instead.
      EXPECT_EQ(window.shows("transactionDetailsColumn"), landscape);
      EXPECT_EQ(window.shows("transactionDetailsBar"), !landscape);
      EXPECT_EQ(window.shows("transactionDetailsTipsButton"), landscape);
      controller->details()->back();
      settle();
      EXPECT_EQ(controller->details(), nullptr);
    }
    controller.reset();
    // A new controller in the other layout, over the same repository, so the rows are loaded again
    // rather than carried over.
    open(AppInterface::quenda);
    {
      ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                          size);
      ASSERT_TRUE(window.loaded());
      controller->quenda()->select(1);
      settle();
      // A selection opens the side panel in landscape only, whereas the banner and the date are in
      // view in both orientations.
      EXPECT_EQ(window.shows("quendaTransactionsPanel"), landscape);
      EXPECT_TRUE(window.shows("quendaTransactionsBanner"));
      EXPECT_TRUE(window.shows("quendaTransactionsDate"));
    }
    controller.reset();
  }
}

// A back tapped twice before the event loop is back (a double tap) closes
// the detail page once, and the list reloads once.
TEST_F(TransactionsScreenTest, ADetailPageLeftTwiceInOneTurnClosesOnce) {
  repository->rows = {transactionRow("880000000001", 20)};
  makeDetails = onePaymentPages();
  open(AppInterface::yorv);
  controller->openRow(0);
  settle();
  ASSERT_NE(controller->details(), nullptr);
  // Counted with the page already open, so the single query expected on top of it is the reload
  // after leaving.
  const size_t asked = repository->queries.size();
  controller->details()->back();
  // No events run between the two calls. The page has to survive its first back() until the turn
  // is over, because details() is followed a second time here.
  controller->details()->back();
  settle();
  EXPECT_EQ(controller->details(), nullptr);
  EXPECT_EQ(repository->queries.size(), asked + 1);
  // Opening again proves that the doubled back left no state behind that would block the next
  // page.
  controller->openRow(0);
  settle();
  EXPECT_NE(controller->details(), nullptr) << "the row opens again";
}

TEST_F(TransactionsScreenTest, TheQuendaSearchSendsItsTrimmedTextAndLetsTheSelectionGo) {
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::quenda);
  struct Case {
    QString typed;
    QString sent;
  };
  // The blanks around the first text are cut before it is sent: "  4111 " goes out as 4111. The
  // empty text is sent too and takes the search off.
  const Case cases[] = {{"  4111 ", "4111"}, {"4111", "4111"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // The row is selected anew for each case because the search drops the selection, and it does
    // so at once, before the debounce has passed.
    controller->quenda()->select(0);
    ASSERT_TRUE(controller->quenda()->hasSelection());
    controller->changeQuendaSearch(c.typed);
    EXPECT_FALSE(controller->quenda()->hasSelection());
    settle(TransactionsBloc::kSearchDebounceMs);
    // A query without a search value counts as an empty one here, since only the text matters.
    EXPECT_EQ(repository->queries.back().searchValue.value_or(QString()), c.sent);
  }
}

TEST_F(TransactionsScreenTest, TheFiltersAndTheVoidNoteDrawOverThePage) {
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::yorv);
  // Both sizes use the same controller and bloc. Only the window and the dialog host are new in
  // each round, so the dialogs must leave nothing behind that disturbs the second round.
  for (const QSize size : {QSize(1280, 800), QSize(800, 1280)}) {
    SCOPED_TRACE(size.width() > size.height() ? "landscape" : "portrait");
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                        size);
    ASSERT_TRUE(window.loaded());
    WindowDialogHost host(window);
    DravonTransactionFiltersDialog::Services f;
    f.bloc = bloc;
    f.clock = clock;
    auto filters = std::make_shared<DravonTransactionFiltersDialog>(f);
    ASSERT_TRUE(host.raise(filters));
    EXPECT_NE(window.raisedItem(QStringLiteral("transactionFilterApply")), nullptr);
    // The filters are closed before the note is raised, so the note's button is looked up with no
    // other dialog open.
    filters->cancel();
    auto note = std::make_shared<DravonVoidNoteDialog>();
    ASSERT_TRUE(host.raise(note));
    EXPECT_NE(window.raisedItem(QStringLiteral("dravonVoidNoteApply")), nullptr);
    note->cancel();
    // Runs while the window and its host still exist, so the views of both closed dialogs are
    // deleted here and not together with the window.
    settle();
  }
}

TEST_F(TransactionsScreenTest, TheQuendaRangeDialogHeadsWithTheLocalesHourAndShortDate) {
  repository->rows = {transactionRow("880000000001", 20)};
  open(AppInterface::quenda);
  // The range is set before a window exists, so the dialog has to take its headings from the
  // stored range: 14:05 on the 10th must read 2:05 PM, and 9:30 on the 14th must read 9:30 AM.
  controller->quenda()->applyRange(QDateTime(QDate(2026, 1, 10), QTime(14, 5)),
                                   QDateTime(QDate(2026, 1, 14), QTime(9, 30)), false);
  settle();
  struct Case {
    QSize size;
    bool use24h;  // the wheels only: the headings keep the locale's form
  };
  // The wheels are expected in 12-hour form in landscape and in 24-hour form in portrait, with the
  // same two headings in both.
  const Case cases[] = {{QSize(1280, 800), false}, {QSize(800, 1280), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use24h ? "portrait" : "landscape");
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Transactions/TransactionsScreen.qml", controller.get(),
                        c.size);
    ASSERT_TRUE(window.loaded());
    ASSERT_TRUE(window.tap(QStringLiteral("quendaTransactionsDate")));
    settle();
    QQuickItem* range = window.item(QStringLiteral("quendaTransactionsRange"));
    ASSERT_NE(range, nullptr);
    // The wheels' form is read from the picker state object behind the dialog item, not from a
    // drawn text.
    EXPECT_EQ(range->property("pickerState").value<QObject*>()->property("use24h").toBool(), c.use24h);
    EXPECT_EQ(window.text(QStringLiteral("fromHeading")),
              QStringLiteral("From: 2:05 PM Jan 10, 2026"));
    EXPECT_EQ(window.text(QStringLiteral("toHeading")),
              QStringLiteral("To: 9:30 AM Jan 14, 2026"));
  }
}

}  // namespace
