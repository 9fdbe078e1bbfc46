/*
 * Tests how an order is split into checks, first on the bare model, then on the page controller
 * and then on the page drawn in a window, followed by the sheet that picks or edits the order's
 * client. The split tests share one sample order and turn checks and outgoing events into short
 * strings, so a failed comparison shows the whole state. Outside parties are callbacks in a
 * services or ports struct, replaced here by lambdas that append to a string list. The client
 * sheet tests run a clients machine over the fixture's database instead, so they spin the event
 * loop until its state arrives and move a fake clock by hand to release a delayed search.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/order/order_satellite_machines.h"
#include "display/order/vantor/clients/vantor_order_clients.h"
#include "display/order/vantor/split/vantor_split_checks_controller.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "display/screen_window.h"
#include "display/window_dialog_host.h"
#include "domain/order/order_bloc_fixture.h"
#include "domain/order/order_states.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace {

// A parent of "0" makes a main line. The id of another line makes a modifier, which the checks do
// not list on its own: "cm" under "c" appears in no expected result.
TOrder vscLine(const char* id, const char* name, double quantity, const char* parent = "0") {
  TOrder line;
  line.id = QLatin1String(id);
  line.name = QLatin1String(name);
  line.quantity = quantity;
  line.parentid = QLatin1String(parent);
  return line;
}

// Order 12: A, B and a line of quantity 0 (Z) on the first seat; C and a
// modifier of C on the second.
OrderLoaded vscOrder() {
  OrderLoaded order;
  order.dOrder.id = QStringLiteral("d1");
  order.dOrder.idout = QStringLiteral("12");
  // Three guests, though only two seats hold lines, so the splits into 3 expected below show that
  // the guest count is used and not the number of occupied seats.
  order.dOrder.guestcount = 3;
  order.tabOrders[0] = {vscLine("a", "A", 1), vscLine("b", "B", 2), vscLine("z", "Z", 0)};
  order.tabOrders[1] = {vscLine("c", "C", 1), vscLine("cm", "Cheese", 1, "c")};
  return order;
}

// The checks as "0:a,b|1:c", check after check.
QString vscText(const VantorSplitChecks& checks) {
  QStringList parts;
  // An emptied check still prints its number, as in "1:", so a test can tell an empty check from
  // one that is gone.
  for (const auto& [number, lines] : checks.checks()) {
    QStringList ids;
    for (const TOrder& line : lines) ids << line.id;
    parts << QString::number(number) + ':' + ids.join(',');
  }
  return parts.join('|');
}

// The split handed to the checkout as "even N", "seats N" or, for checks
// of lines, "lines N id:check,...".
std::function<void(NewOrderCheckoutEvent)> vscRecordSplit(QStringList& sent) {
  // The returned function keeps a reference to the list, which must therefore outlive the
  // controller that is given it. Events of other kinds are passed over without a trace.
  return [&sent](NewOrderCheckoutEvent event) {
    if (const auto* even = std::get_if<SplitCheckEvent>(&event)) sent << "even " + QString::number(even->count);
    const auto* seats = std::get_if<SplitCheckBySeatEvent>(&event);
    if (!seats) return;
    QStringList lines;
    for (const auto& [id, check] : seats->checkOfLine) lines << id + ':' + QString::number(check);
    sent << (lines.isEmpty() ? "seats " : "lines ") + QString::number(seats->count) +
                (lines.isEmpty() ? QString() : ' ' + lines.join(','));
  };
}

class VscRecordingHost : public KitDialogHost {
 public:
  // Reports the dialog as raised but shows nothing. Shared ownership keeps it alive here, so a
  // test can answer it later through confirm or cancel.
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

// Steps on the checks: "tick N id", "untick N id", "drop S T", "new S".
struct VscSplitCase {
  const char* name;
  // The first number of a step is the check acted on. A drop has a second one, the check that
  // receives the lines.
  std::vector<const char*> steps;
  const char* checks;
  const char* ticked;  // the ids ticked after the steps
};

// Every case gets a fresh model and view. In the case with A and C, two ticks on check 0 and a
// drop on New Check turn "0:a,b,z,c" into "0:b,z|1:a,c", and the drop leaves no ticks behind.
TEST(VantorSplitChecksTest, TicksStayOnOneCheckAndDropsMoveOnlyTheTickedLines) {
  const std::vector<VscSplitCase> cases{
      {"the order opens as one check of every seat's main lines", {}, "0:a,b,z,c", ""},
      {"a drag with nothing ticked changes nothing", {"new 0", "drop 0 0"}, "0:a,b,z,c", ""},
      {"A and C onto New Check make check 1 and leave B",
       {"tick 0 a", "tick 0 c", "new 0"},
       "0:b,z|1:a,c",
       ""},
      {"a drop on its own check moves the lines to its end", {"tick 0 a", "drop 0 0"}, "0:b,z,c,a", ""},
      {"unticking leaves the line behind",
       {"tick 0 a", "tick 0 b", "untick 0 a", "new 0"},
       "0:a,z,c|1:b",
       ""},
      {"a check emptied by a drag stays", {"tick 0 a", "new 0", "tick 1 a", "drop 1 0"}, "0:b,z,c,a|1:", ""},
      {"ticking on another check unticks the first",
       {"tick 0 a", "new 0", "tick 0 b", "tick 1 a"},
       "0:b,z,c|1:a",
       "a"},
      {"a drag of a check holding no ticks carries nothing",
       {"tick 0 c", "new 0", "tick 0 b", "drop 1 0"},
       "0:a,b,z|1:c",
       "b"},
  };
  for (const VscSplitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The ticks are kept in this view and not in the checks, which is why they are read back from
    // it after the steps.
    auto view = std::make_shared<VantorOrderCubit>();
    VantorSplitChecks checks(vscOrder(), view);
    for (const char* step : c.steps) {
      const QStringList words = QString::fromLatin1(step).split(' ');
      const int number = words[1].toInt();
      // Returns a copy, so no reference into a check is held while a step changes it. An unknown
      // id is recorded with ADD_FAILURE because the ASSERT macros return void and cannot be used
      // in a lambda that returns a line; the case then goes on with an empty line.
      const auto lineOf = [&](const QString& id) {
        for (const TOrder& line : checks.checks().at(number)) {
          if (line.id == id) return line;
        }
        ADD_FAILURE() << "no line " << id.toStdString();
        return TOrder{};
      };
      if (words[0] == "tick") checks.tick(number, lineOf(words[2]), true);
      if (words[0] == "untick") checks.tick(number, lineOf(words[2]), false);
      // The source check decides what is carried. In the last case the tick is on check 0, so
      // "drop 1 0" finds nothing on check 1 to move and the tick on b survives.
      if (words[0] == "drop") checks.drop(number, words[2].toInt());
      if (words[0] == "new") checks.dropOnNew(number);
    }
    EXPECT_EQ(vscText(checks), QLatin1String(c.checks));
    QStringList ticked;
    for (const TOrder& line : view->selectedSplitOrderItems()) ticked << line.id;
    EXPECT_EQ(ticked.join(','), QLatin1String(c.ticked));
  }
}

// A new check carries the order's number and its place, never the next
// order's number; an order without a number counts its checks from one.
TEST(VantorSplitChecksTest, TheCardHeaderCarriesTheOrderNumberAndTheCheckPlace) {
  // The expected headers are English, so the texts are loaded before the controller builds its
  // cards.
  AppLocalizations::instance().load(QStringLiteral("en"));
  // The first check keeps the bare order number and the second adds its place, "12-2". "12a" is
  // not a plain number and is treated like an empty one: the checks count 1, 2.
  const std::vector<std::pair<const char*, const char*>> cases{
      {"12", "#12, Tab: Any Client|#12-2, Tab: Any Client"},
      {"", "#1, Tab: Any Client|#2, Tab: Any Client"},
      {"12a", "#1, Tab: Any Client|#2, Tab: Any Client"},
  };
  for (const auto& [idout, headers] : cases) {
    SCOPED_TRACE(idout);
    OrderLoaded order = vscOrder();
    order.dOrder.idout = QLatin1String(idout);
    // The services are left empty, which is enough here because the test only ticks and drags and
    // presses no button that calls out.
    VantorSplitChecksController page({}, order);
    page.tick(0, 0, true);
    // The controller's dropOnNew takes no check number, unlike the model's, so beginDrag has to
    // name the source check first.
    page.beginDrag(0);
    page.dropOnNew();
    QStringList shown;
    for (int i = 0; i < page.cards()->rowCount(); ++i)
      shown << page.cards()->index(i, 0).data(page.cards()->roleNames().key("header")).toString();
    EXPECT_EQ(shown.join('|'), QLatin1String(headers));
  }
}

TEST(VantorSplitChecksTest, ALineOfQuantityZeroHasNoRowAndARowTicksItsOwnLine) {
  OrderLoaded weighed = vscOrder();
  // A weighed quantity keeps its decimals, while the whole quantity of B further down is shown as
  // "2" without any.
  weighed.tabOrders[0][0].quantity = 0.25;
  VantorSplitChecksController part({}, weighed);
  EXPECT_EQ(part.linesOf(0)->index(0, 0).data(part.linesOf(0)->roleNames().key("quantity")).toString(), "0.25");

  VantorSplitChecksController page({}, vscOrder());
  QAbstractItemModel* lines = page.linesOf(0);
  ASSERT_NE(lines, nullptr);
  // Roles are looked up by the name that QML uses, so the test does not depend on their numeric
  // values.
  const int name = lines->roleNames().key("name");
  QStringList names;
  for (int i = 0; i < lines->rowCount(); ++i) names << lines->index(i, 0).data(name).toString();
  EXPECT_EQ(names, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(lines->index(1, 0).data(lines->roleNames().key("quantity")).toString(), "2");
  // Row 2 is C, the fourth line of the check: Z before it has no row.
  page.tick(0, 2, true);
  // The model fetched before the tick is read again here, so the controller has to update that
  // same model and not merely hand out a new one.
  EXPECT_TRUE(lines->index(2, 0).data(lines->roleNames().key("ticked")).toBool());
  EXPECT_EQ(page.tickedCount(), 1);
  EXPECT_EQ(page.beginDrag(0), true);
  EXPECT_EQ(page.draggedCount(), 1);
  page.dropOnNew();
  EXPECT_EQ(vscText(page.checks()), "0:a,b,z|1:c");
  EXPECT_EQ(page.draggedCount(), 0);
  EXPECT_EQ(page.tickedCount(), 0) << "the drop clears the ticks, and with them the drag";
  // C is the only line on check 1 and therefore its row 0. A tick there moves the selection to
  // check 1.
  page.tick(1, 0, true);
  EXPECT_EQ(page.selectingCheck(), 1);
  EXPECT_EQ(page.tickedCount(), 1);
}

// The page's way out: the split buttons hand the checkout engine its
// split of a stored order; closing a distribution asks first.
TEST(VantorSplitChecksTest, SplitButtonsHandTheCheckoutItsSplitAndClosingAskedBeforeDroppingTheChecks) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* name;
    bool changed;
    // A pointer to member lets one loop press different buttons on a fresh page.
    void (VantorSplitChecksController::*button)();
    const char* sent;
  };
  const std::vector<Case> cases{
      {"split evenly into the guests", false, &VantorSplitChecksController::splitEvenly, "even 3"},
      {"split by seat", false, &VantorSplitChecksController::splitBySeat, "seats 3"},
      {"unsaved changes come first", true, &VantorSplitChecksController::splitEvenly,
       "notice Please, save the order before processing"},
      {"Done on one card is the order unsplit", false, &VantorSplitChecksController::done, "even 1"},
      {"Done on an unsaved order", true, &VantorSplitChecksController::done,
       "notice Please, save the order before processing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList sent;
    VantorSplitChecksServices s;
    s.toCheckout = vscRecordSplit(sent);
    s.notice = [&sent](const QString&, const QString& text) { sent << "notice " + text; };
    s.leave = [&sent] { sent << "leave"; };
    OrderLoaded order = vscOrder();
    order.isChanged = c.changed;
    VantorSplitChecksController page(std::move(s), order);
    (page.*c.button)();
    (page.*c.button)();
    // The button is pressed twice above. A split goes out once, so the second press adds nothing,
    // while the notice about an unsaved order comes at both presses. The list would also show
    // "leave", so handing over a split must not call that callback.
    EXPECT_EQ(sent.join('/'), c.changed ? QString("%1/%1").arg(c.sent) : QString(c.sent));
  }

  // Done on cards: each card a check, in card order; an empty card is no
  // check; a line of no quantity goes with the first; an order with a
  // payment keeps its lines where they are.
  for (const bool paid : {false, true}) {
    SCOPED_TRACE(paid ? "paid" : "unpaid");
    QStringList sent;
    VantorSplitChecksServices s;
    s.toCheckout = vscRecordSplit(sent);
    s.notice = [&sent](const QString&, const QString& text) { sent << "notice " + text; };
    OrderLoaded order = vscOrder();
    if (paid) {
      TOrderPriceType payment;
      payment.sum = 5;
      order.tOrderPriceTypes.push_back(payment);
    }
    VantorSplitChecksController page(std::move(s), order);
    page.tick(0, 0, true);
    page.moveTicked(-1);  // A to check 1
    // Rows are counted again after A has left: check 0 now shows B and C, as Z has no row, so row
    // 1 is C. A target of -1 means a new check; other values are check numbers.
    page.tick(0, 1, true);
    page.moveTicked(-1);  // C to check 2
    page.tick(2, 0, true);
    page.moveTicked(1);   // C onto check 1; check 2 is left empty
    ASSERT_EQ(vscText(page.checks()), "0:b,z|1:a,c|2:");
    page.done();
    EXPECT_EQ(sent.join('/'), paid ? QStringLiteral("notice This order has payments: split it evenly or by seat")
                                   : QStringLiteral("lines 2 a:2,b:1,c:2,z:1"));
  }

  VscRecordingHost host;
  QStringList left;
  VantorSplitChecksServices s;
  s.dialogHost = [&host]() -> KitDialogHost* { return &host; };
  s.leave = [&left] { left << "leave"; };
  auto view = std::make_shared<VantorOrderCubit>();
  s.view = view;
  {
    // The services are copied here, not moved, because the second controller below uses the same
    // host, view and leave callback.
    VantorSplitChecksController untouched(s, vscOrder());
    untouched.tick(0, 0, true);
    untouched.close();
    EXPECT_EQ(left, QStringList{"leave"}) << "nothing moved: it closes at once";
    EXPECT_TRUE(host.raised.empty());
    // The view is shared and outlives the page, so closing has to clear the tick; otherwise it
    // would still be there for the next controller.
    EXPECT_TRUE(view->selectedSplitOrderItems().empty());
  }
  left.clear();
  VantorSplitChecksController split(s, vscOrder());
  split.tick(0, 0, true);
  split.beginDrag(0);
  split.dropOnNew();
  split.close();
  ASSERT_EQ(host.raised.size(), 1u);
  // The cast gives null for a dialog of another kind, which the assertion catches before it is
  // used.
  auto* ask = qobject_cast<KitConfirmDialog*>(host.raised[0].get());
  ASSERT_NE(ask, nullptr);
  EXPECT_TRUE(left.isEmpty());
  ask->cancel();
  EXPECT_TRUE(left.isEmpty()) << "kept on Cancel";
  // Cancel must leave the page able to ask again: the second close raises a second dialog, and
  // only confirming that one leaves.
  split.close();
  ASSERT_EQ(host.raised.size(), 2u);
  qobject_cast<KitConfirmDialog*>(host.raised[1].get())->confirm();
  EXPECT_EQ(left, QStringList{"leave"});
}

// The page drawn at phone and tablet widths: the cards, Done, a tick by
// touch and a drag of it onto New Check, and a ticked line tapped onto it.
TEST(VantorSplitChecksTest, ThePageTicksAndDragsByTouchAtPhoneAndTabletWidths) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const QSize size : {QSize(599, 900), QSize(1280, 800)}) {
    SCOPED_TRACE(size.width());
    // Declared before the window so that it is destroyed after it, since the window's QML holds a
    // pointer to this controller.
    VantorSplitChecksController page({}, vscOrder());
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Order/vantor/split/VantorSplitChecksScreen.qml",
                        QStringLiteral("controller"), &page, size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.shows("vantorSplitCard0"));
    EXPECT_TRUE(window.shows("vantorSplitNewCheck"));
    EXPECT_TRUE(window.shows("vantorSplitLookUp"));
    EXPECT_TRUE(window.item("vantorSplitDone")->property("enabled").toBool());

    QQuickItem* first = window.item("vantorSplitLine0_0");
    ASSERT_NE(first, nullptr);
    window.tap(first->childItems().front());
    QCoreApplication::processEvents();
    // The tap must tick without moving anything: the check still has its four lines, Z included,
    // and only one of them would be carried by a drag.
    EXPECT_EQ(page.checks().checks().at(0).size(), 4u);
    ASSERT_EQ(page.checks().dragged(0).size(), 1u);

    QQuickItem* target = window.item("vantorSplitNewCheck");
    // Mouse events are sent in window coordinates, so the centres of both items are mapped out of
    // their local ones.
    const QPoint from = first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint();
    const QPoint to = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    QTest::mousePress(&window.view(), Qt::LeftButton, Qt::NoModifier, from);
    // The pointer travels in twelve moves because a drag starts only after the pointer has passed
    // a threshold distance; a press and release alone would count as a tap. The twelfth move ends
    // exactly on the target.
    for (int step = 1; step <= 12; ++step) QTest::mouseMove(&window.view(), from + (to - from) * step / 12);
    QTest::mouseRelease(&window.view(), Qt::LeftButton, Qt::NoModifier, to);
    QCoreApplication::processEvents();
    EXPECT_EQ(vscText(page.checks()), "0:b,z,c|1:a");
    EXPECT_TRUE(window.shows("vantorSplitCard1"));

    // A has left, so row 0 of check 0 is now B. This tick is moved by a tap on New Check instead
    // of a drag.
    page.tick(0, 0, true);
    ASSERT_EQ(page.checks().dragged(0).size(), 1u);
    // With the second card laid out, a phone's strip runs past the window:
    // the waiter swipes it along to reach New Check.
    QQuickItem* newCheck = window.item("vantorSplitNewCheck");
    // Forces any pending layout of the parent, so that the position measured next already allows
    // for the new card.
    newCheck->parentItem()->ensurePolished();
    QQuickItem* strip = window.item("vantorSplitStrip");
    auto* stripContent = strip->property("contentItem").value<QQuickItem*>();
    // Measured against the strip's content and not the window, so the result does not depend on
    // how far the strip is scrolled.
    const qreal right = newCheck->mapToItem(stripContent, QPointF(newCheck->width(), 0)).x();
    ASSERT_GT(right, 2 * window.item("vantorSplitCard1")->width()) << "New Check stands after both cards";
    // Brings the right edge of New Check to the right edge of the strip. If the strip were 600
    // wide and that edge at 900, it would scroll by 300. Where everything fits the difference is
    // negative, and the limit of 0 keeps the strip at its start.
    strip->setProperty("contentX", std::max<qreal>(0, right - strip->width()));
    QCoreApplication::processEvents();
    window.tap(newCheck);
    QCoreApplication::processEvents();
    EXPECT_EQ(vscText(page.checks()), "0:z,c|1:a|2:b");
  }
}

// The position in the list is part of the rule: the client has to be set before the order is
// stored, and the order is loaded again only after that.
TEST(VantorClientsRulesTest, SaveSendsTheClientThenStoresWithoutSendingThenLoadsTheOrderAgain) {
  OrderLoaded order;
  order.dOrder.id = QStringLiteral("d1");
  order.dOrder.objectid = QStringLiteral("101");
  order.dOrder.order_type = DOrderType::togo;
  const std::vector<OrderEvent> events = VantorClientsRules::saveEvents(order, QStringLiteral("c7"));
  ASSERT_EQ(events.size(), 3u);
  const auto* client = std::get_if<OrderEventClientChanged>(&events[0]);
  const auto* submit = std::get_if<OrderEventSubmitted>(&events[1]);
  const auto* load = std::get_if<OrderEventLoaded>(&events[2]);
  // Each pointer is null if the event at its position is of another kind, so all three are checked
  // before any is read.
  ASSERT_TRUE(client && submit && load);
  EXPECT_EQ(client->clientId, "c7");
  EXPECT_EQ(submit->tableId, "101");
  EXPECT_EQ(submit->orderType, DOrderType::togo);
  // The flag and the empty navigateTo go together: this save neither sends the order nor leads to
  // another page.
  EXPECT_TRUE(submit->savingOrderWithoutSending);
  EXPECT_FALSE(submit->navigateTo.has_value());
  EXPECT_EQ(load->orderId, "d1");
  // The order's objectid goes out twice, as the table of the submit and as the object of the load.
  EXPECT_EQ(load->objectId, "101");
}

// The clients sheet and the client editor on the real clients machine over
// the local database and the simulated back office. The venue's clients
// include Jane Doe (+15550111, id 2) and Sam Rivera (+15550122), who share
// the prefix "+155501", and Lee Chen (+1 777 010 0000).
class VantorClientsSheetTest : public OrderBlocTest {
 protected:
  void prepareReferenceData() override {
    // The new clients start as a copy of an existing row, so columns not named here keep values
    // the table accepts.
    Json sam = account->rows("s_clients", "id = '2'")[0];
    sam["id"] = "31000";
    sam["name"] = "Sam Rivera";
    sam["phone"] = "+15550122";
    sam["email"] = "sam@example.test";
    Json lee = sam;
    lee["id"] = "31001";
    lee["name"] = "Lee Chen";
    // Written with spaces and a country code on purpose: the add test types 7770100000 and expects
    // it to be recognised as this number.
    lee["phone"] = "+1 777 010 0000";
    lee["email"] = "lee@example.test";
    account->putRows("s_clients", Json::array({sam, lee}));
  }

  void SetUp() override {
    OrderBlocTest::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
    // The machine asks for the current order through this function and gets null, so the sheet is
    // tested with no order machine behind it.
    clients = std::make_shared<OrderClientsBloc>(orderClientsMachine([]() -> OrderBloc* { return nullptr; }));
    // Serves only as the controller of the page that the sheet is laid over.
    base = std::make_unique<VantorSplitChecksController>(VantorSplitChecksServices{}, vscOrder());
  }

  // The order matters. Dialogs are dismissed and their deferred deletions carried out while the
  // host and window still exist; then the host goes before the window it was built on, and the
  // window before the controller its QML uses. The host is null if a test never called open.
  void TearDown() override {
    if (host) {
      for (const auto& dialog : host->raised) dialog->dismiss();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    host.reset();
    window.reset();
    base.reset();
    clients.reset();
    OrderBlocTest::TearDown();
  }

  // Shows the split page, opens the sheet over it for the given client and waits until the machine
  // has loaded. The result is null if the newest dialog is not the sheet, so callers check it
  // first.
  VantorOrderClients* open(const QString& clientId, QSize size) {
    window = std::make_unique<ScreenWindow>(
        "qrc:/qt/qml/Velmar/Display/Order/vantor/split/VantorSplitChecksScreen.qml",
        QStringLiteral("controller"), base.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    VantorClientsPorts p;
    p.views.clients = clients;
    p.views.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    p.views.toOrder = [this](QString id) { toOrder << id; };
    // Text and duration are joined, as in "text/4000", so one comparison covers both.
    p.views.snack = [this](const QString& text, int ms) { snacks << text + '/' + QString::number(ms); };
    // The editor gets a fixed day instead of today's, which keeps its results the same whenever
    // the test runs.
    p.views.editor = [this] { return orderClientEditor(required, [] { return QDate(2026, 12, 17); }); };
    p.clock = clock;
    openVantorOrderClients(std::move(p), clientId);
    auto* sheet = last<VantorOrderClients>();
    spinUntil([&] { return sheet && clients->state().status == OrderClientsBlocStatus::completed; });
    return sheet;
  }

  // Looks only at the newest dialog and gives null if there is none or it is of another kind. It
  // needs open to have created the host.
  template <typename Dialog>
  Dialog* last() const {
    return host->raised.empty() ? nullptr : qobject_cast<Dialog*>(host->raised.back().get());
  }

  QStringList rowNames(VantorOrderClients* sheet) const {
    QStringList names;
    const int role = sheet->rows()->roleNames().key("name");
    for (int i = 0; i < sheet->rows()->rowCount(); ++i)
      names << sheet->rows()->index(i, 0).data(role).toString();
    return names;
  }
  // Gives -1 when the name is not listed, so callers test for 0 or more before using it as a row.
  int rowOf(VantorOrderClients* sheet, const char* name) const {
    return static_cast<int>(rowNames(sheet).indexOf(QLatin1String(name)));
  }

  QString required = QStringLiteral("0,1,2");
  // Shared with the sheet, so its search delay passes only when a test advances this clock.
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::shared_ptr<OrderClientsBloc> clients;
  std::unique_ptr<VantorSplitChecksController> base;
  std::unique_ptr<ScreenWindow> window;
  std::unique_ptr<WindowDialogHost> host;
  QStringList toOrder;
  QStringList snacks;
};

TEST_F(VantorClientsSheetTest, TheOrdersClientComesFirstAndTheSearchRunsOnceWithTheLastText) {
  // The two widths are one pixel apart, so the same steps run on both sides of a layout change at
  // 600.
  for (const QSize size : {QSize(599, 900), QSize(600, 900)}) {
    SCOPED_TRACE(size.width());
    int loads = 0;
    QStringList searched;
    // Subscribed before the sheet opens, or its load would be missed. The callback refers to a
    // counter local to this pass, so it is cancelled before the pass ends.
    Subscription watch = clients->onState([&](const OrderClientsState& state) {
      if (state.status == OrderClientsBlocStatus::loading) ++loads;
    });
    VantorOrderClients* sheet = open(QStringLiteral("2"), size);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(window->raisedItem("vantorClientsSheet"));
    ASSERT_FALSE(rowNames(sheet).isEmpty());
    EXPECT_EQ(rowNames(sheet).front(), "Jane Doe");
    EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("2"));

    // The clock stands still during the three calls, so they all fall within one delay of 500 ms.
    // Nothing is searched at 499, and at 500 only the last text is.
    for (const char* text : {"+1", "+15", "+155501"}) sheet->search(QLatin1String(text));
    QCoreApplication::processEvents();
    EXPECT_TRUE(clients->state().searchValue.isEmpty()) << "nothing before 500 ms";
    clock->advance(499);
    QCoreApplication::processEvents();
    EXPECT_TRUE(clients->state().searchValue.isEmpty());
    clock->advance(1);
    spinUntil([&] { return clients->state().searchValue == "+155501"; });
    QStringList found = rowNames(sheet);
    // Sorted because the check is about which clients are found, not their order.
    found.sort();
    EXPECT_EQ(found, (QStringList{"Jane Doe", "Sam Rivera"}));
    EXPECT_EQ(clock->alarms(), 0) << "the replaced searches were never run";

    sheet->search(QStringLiteral("000999"));
    clock->advance(500);
    spinUntil([&] { return sheet->noClients(); });
    EXPECT_TRUE(window->raisedItem("vantorClientsNone"));
    // An empty text goes through the same delay and brings the whole list back.
    sheet->search(QString());
    clock->advance(500);
    spinUntil([&] { return !sheet->noClients(); });
    EXPECT_EQ(loads, 1) << "one load, when the sheet opens";

    // A tap selects the row; Save hands the pick on and closes the sheet.
    QSignalSpy top(sheet, &VantorOrderClients::toTop);
    // Row numbers change with the search, so the row is looked up again on the restored list.
    const int lee = rowOf(sheet, "Lee Chen");
    ASSERT_GE(lee, 0);
    sheet->pick(lee);
    spinUntil([&] { return clients->state().selectedClientId == std::optional<QString>("31001"); });
    EXPECT_EQ(top.count(), 1);
    window->tap(window->raisedItem("vantorClientsSave"));
    EXPECT_EQ(toOrder, QStringList{"31001"});
    EXPECT_FALSE(sheet->isOpen());
    toOrder.clear();
    watch.cancel();
    for (const auto& dialog : host->raised) dialog->dismiss();
    // Both passes share one clients machine. Without this return to its initial state, the wait in
    // the next open could be met at once by the completed state left over from this pass.
    clients->add(OrderClientsDispose{});
    spinUntil([&] { return clients->state().status == OrderClientsBlocStatus::initial; });
  }
}

TEST_F(VantorClientsSheetTest, SaveWithoutAPickSaysSoAndTheAddFormStartsEmptyAndClosesOnASuccessfulAdd) {
  VantorOrderClients* sheet = open(QString(), QSize(1280, 800));
  ASSERT_NE(sheet, nullptr);
  ASSERT_FALSE(clients->state().selectedClientId.has_value());
  // With no client picked, Save only shows a message: the sheet stays open and nothing is handed
  // to the order.
  sheet->save();
  EXPECT_EQ(snacks, QStringList{"You have not picked any client to change/4000"});
  EXPECT_TRUE(sheet->isOpen());
  EXPECT_TRUE(toOrder.isEmpty());

  // The edit icon opens the client editor over Jane; the add icon over a
  // new client, empty.
  const int jane = rowOf(sheet, "Jane Doe");
  ASSERT_GE(jane, 0);
  sheet->edit(jane);
  auto* edit = last<FormEditorDialog>();
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(window->raisedItem("formField_phone"));
  EXPECT_EQ(edit->editor()->form()->field(QStringLiteral("phone"))->text(), "+15550111");
  // Opening the editor on a row also selects that client, just as a tap on the row would.
  EXPECT_EQ(clients->state().selectedClientId, std::optional<QString>("2"));
  edit->close();
  sheet->addClient();
  auto* add = last<FormEditorDialog>();
  ASSERT_NE(add, nullptr);
  // Because last returns whatever was raised most recently, this makes sure a new dialog was
  // opened and the closed editor is not taken for the add form.
  ASSERT_NE(add, edit);
  FormModel* form = add->editor()->form();
  EXPECT_TRUE(form->creating());
  EXPECT_TRUE(form->field(QStringLiteral("phone"))->text().isEmpty());

  // A phone another client has is refused on its field and keeps the editor.
  form->field(QStringLiteral("name"))->setText(QStringLiteral("Ann Lee"));
  form->field(QStringLiteral("phone"))->setText(QStringLiteral("7770100000"));
  form->field(QStringLiteral("email"))->setText(QStringLiteral("ann@example.test"));
  add->editor()->save();
  // The refusal arrives after save has returned, as an error on the phone field, so the test waits
  // for its text.
  spinUntil([&] { return !form->field(QStringLiteral("phone"))->property("error").toString().isEmpty(); });
  EXPECT_EQ(form->field(QStringLiteral("phone"))->property("error").toString(),
            "Client with the same phone number already exists.");
  EXPECT_TRUE(add->isOpen());
  form->field(QStringLiteral("phone"))->setText(QStringLiteral("5559876000"));
  add->editor()->save();
  spinUntil([&] { return !add->isOpen(); });
  EXPECT_FALSE(add->isOpen());
  EXPECT_TRUE(sheet->isOpen()) << "the sheet stays for Save or Cancel";
  // The new client may reach the list after the editor has closed, so its row is waited for
  // separately.
  spinUntil([&] { return rowOf(sheet, "Ann Lee") >= 0; });
  EXPECT_GE(rowOf(sheet, "Ann Lee"), 0);
}

}  // namespace
