/*
 * Drives the workplace choice after sign-in from stored rows, through a bloc and a controller, to
 * tiles in a real QML window, and checks what reaches the server and the preferences. SetUp stores
 * the rows and builds the bloc; each test then calls open() to attach a controller and window.
 * Rows and server replies that a test needs are put in place before open(). The bloc outlives a
 * closed window, so the numbering it holds carries over from one opening to the next.
 */
#include <QColor>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "app/router/app_router.h"
#include "app/screens/shell_screen_ports.h"
#include "data/db/shared_db.h"
#include "display/auth/auth_screens.h"
#include "domain/auth/auth_fixture.h"
#include "display/auth/select_workplace_bloc.h"
#include "display/auth/select_workplace_controller.h"
#include "display/screen_window.h"

namespace {

const char* kSelectWorkplaceScreen = "qrc:/qt/qml/Velmar/Display/Auth/SelectWorkplaceScreen.qml";
const QString kWorkplaceToken = QStringLiteral("/api/v1.9/getWorkplaceToken");

Json salesPoint(const QString& id, const QString& name) {
  return Json{{"id", id.toStdString()}, {"name", name.toStdString()}, {"mark_deleted", "0"}};
}

// The apid ties a workplace to the id of its sales point, so the two strings have to be equal for
// a tile to appear.
Json workplace(const QString& id, const QString& name, const QString& apid) {
  return Json{{"id", id.toStdString()},
              {"name", name.toStdString()},
              {"apid", apid.toStdString()},
              {"mark_deleted", "0"}};
}

// The demo account signed in without a workplace: a second sales point
// "Terrace" with "Kiosk" (4) and "Patio" (3) beside "Demo Bistro" with
// "Bar" (2) and "Register 1" (1); an empty sales point; a workplace of a
// sales point that is not listed.
class SelectWorkplaceTest : public AuthFixture {
 protected:
  void SetUp() override {
    AuthFixture::SetUp();
    signInDirectly();
    setPref(QStringLiteral("login"), QStringLiteral("demo.office"));
    // Both keys are cleared so that the wpid read after a log in can only have been written by
    // that log in.
    run(SharedDB::instance().remove(QStringLiteral("apid")));
    run(SharedDB::instance().remove(QStringLiteral("wpid")));
    account->putRows(QStringLiteral("s_automated_point"),
                     Json::array({salesPoint("2", "Terrace"), salesPoint("3", "Zero")}));
    // Patio is stored before Kiosk although the tiles show Kiosk first, so the expected order
    // can't come from storage order alone. "Demo Bistro" isn't put here; the base fixture supplies
    // it.
    account->putRows(QStringLiteral("t_workplace"),
                     Json::array({workplace("3", "Patio", "2"), workplace("4", "Kiosk", "2"),
                                  workplace("9", "Lost", "99")}));
    make();
    router = std::make_unique<AppRouter>([] { return VelmarLayout::large; });
    // The ports are built on a reference to the router, so the router has to exist first and is
    // released after the bloc in TearDown.
    SelectWorkplaceBloc::Services services =
        authWorkplaceMachine(ShellScreenPorts::of(ServiceRegistry::instance(), *router));
    // Passes a verified workplace on to the fixture's auth bloc. The log in test sees AuthState
    // success through this link.
    services.verified = [this] { bloc->add(AuthVerified{true}); };
    workplaces = std::make_shared<SelectWorkplaceBloc>(std::move(services));
  }
  // Releases users before what they use: the window holds a raw controller pointer, the controller
  // shares the bloc, and the bloc's services reach the router. The base fixture goes last because
  // the verified callback uses its bloc.
  void TearDown() override {
    window.reset();
    controller.reset();
    workplaces.reset();
    router.reset();
    AuthFixture::TearDown();
  }
  // Can be called again once window and controller are reset. It returns void because the ASSERT_
  // macros need that, and it returns only when loading has completed, so tests may read the tiles
  // at once.
  void open() {
    controller = std::make_unique<SelectWorkplaceController>(workplaces, clock);
    window = std::make_unique<ScreenWindow>(kSelectWorkplaceScreen, controller.get());
    ASSERT_TRUE(window->loaded());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->status() == SelectWorkplaceController::Status::Completed; }, 10'000));
  }
  QStringList titles() const {
    QStringList out;
    for (const WorkplaceTileRow& tile : controller->tiles())
      out << tile.workplace + QLatin1Char('/') + tile.salesPoint;
    return out;
  }
  // Reads the colour through the item's grouped border object. A missing tile gives an invalid
  // QColor, which equals neither expected colour, so the comparison fails.
  QColor border(int tile) const {
    QQuickItem* item = window->item(QStringLiteral("workplaceTile%1").arg(tile));
    return item ? item->property("border").value<QObject*>()->property("color").value<QColor>() : QColor();
  }

  // The terminal's route table, whose ports the workplace choice reads.
  std::unique_ptr<AppRouter> router;
  std::shared_ptr<SelectWorkplaceBloc> workplaces;
  std::unique_ptr<SelectWorkplaceController> controller;
  std::unique_ptr<ScreenWindow> window;
};

TEST_F(SelectWorkplaceTest, WorkplacesAreNumberedAcrossSalesPointsAndLogInSignsInToTheOneTapped) {
  open();
  EXPECT_EQ(titles(),
            (QStringList{"Bar/Demo Bistro", "Register 1/Demo Bistro", "Kiosk/Terrace", "Patio/Terrace"}));
  const std::vector<SalesPointEntry>& points = workplaces->state().salesPoints;
  ASSERT_EQ(points.size(), 3u);
  // Workplace numbers start at 1 and run on: Demo Bistro's two come first, so Terrace holds 3 and
  // 4, while its tiles have the zero-based indices 2 and 3.
  EXPECT_EQ(points[1].radioSelect, (std::vector<int>{3, 4}));
  EXPECT_TRUE(points[2].workplaces.empty());
  // No sales point is chosen yet.
  EXPECT_EQ(workplaces->state().salesRadioSelect, points.back().salesRadio + 1);
  EXPECT_EQ(window->text(QStringLiteral("workplaceTitle2")), QStringLiteral("Kiosk"));
  EXPECT_EQ(window->text(QStringLiteral("workplaceSubtitle2")), QStringLiteral("Terrace"));

  // "Log in" waits for a tile.
  EXPECT_FALSE(controller->canLogIn());
  // The tap itself succeeds even though logging in isn't possible yet; the proof is that no token
  // request was sent after the event loop has run.
  ASSERT_TRUE(window->tap(QStringLiteral("select_workplace_button")));
  QTest::qWait(20);
  EXPECT_TRUE(server.requestsTo(kWorkplaceToken).isEmpty());

  ASSERT_TRUE(window->tap(QStringLiteral("workplaceTile2")));
  QTest::qWait(20);
  EXPECT_TRUE(controller->canLogIn());
  EXPECT_EQ(border(2), QColor(0xFF2B63F3));
  for (int other : {0, 1, 3}) EXPECT_EQ(border(other), QColor(0xFFEFF1F5)) << other;

  ASSERT_TRUE(window->tap(QStringLiteral("select_workplace_button")));
  ASSERT_TRUE(QTest::qWaitFor([&] { return bloc->state().status == AuthState::Status::success; }, 10'000));
  const QList<RecordedRequest> sent = server.requestsTo(kWorkplaceToken);
  ASSERT_EQ(sent.size(), 1);
  // The request carries the stored id: tile index 2 is number 3 on the screen's count, but Kiosk's
  // id is 4.
  EXPECT_EQ(sent.first().json()["id"], "4");
  EXPECT_EQ(pref(QStringLiteral("wpid")), QStringLiteral("4"));
  EXPECT_EQ(pref(QStringLiteral("first_launch")), QStringLiteral("true"));
}

TEST_F(SelectWorkplaceTest, ARefusedWorkplaceShowsTheServersReasonOnceAndKeepsTheChoice) {
  Json refusal = Json::object();
  refusal["token"] = "";
  refusal["error"] = "Workplace is blocked";
  server.reply(kWorkplaceToken, refusal);
  open();
  ASSERT_TRUE(window->tap(QStringLiteral("workplaceTile1")));
  QTest::qWait(20);
  controller->logIn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->error().isEmpty(); }, 10'000));

  EXPECT_EQ(controller->error(), QStringLiteral("Workplace is blocked"));
  EXPECT_TRUE(window->shows(QStringLiteral("workplaceError")));
  EXPECT_TRUE(controller->canLogIn());
  EXPECT_EQ(border(1), QColor(0xFF2B63F3));
  EXPECT_NE(bloc->state().status, AuthState::Status::success);

  // The controller was given the fixture's clock, so the message expires by moving that clock,
  // without waiting in real time.
  clock->advance(SelectWorkplaceController::kErrorMs);
  QTest::qWait(10);
  EXPECT_EQ(controller->error(), QString());
  // A later selection does not bring the old failure back.
  ASSERT_TRUE(window->tap(QStringLiteral("workplaceTile0")));
  QTest::qWait(20);
  EXPECT_EQ(controller->error(), QString());
}

// Point 1 with workplace 11 and point 11 with workplace 1 both read 111 when their numbers are run
// together. Choosing one must not mark the other.
TEST_F(SelectWorkplaceTest, TilesOfDifferentSalesPointsAreTold) {
  // Sales points "P01".."P11": the first with eleven workplaces, the last with one.
  Json points = Json::array();
  Json places = Json::array();
  // Two-digit padding gives ids 101 to 111 and names P01 to P11, clear of the ids 2 and 3 stored
  // in SetUp.
  for (int p = 1; p <= 11; ++p)
    points.push_back(salesPoint(QStringLiteral("1%1").arg(p, 2, 10, QLatin1Char('0')),
                                QStringLiteral("P%1").arg(p, 2, 10, QLatin1Char('0'))));
  for (int w = 1; w <= 11; ++w) {
    places.push_back(workplace(QStringLiteral("2%1").arg(w, 2, 10, QLatin1Char('0')),
                               QStringLiteral("W%1").arg(w, 2, 10, QLatin1Char('0')), QStringLiteral("101")));
  }
  places.push_back(workplace(QStringLiteral("300"), QStringLiteral("W01"), QStringLiteral("111")));
  account->putRows(QStringLiteral("s_automated_point"), points);
  account->putRows(QStringLiteral("t_workplace"), places);
  open();

  // Tiles are looked up by name because other sales points may shift the indices. The -1 start
  // lets the assertions stop the test before a missing tile is used as an index.
  int first11 = -1;
  int eleventh1 = -1;
  for (size_t i = 0; i < controller->tiles().size(); ++i) {
    const WorkplaceTileRow& tile = controller->tiles()[i];
    if (tile.salesPoint == QLatin1String("P01") && tile.workplace == QLatin1String("W11")) first11 = int(i);
    if (tile.salesPoint == QLatin1String("P11") && tile.workplace == QLatin1String("W01")) eleventh1 = int(i);
  }
  ASSERT_GE(first11, 0);
  ASSERT_GE(eleventh1, 0);
  controller->choose(eleventh1);
  int chosen = 0;
  for (const WorkplaceTileRow& tile : controller->tiles()) chosen += tile.chosen ? 1 : 0;
  EXPECT_EQ(chosen, 1);
  EXPECT_TRUE(controller->tiles()[size_t(eleventh1)].chosen);
  EXPECT_FALSE(controller->tiles()[size_t(first11)].chosen);
}

TEST_F(SelectWorkplaceTest, ASecondOpeningNumbersSalesPointsFromWhereTheFieldWasLeft) {
  open();
  // Three sales points numbered 1 to 3 leave the field at 4, one past the last.
  const int after = workplaces->state().salesRadioSelect;
  ASSERT_EQ(after, 4);
  window.reset();
  controller.reset();

  open();
  EXPECT_EQ(workplaces->state().salesPoints.front().salesRadio, after);
  // A chosen sales point is where the next opening counts from.
  controller->choose(2);
  QTest::qWait(10);
  const int chosenPoint = workplaces->state().salesRadioSelect;
  window.reset();
  controller.reset();
  open();
  EXPECT_EQ(workplaces->state().salesPoints.front().salesRadio, chosenPoint);
}

}  // namespace
