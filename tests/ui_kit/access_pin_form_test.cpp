#include <QSignalSpy>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/calculators/access_pin_form_state.h"

namespace {

class AccessPinRecordingSink : public PinSubmitSink {
 public:
  void pinSubmitted(const PinSubmission& submission) override { submissions.push_back(submission); }
  std::vector<PinSubmission> submissions;
};

// The keys shown, "" for an empty cell, row by row.
QString shownKeys(const AccessPinFormState& form) {
  QStringList rows;
  const QStringList cells = form.cells();
  for (int row = 0; row < 4; ++row) rows << cells.mid(row * 4, 4).join(QLatin1Char(','));
  return rows.join(QLatin1Char('|'));
}

// A tap: pointer down, then up.
void tap(AccessPinFormState& form, const QString& key) {
  form.keyDown(key);
  form.keyUp(key);
}

// Every key stands from the start; only what it does follows the text.
const QString kPad = QStringLiteral("1,2,3,backspace|4,5,6,|7,8,9,|clear,0,,submit");
const QString kPadWithClockTime = QStringLiteral("1,2,3,backspace|4,5,6,|7,8,9,clockTime|clear,0,,submit");
const QString kNoneDisabled;
const QString kEmptyDisabled = QStringLiteral("backspace,clear,submit");
const QString kEmptyDisabledWithClockTime = QStringLiteral("backspace,clear,submit,clockTime");

struct KeyCase {
  const char* name;
  bool showClockTime;
  std::vector<const char*> taps;  // "hold:<key>" for a long press after the pointer went down
  const char* text;
  QString keys;
  QString disabled;
};

class AccessPinFormKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(AccessPinFormKeys, LeaveTheTextAndTheKeysShown) {
  const KeyCase& c = GetParam();
  AccessPinFormState form;
  form.setShowClockTime(c.showClockTime);
  for (const char* step : c.taps) {
    const QString key = QString::fromLatin1(step);
    if (key.startsWith(QLatin1String("hold:"))) {
      const QString held = key.mid(5);
      form.keyDown(held);
      form.longPress(held);
      form.keyUp(held);
    } else {
      tap(form, key);
    }
  }
  EXPECT_EQ(form.text(), QString::fromLatin1(c.text));
  EXPECT_EQ(form.hasInput(), !form.text().isEmpty());
  EXPECT_EQ(shownKeys(form), c.keys);
  EXPECT_EQ(form.disabledKeys().join(QLatin1Char(',')), c.disabled);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, AccessPinFormKeys,
    ::testing::Values(
        KeyCase{"nothingTyped", false, {}, "", kPad, kEmptyDisabled},
        KeyCase{"nothingTypedWithClockTime", true, {}, "", kPadWithClockTime, kEmptyDisabledWithClockTime},
        // Extra keys that would act on nothing do nothing.
        KeyCase{"disabledKeysIgnored", true, {"backspace", "clear", "submit", "clockTime"}, "", kPadWithClockTime,
                kEmptyDisabledWithClockTime},
        KeyCase{"firstDigit", false, {"5"}, "5", kPad, kNoneDisabled},
        KeyCase{"firstDigitWithClockTime", true, {"5"}, "5", kPadWithClockTime, kNoneDisabled},
        KeyCase{"leadingZeros", false, {"0", "0", "7"}, "007", kPad, kNoneDisabled},
        KeyCase{"backspaceOne", false, {"1", "2", "backspace"}, "1", kPad, kNoneDisabled},
        KeyCase{"backspaceToEmpty", true, {"1", "backspace"}, "", kPadWithClockTime, kEmptyDisabledWithClockTime},
        KeyCase{"clear", false, {"1", "2", "3", "clear"}, "", kPad, kEmptyDisabled},
        KeyCase{"longPressBackspace", true, {"1", "2", "3", "hold:backspace"}, "", kPadWithClockTime,
                kEmptyDisabledWithClockTime},
        KeyCase{"typingAfterClear", false, {"9", "clear", "4"}, "4", kPad, kNoneDisabled}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(AccessPinFormKeyFeel, AHeldKeyTypesOnceUntilReleased) {
  AccessPinFormState form;
  form.keyDown(QStringLiteral("4"));
  form.keyDown(QStringLiteral("4"));
  form.keyDown(QStringLiteral("4"));
  EXPECT_EQ(form.text(), QStringLiteral("4"));
  EXPECT_EQ(form.pressedKeys(), QStringList{QStringLiteral("4")});
  form.keyUp(QStringLiteral("4"));
  EXPECT_TRUE(form.pressedKeys().isEmpty());
  form.keyDown(QStringLiteral("4"));
  EXPECT_EQ(form.text(), QStringLiteral("44"));
}

TEST(AccessPinFormKeyFeel, SubmitHandsOverTheTextAsTypedAndEmptiesTheForm) {
  AccessPinFormState form;
  QSignalSpy submitted(&form, &AccessPinFormState::submitted);
  for (const char* key : {"0", "1", "2", "0"}) tap(form, QString::fromLatin1(key));
  tap(form, QStringLiteral("submit"));
  ASSERT_EQ(submitted.count(), 1);
  EXPECT_EQ(submitted.at(0).at(0).toString(), QStringLiteral("0120"));
  EXPECT_EQ(form.text(), QString());
  EXPECT_FALSE(form.hasInput());
  // The submit key went with the input; once it is back it is not held.
  tap(form, QStringLiteral("3"));
  form.keyDown(QStringLiteral("submit"));
  EXPECT_EQ(submitted.count(), 2);
}

TEST(AccessPinFormKeyFeel, ClockTimeSignsInByClockAndEmptiesTheForm) {
  AccessPinFormState form;
  auto sink = std::make_shared<AccessPinRecordingSink>();
  form.setSink(sink);
  form.setShowClockTime(true);
  QSignalSpy submitted(&form, &AccessPinFormState::submitted);
  tap(form, QStringLiteral("0"));
  tap(form, QStringLiteral("8"));
  tap(form, QStringLiteral("clockTime"));
  ASSERT_EQ(sink->submissions.size(), 1u);
  EXPECT_EQ(sink->submissions[0].type, AuthPinType::clockTime);
  EXPECT_EQ(sink->submissions[0].pin, QStringLiteral("08"));
  EXPECT_FALSE(sink->submissions[0].openShift);
  EXPECT_FALSE(sink->submissions[0].reloadTables);
  EXPECT_EQ(submitted.count(), 0);
  EXPECT_EQ(form.text(), QString());
}

TEST(AccessPinFormKeyFeel, CancelStandsBesideTheDigitsAndAlwaysActs) {
  AccessPinFormState form;
  EXPECT_FALSE(form.cells().contains(QStringLiteral("cancel"))) << "only an owner that can close offers it";
  form.setCancellable(true);
  EXPECT_EQ(shownKeys(form), QStringLiteral("1,2,3,backspace|4,5,6,cancel|7,8,9,|clear,0,,submit"));
  QSignalSpy cancelled(&form, &AccessPinFormState::cancelled);
  QSignalSpy submitted(&form, &AccessPinFormState::submitted);
  tap(form, QStringLiteral("cancel"));
  EXPECT_EQ(cancelled.count(), 1) << "nothing typed yet";
  tap(form, QStringLiteral("4"));
  tap(form, QStringLiteral("cancel"));
  EXPECT_EQ(cancelled.count(), 2);
  EXPECT_EQ(submitted.count(), 0);
  EXPECT_EQ(form.text(), QString()) << "a cancelled PIN is not kept";
}

TEST(AccessPinFormKeyFeel, TheFieldMasksUntilTheEyeShowsIt) {
  AccessPinFormState form;
  for (const char* key : {"1", "2", "3"}) tap(form, QString::fromLatin1(key));
  EXPECT_EQ(form.displayText(), QStringLiteral("•••"));
  form.toggleMasked();
  EXPECT_EQ(form.displayText(), QStringLiteral("123"));
  form.toggleMasked();
  EXPECT_EQ(form.displayText(), QStringLiteral("•••"));
}

TEST(AccessPinFormKeyFeel, FailuresShowOnlyWithShowErrors) {
  AccessPinFormState form;
  form.setFailure(QStringLiteral("Access restricted for this employee."));
  EXPECT_EQ(form.message(), QString());
  form.setShowErrors(true);
  EXPECT_EQ(form.message(), QStringLiteral("Access restricted for this employee."));
}

using AccessPinFormView = KitQmlFixture;

TEST_F(AccessPinFormView, TypesMaskedOnPointerDownAndSubmitsThroughItsKey) {
  ASSERT_TRUE(load(R"(AccessPinForm { title: "PIN"; property string got; onSubmitted: pin => got = pin })"));
  EXPECT_EQ(find("accessPinHint")->property("text").toString(), QStringLiteral("PIN"));
  EXPECT_TRUE(shown(find("accessPinHint")));
  // The keys stand before a digit is typed, disabled until one is.
  for (const char* cell : {"accessPinCell_backspace", "accessPinCell_clear", "accessPinCell_submit"}) {
    QQuickItem* key = findIn(find(cell), cell == std::string("accessPinCell_submit") ? "pin_log_in" : "accessPinKey");
    ASSERT_TRUE(shown(key)) << cell;
    EXPECT_FALSE(key->property("active").toBool()) << cell;
  }
  tap(find("pin_log_in"));
  settle();
  EXPECT_EQ(root->property("got").toString(), QString()) << "an empty PIN is not submitted";

  // A pressed key has typed before it is released.
  QQuickItem* zero = findIn(find("accessPinCell_0"), "accessPinKey");
  press(zero);
  settle();
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QStringLiteral("•"));
  release(zero);
  // The key that was held through the first digit is free again.
  tap(findIn(find("accessPinCell_0"), "accessPinKey"));
  tap(findIn(find("accessPinCell_4"), "accessPinKey"));
  settle();
  EXPECT_FALSE(shown(find("accessPinHint")));
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QStringLiteral("•••"));
  EXPECT_TRUE(find("pin_log_in")->property("active").toBool());

  tap(find("pin_icon"));
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QStringLiteral("004"));

  QQuickItem* submit = find("pin_log_in");
  ASSERT_TRUE(shown(submit));
  tap(submit);
  settle();
  EXPECT_EQ(root->property("got").toString(), QStringLiteral("004"));
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QString());
  EXPECT_FALSE(find("pin_log_in")->property("active").toBool());
}

// A venue with a keyboard or a wedge reader types its PIN on the pad.
TEST_F(AccessPinFormView, KeyboardDigitsTypeOnThePadAndReturnSubmits) {
  ASSERT_TRUE(load(R"(AccessPinForm { cancellable: true; property string got; property int cancels
                                      onSubmitted: pin => got = pin; onCancelled: cancels++ })"));
  root->forceActiveFocus();
  settle();
  for (char key : std::string("40x7")) QTest::keyClick(window.get(), key);
  QTest::keyClick(window.get(), Qt::Key_Backspace);
  QTest::keyClick(window.get(), Qt::Key_1);
  tap(find("pin_icon"));
  settle();
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QStringLiteral("401")) << "a letter is no digit";
  QTest::keyClick(window.get(), Qt::Key_Return);
  settle();
  EXPECT_EQ(root->property("got").toString(), QStringLiteral("401"));
  QTest::keyClick(window.get(), Qt::Key_Escape);
  settle();
  EXPECT_EQ(root->property("cancels").toInt(), 1);
}

TEST_F(AccessPinFormView, ShowsTheOwnersFailureOnlyWithShowErrors) {
  ASSERT_TRUE(load(R"(AccessPinForm { failure: "Access restricted for this employee." })"));
  EXPECT_FALSE(shown(find("custom_snack_bar_error_alert")));
  root->setProperty("showErrors", true);
  settle();
  QQuickItem* alert = find("custom_snack_bar_error_alert");
  ASSERT_TRUE(shown(alert));
  EXPECT_EQ(alert->property("text").toString(), QStringLiteral("Access restricted for this employee."));
}

TEST_F(AccessPinFormView, ALongPressOnBackspaceEmptiesTheField) {
  ASSERT_TRUE(load(R"(AccessPinForm { showClockTime: true })"));
  for (const char* cell : {"accessPinCell_1", "accessPinCell_2"}) tap(findIn(find(cell), "accessPinKey"));
  settle();
  EXPECT_TRUE(shown(findIn(find("accessPinCell_clockTime"), "accessPinKey")));
  QQuickItem* backspace = findIn(find("accessPinCell_backspace"), "accessPinKey");
  press(backspace);
  QTest::qWait(200);
  release(backspace);
  settle();
  EXPECT_EQ(find("accessPinText")->property("text").toString(), QString());
  EXPECT_FALSE(findIn(find("accessPinCell_backspace"), "accessPinKey")->property("active").toBool());
  EXPECT_FALSE(findIn(find("accessPinCell_clockTime"), "accessPinKey")->property("active").toBool());
}

}  // namespace
