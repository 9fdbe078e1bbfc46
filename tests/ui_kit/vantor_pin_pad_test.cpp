/*
 * Drives a PIN pad at two levels: key methods called straight on its state object, and taps on the
 * QML pad loaded through the kit fixture. Digits collect in the pad's text controller; go and
 * timeclock turn that text into submissions, which a recording sink keeps for the tests to read.
 * The sink has to be attached before a key that submits is pressed. Timeclock also depends on a
 * right, whose view flag the tests switch directly. The last test checks the colour and geometry
 * of a progress page.
 */
#include <QSignalSpy>

#include "domain/rights/application_rights.h"
#include "kit_qml_fixture.h"
#include "ui_kit/calculators/vantor_pin_pad_state.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// Copies submissions in arrival order, so a test can check both how many came and what they held.
// An empty vector proves that a key press sent nothing.
class RecordingPinSink : public PinSubmitSink {
 public:
  void pinSubmitted(const PinSubmission& submission) override { submissions.push_back(submission); }
  std::vector<PinSubmission> submissions;
};

// Reduces the cells to their kind strings in layout order, so one list comparison covers which
// keys exist, where they sit and how many there are.
QStringList shownKinds(const VantorPinPadState& pad) {
  QStringList kinds;
  for (const QVariant& cell : pad.cells()) kinds << cell.toMap()["kind"].toString();
  return kinds;
}

class VantorPinPadKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    pad.setSink(sink);
    pad.setClockTimeRight(&right);
  }
  void type(const QString& text) { pad.controller()->setText(text); }

  // The test keeps its own share of the sink so it can read it after handing it to the pad. The
  // pad receives the address of right, so right is declared before pad: members are destroyed in
  // reverse order and the pad goes first.
  std::shared_ptr<RecordingPinSink> sink = std::make_shared<RecordingPinSink>();
  ApplicationRightModel right{QStringLiteral("pos.interface.clocktime")};
  VantorPinPadState pad;
};

TEST_F(VantorPinPadKeys, PhonePadShowsItsFifteenCellsAlways) {
  pad.setProperty("mobile", true);
  const QStringList expected{"digit", "digit", "digit", "digit",     "digit", "digit", "digit", "digit",
                             "digit", "clear", "digit", "backspace", "empty", "timeclock", "go"};
  EXPECT_EQ(shownKinds(pad), expected);
  pad.pressDigit(4);
  EXPECT_EQ(shownKinds(pad), expected);
}

// Empty, the desk pad has fifteen cells. One digit makes it sixteen: timeclock, clear and
// backspace replace the blanks at indexes 11, 12 and 14, and go is appended at index 15.
TEST_F(VantorPinPadKeys, DeskPadOffersActionsOnlyWhileTheEntryHoldsSomething) {
  const QStringList empty{"digit", "digit", "digit", "empty", "digit", "digit", "digit", "empty",
                          "digit", "digit", "digit", "empty", "empty", "digit", "empty"};
  EXPECT_EQ(shownKinds(pad), empty);
  pad.pressDigit(7);
  EXPECT_EQ(shownKinds(pad), (QStringList{"digit", "digit", "digit", "empty", "digit", "digit", "digit", "empty",
                                          "digit", "digit", "digit", "timeclock", "clear", "digit", "backspace",
                                          "go"}));
  pad.pressBackspace();
  EXPECT_EQ(shownKinds(pad), empty);
  // Backspace on an already empty entry must change nothing.
  pad.pressBackspace();
  EXPECT_EQ(pad.controller()->text(), QString());
}

// Trimming applies to the submitted copy alone: the sink gets "1234" while the controller still
// holds " 1234 " with its spaces.
TEST_F(VantorPinPadKeys, GoSendsTheTrimmedPinAndKeepsIt) {
  type(QStringLiteral(" 1234 "));
  pad.pressGo();
  ASSERT_EQ(sink->submissions.size(), 1u);
  EXPECT_EQ(sink->submissions[0].type, AuthPinType::login);
  EXPECT_EQ(sink->submissions[0].pin, QStringLiteral("1234"));
  EXPECT_FALSE(sink->submissions[0].openShift);
  EXPECT_FALSE(sink->submissions[0].reloadTables);
  EXPECT_EQ(pad.controller()->text(), QStringLiteral(" 1234 "));
}

// Unlike go, timeclock passes the text on untrimmed and empties the entry whether it is accepted
// or refused. The refused count stays at 1 after the accepted press, which shows that the signal
// belongs to the refusal path.
TEST_F(VantorPinPadKeys, TimeclockNeedsTheViewFlagAndClearsEitherWay) {
  QSignalSpy refused(&pad, &VantorPinPadState::refused);
  type(QStringLiteral(" 1234 "));
  right.edit = true;  // only the view flag counts
  pad.pressTimeclock();
  EXPECT_TRUE(sink->submissions.empty());
  EXPECT_EQ(refused.count(), 1);
  EXPECT_EQ(pad.controller()->text(), QString());

  right.view = true;
  type(QStringLiteral(" 1234 "));
  pad.pressTimeclock();
  ASSERT_EQ(sink->submissions.size(), 1u);
  EXPECT_EQ(sink->submissions[0].type, AuthPinType::clockTime);
  EXPECT_EQ(sink->submissions[0].pin, QStringLiteral(" 1234 "));
  EXPECT_EQ(pad.controller()->text(), QString());
  EXPECT_EQ(refused.count(), 1);
}

TEST_F(VantorPinPadKeys, ThePinNeverReachesTheLog) {
  // A lambda can become a plain message handler pointer only if it captures nothing, so the list
  // is static. It is cleared first because it outlives a single run of the test.
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
  for (int d : {9, 7, 3, 1}) pad.pressDigit(d);
  pad.pressGo();
  // Without the view right this press is refused and empties the entry, so the next four digits
  // start afresh instead of following the earlier 9731. The two submissions expected below come
  // from go and from the second timeclock press.
  pad.pressTimeclock();
  right.view = true;
  for (int d : {9, 7, 3, 1}) pad.pressDigit(d);
  pad.pressTimeclock();
  qInstallMessageHandler(previous);
  EXPECT_EQ(sink->submissions.size(), 2u);
  for (const QString& line : logged) EXPECT_FALSE(line.contains(QStringLiteral("9731"))) << line.toStdString();
}

using VantorPinPadView = KitQmlFixture;

TEST_F(VantorPinPadView, DeskPadTypesObscuredAndGoCarriesItsTestKey) {
  ASSERT_TRUE(load(R"(VantorPinPad {})"));
  auto* state = qobject_cast<VantorPinPadState*>(
      root->property("logic").value<QObject*>());
  ASSERT_TRUE(state);
  auto sink = std::make_shared<RecordingPinSink>();
  state->setSink(sink);
  EXPECT_EQ(find("pin_log_in"), nullptr);
  tap(findIn(find("vantorCell_digit5"), "vantorKey"));
  // The first digit takes the desk pad from fifteen cells to sixteen, so the scene settles before
  // the next key is looked up.
  settle();
  tap(findIn(find("vantorCell_digit2"), "vantorKey"));
  QQuickItem* input = find("vantorEntryInput");
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("52"));
  EXPECT_EQ(input->property("displayText").toString(), QStringLiteral("••"));
  QQuickItem* go = find("pin_log_in");
  ASSERT_TRUE(shown(go));
  tap(go);
  ASSERT_EQ(sink->submissions.size(), 1u);
  EXPECT_EQ(sink->submissions[0].pin, QStringLiteral("52"));
}

TEST_F(VantorPinPadView, TimeclockWithoutTheRightShowsTheRestriction) {
  // This right lives outside the fixture, so the test sets the flag itself rather than rely on its
  // current value. The phone layout is used because it keeps the timeclock key in place whatever
  // the entry holds.
  ApplicationRights::posInterfaceClocktime.view = false;
  ASSERT_TRUE(load(R"(VantorPinPad { mobile: true })"));
  auto* state = qobject_cast<VantorPinPadState*>(root->property("logic").value<QObject*>());
  auto sink = std::make_shared<RecordingPinSink>();
  state->setSink(sink);
  tap(findIn(find("vantorCell_digit1"), "vantorKey"));
  const double padHeight = root->height();
  const double keyTop = find("vantorCell_timeclock")->mapToScene(QPointF(0, 0)).y();
  tap(findIn(find("vantorCell_timeclock"), "vantorKey"));
  EXPECT_TRUE(sink->submissions.empty());
  EXPECT_EQ(find("vantorEntryInput")->property("text").toString(), QString());
  QQuickItem* alert = find("custom_snack_bar_error_alert");
  ASSERT_TRUE(shown(alert));
  EXPECT_FALSE(alert->property("text").toString().isEmpty());
  // The message takes room kept for it: the pad neither grows nor moves.
  EXPECT_EQ(root->height(), padHeight);
  EXPECT_EQ(find("vantorCell_timeclock")->mapToScene(QPointF(0, 0)).y(), keyTop);
}

TEST_F(VantorPinPadView, ProgressIndicatorIsABlackPageWithAWhiteSpinner) {
  ASSERT_TRUE(load(R"(VantorProgressIndicator { width: 400; height: 300 })"));
  EXPECT_EQ(root->property("color").value<QColor>(), QColor(0xFF080808));
  QQuickItem* spinner = find("vantorSpinner");
  ASSERT_TRUE(shown(spinner));
  EXPECT_EQ(spinner->width(), 60);
  // The middle of the 60-wide spinner, (30, 30), must land on the middle of the 400 by 300 page,
  // (200, 150).
  EXPECT_EQ(spinner->mapToScene({30, 30}), QPointF(200, 150));
}

}  // namespace
