/*
 * Drives a PIN and amount pad at two levels. The plain tests press keys on a VelmarPinPadState and
 * read the text back from its controller, after the formatters have shaped it; the ones on
 * KitQmlFixture load the QML pad into a window and reach it by object name with taps, holds and
 * keyboard events. At both levels the VelmarTextController holds the typed text, so a key's effect
 * is read there. ShakeMotion is tried the same way, first as a bare rule and then inside its
 * widget.
 */
#include <QSignalSpy>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/calculators/shake_motion.h"
#include "ui_kit/calculators/velmar_pin_pad_state.h"
#include "ui_kit/inputs/velmar_text_controller.h"

namespace {

// The points fit 10 * sin(6 * pi * progress): 1/12 gives sin(pi / 2), so 10, and 0.25 gives
// sin(1.5 * pi), so -10. Both ends are 0, so a shake starts and stops with the content in its
// place.
TEST(ShakeMotionRule, OffsetFollowsThreeSwingsOfTen) {
  ShakeMotion motion;
  const struct {
    double progress;
    double offset;
  } cases[] = {{0.0, 0.0}, {1.0 / 12, 10.0}, {1.0 / 6, 0.0}, {0.25, -10.0}, {0.5, 0.0}, {0.75, 10.0}, {1.0, 0.0}};
  // Near rather than equal: 1.0 / 12 and 1.0 / 6 have no exact double, so an offset worked out
  // from them can miss 10 or 0 by a rounding error.
  for (const auto& c : cases) EXPECT_NEAR(motion.offsetAt(c.progress), c.offset, 1e-9) << c.progress;
}

// begin() tells whether a shake really started, and only those count in started(). Until finish()
// is called a further begin() is turned down, so a caller that forgets finish() gets no second
// shake.
TEST(ShakeMotionRule, ASecondShakeDuringOneDoesNotRestartIt) {
  ShakeMotion motion;
  EXPECT_TRUE(motion.begin());
  EXPECT_FALSE(motion.begin());
  EXPECT_EQ(motion.started(), 1);
  motion.finish();
  EXPECT_TRUE(motion.begin());
  EXPECT_EQ(motion.started(), 2);
}

// A formatter that refuses every key the way formatters refuse: an empty
// value whose selection base is -1.
TextEditValue refuseAll(const TextEditValue&, const TextEditValue&) { return {QString(), -1, -1}; }

// The signal count shows that delete on an empty pad does not even report a change, which reading
// the text alone would miss. After 1, 2, 3 a short delete takes the last digit and a long one
// takes the rest.
TEST(PinPadKeys, DeleteOnEmptyDoesNothingAndLongDeleteEmpties) {
  VelmarPinPadState pad;
  QSignalSpy changes(pad.controller(), &VelmarTextController::textChanged);
  pad.pressDelete();
  EXPECT_EQ(changes.count(), 0);
  for (int digit : {1, 2, 3}) pad.pressNumber(digit);
  pad.pressDelete();
  EXPECT_EQ(pad.controller()->text(), QStringLiteral("12"));
  pad.longPressDelete();
  EXPECT_EQ(pad.controller()->text(), QString());
}

// Digits, the decimal key and delete all go through the formatters, so a refusal must stop each of
// them. Taking the refused value as it stands would wipe the "4", because its text is empty.
TEST(PinPadKeys, ARefusingFormatterLeavesTheDisplay) {
  VelmarPinPadState pad;
  pad.pressNumber(4);
  // Set only after the 4 is in; set earlier, it would refuse that key too.
  pad.setFormatters({refuseAll});
  pad.pressNumber(5);
  pad.pressDecimal();
  pad.pressDelete();
  EXPECT_EQ(pad.controller()->text(), QStringLiteral("4"));
}

// From the second formatter on, old is no longer the text before the key: here that was empty, yet
// the second one sees "7x" on both sides. A formatter that compares old with new to find what was
// typed therefore works only in first place.
TEST(PinPadKeys, TheSecondFormatterGetsTheFirstOnesResultAsOldAndNew) {
  VelmarPinPadState pad;
  std::vector<std::pair<TextEditValue, TextEditValue>> seen;
  pad.setFormatters({[](const TextEditValue&, const TextEditValue& next) {
                       return TextEditValue::collapsedAtEnd(next.text + QStringLiteral("x"));
                     },
                     [&](const TextEditValue& old, const TextEditValue& next) {
                       seen.emplace_back(old, next);
                       return next;
                     }});
  pad.pressNumber(7);
  // Asserted, because the lines below index the first entry; it also shows that one key runs the
  // chain once.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first.text, QStringLiteral("7x"));
  EXPECT_EQ(seen[0].second.text, QStringLiteral("7x"));
  EXPECT_EQ(pad.controller()->text(), QStringLiteral("7x"));
}

// Digits come in from the right as cents: 1 is 0.01, then 2 makes 0.12. The decimal key adds two
// zeros, which moves 0.12 to 12.00, and delete drops the last digit, so 1200 becomes 120 and reads
// 1.20.
TEST(PinPadKeys, AmountPadTypesThroughTheMoneyFormatter) {
  VelmarPinPadState pad;
  pad.setProperty("withDecimal", true);
  pad.setMoneyFormat(true);
  const struct {
    const char* key;
    const char* shown;
  } steps[] = {{"1", "0.01"}, {"2", "0.12"}, {".", "12.00"}, {"<", "1.20"}};
  for (const auto& step : steps) {
    const QString key = QString::fromLatin1(step.key);
    if (key == ".") pad.pressDecimal();
    else if (key == "<") pad.pressDelete();
    else pad.pressNumber(key.toInt());
    EXPECT_EQ(pad.controller()->text(), QString::fromLatin1(step.shown)) << step.key;
  }
}

// The width follows from the other two numbers: Large is 3 * 72 + 2 * 12 = 240 and XSmall is 3 *
// 48 + 2 * 8 = 160. Change a button size or a spacing and the width must change with it, or the
// rows no longer fill the pad.
TEST(PinPadKeys, SizePresetsAreThreeKeysAndTwoGapsWide) {
  const struct {
    int size;
    int width, button, spacing, field;
  } presets[] = {{VelmarPinPadState::Large, 240, 72, 12, 24},
                 {VelmarPinPadState::Medium, 216, 64, 12, 24},
                 {VelmarPinPadState::Small, 184, 56, 8, 16},
                 {VelmarPinPadState::XSmall, 160, 48, 8, 16}};
  for (const auto& p : presets) {
    const QVariantMap preset = VelmarPinPadState::sizePreset(p.size);
    EXPECT_EQ(preset["width"].toInt(), p.width);
    EXPECT_EQ(preset["buttonSize"].toInt(), p.button);
    EXPECT_EQ(preset["spacing"].toInt(), p.spacing);
    EXPECT_EQ(preset["fieldSpacing"].toInt(), p.field);
    EXPECT_EQ(p.width, 3 * p.button + 2 * p.spacing);
  }
}

using PinPadView = KitQmlFixture;

// Without the decimal key the last cell of the grid is free for submit, so the separate submit
// button stays hidden. The action gets the plain digits although the display obscures them, and it
// gets them before clearOnResult empties the field.
TEST_F(PinPadView, PinPadSubmitsFromTheBottomRightCellAndClears) {
  ASSERT_TRUE(load(R"(
    VelmarPinPad {
      property var submitted: []
      obscureText: true; clearOnResult: true
      resultAction: t => submitted = submitted.concat([t])
    })"));
  for (const char* name : {"pinPadKey_number1", "pinPadKey_number9", "pinPadKey_number0"}) tap(find(name));
  QQuickItem* submit = find("pinPadKey_custom");
  QQuickItem* zero = find("pinPadKey_number0");
  ASSERT_TRUE(submit && zero);
  EXPECT_FALSE(shown(find("pinPadSubmit")));
  // Right of the zero and on the same row, which makes it the bottom right cell whatever the key
  // size.
  EXPECT_GT(submit->x(), zero->x());
  EXPECT_EQ(submit->y(), zero->y());
  tap(submit);
  EXPECT_EQ(root->property("submitted").toStringList(), QStringList{QStringLiteral("190")});
  EXPECT_EQ(root->property("effectiveController").value<VelmarTextController*>()->text(), QString());
}

// The pad itself takes the focus, and the keys arrive through the window as from a real keyboard.
// Backspace drops one digit, Escape empties the field without submitting, and Return submits; the
// list at the end holds "1111" alone, so Escape handed nothing on.
TEST_F(PinPadView, AKeyboardTypesDeletesClearsAndSubmitsOnThePad) {
  ASSERT_TRUE(load(R"(
    VelmarPinPad {
      property var submitted: []
      clearOnResult: true
      resultAction: t => submitted = submitted.concat([t])
      Component.onCompleted: forceActiveFocus()
    })"));
  settle();
  auto* field = root->property("effectiveController").value<VelmarTextController*>();
  // The std::string matters: a loop over the bare literal would also send its closing null
  // character as a key.
  for (char c : std::string("1234")) QTest::keyClick(window.get(), c);
  EXPECT_EQ(field->text(), QStringLiteral("1234"));
  QTest::keyClick(window.get(), Qt::Key_Backspace);
  EXPECT_EQ(field->text(), QStringLiteral("123"));
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(field->text(), QString());
  for (char c : std::string("1111")) QTest::keyClick(window.get(), c);
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(root->property("submitted").toStringList(), QStringList{QStringLiteral("1111")});
  EXPECT_EQ(field->text(), QString());
}

// With withDecimal the bottom right cell is taken, so submit moves out beside the grid. Under the
// money format the decimal key reads "00" and turns 0.05 into 5.00.
TEST_F(PinPadView, AmountPadShowsDoubleZeroAndSubmitBesideTheLastRow) {
  ASSERT_TRUE(load(R"(VelmarPinPad { size: 1; withDecimal: true; moneyFormat: true })"));
  QQuickItem* decimal = find("pinPadKey_decimal");
  ASSERT_TRUE(decimal);
  EXPECT_EQ(findIn(decimal, "squareLabel")->property("text").toString(), QStringLiteral("00"));
  tap(find("pinPadKey_number5"));
  tap(decimal);
  EXPECT_EQ(root->property("effectiveController").value<VelmarTextController*>()->text(), QStringLiteral("5.00"));
  QQuickItem* submit = find("pinPadSubmit");
  ASSERT_TRUE(shown(submit));
  // Both corners are mapped to the scene, so they compare whatever items they sit in. Equal y
  // means the bottoms line up; the 12 between them equals the key spacing of the Large and Medium
  // presets.
  const QPointF key = decimal->mapToScene(QPointF(decimal->width(), decimal->height()));
  const QPointF button = submit->mapToScene(QPointF(0, submit->height()));
  EXPECT_DOUBLE_EQ(button.y(), key.y());
  EXPECT_DOUBLE_EQ(button.x(), key.x() + 12);
}

// Delete acts on the press, not on the release: "123" is already "12" while the key is held.
// Holding on then empties the field, so a long press does both steps.
TEST_F(PinPadView, LongPressOnDeleteDeletesOneThenEmpties) {
  ASSERT_TRUE(load(R"(VelmarPinPad {})"));
  for (const char* name : {"pinPadKey_number1", "pinPadKey_number2", "pinPadKey_number3"}) tap(find(name));
  auto* text = root->property("effectiveController").value<VelmarTextController*>();
  QQuickItem* del = find("pinPadKey_delete");
  press(del);
  EXPECT_EQ(text->text(), QStringLiteral("12"));
  QTest::qWait(150);
  release(del);
  EXPECT_EQ(text->text(), QString());
}

// The display holds a text input, but the pad's own keys do the typing. The focus is asked of the
// item and of the window.
TEST_F(PinPadView, TappingTheDisplayTakesNoFocus) {
  ASSERT_TRUE(load(R"(VelmarPinPad {})"));
  QQuickItem* input = find("fieldInput");
  tap(find("pinPadDisplay"));
  EXPECT_FALSE(input->hasActiveFocus());
  EXPECT_EQ(window->activeFocusItem() == input, false);
}

// With a key size of 50 and a spacing of 10, cells repeat every 60. Index 9 is row 3, column 0, at
// (0, 180), and index 11 is column 2, at (120, 180). Four rows make 4 * 50 + 3 * 10 = 230, also
// when the last row is not full.
TEST_F(PinPadView, KeysFillRowsOfThreeInListOrder) {
  ASSERT_TRUE(load(R"(
    VelmarPinPadGrid {
      keySize: 50; keySpacing: 10
      keys: [1,2,3,4,5,6,7,8,9,0,1].map(d => ({kind: "number", digit: d}))
    })"));
  settle();
  const QList<QQuickItem*> cells = root->childItems();
  QList<QQuickItem*> keys;
  for (QQuickItem* c : cells)
    if (c->objectName().startsWith("pinPadKey_")) keys.append(c);
  ASSERT_EQ(keys.size(), 11);
  EXPECT_EQ(keys[9]->position(), QPointF(0, 180));
  EXPECT_EQ(keys[10]->position(), QPointF(60, 180));
  EXPECT_EQ(root->height(), 230);
  // The list goes through empty, so keys left over from the first list would show up in the count
  // of twelve. The children are read afresh afterwards instead of using the earlier pointers.
  root->setProperty("keys", QVariantList{});
  QVariantList twelve;
  for (int i = 0; i < 12; ++i) twelve.append(QVariantMap{{"kind", "number"}, {"digit", i % 10}});
  root->setProperty("keys", twelve);
  settle();
  QList<QQuickItem*> after;
  for (QQuickItem* c : root->childItems())
    if (c->objectName().startsWith("pinPadKey_")) after.append(c);
  ASSERT_EQ(after.size(), 12);
  EXPECT_EQ(after[11]->position(), QPointF(120, 180));
  EXPECT_EQ(root->height(), 230);
}

// The pad writes to a controller it was given but does not own it. Switching the Loader off
// removes the pad, and the owner must still be able to set and read the text.
TEST_F(PinPadView, AnOwnersControllerOutlivesThePad) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 400; height: 500
      property VelmarTextController owned: VelmarTextController {}
      Loader { objectName: "padLoader"; sourceComponent: VelmarPinPad { controller: owned } }
    })"));
  auto* owned = root->property("owned").value<VelmarTextController*>();
  tap(find("pinPadKey_number8"));
  EXPECT_EQ(owned->text(), QStringLiteral("8"));
  find("padLoader")->setProperty("active", false);
  QCoreApplication::processEvents();
  EXPECT_EQ(find("pinPadKey_number8"), nullptr);
  owned->setText(QStringLiteral("81"));
  EXPECT_EQ(owned->text(), QStringLiteral("81"));
}

using ShakeView = KitQmlFixture;

// The second call comes while shaking is still true, so the count stays at 1. Once the first shake
// has run out the holder is back at x 0 and a new call counts again.
TEST_F(ShakeView, ASecondCallDuringAShakeKeepsTheFirst) {
  ASSERT_TRUE(load(R"(ShakeWidget { width: 100; height: 40; Rectangle { width: 100; height: 40 } })"));
  QMetaObject::invokeMethod(root.get(), "shakeWidget");
  EXPECT_TRUE(root->property("shaking").toBool());
  QMetaObject::invokeMethod(root.get(), "shakeWidget");
  EXPECT_EQ(root->property("shakesStarted").toInt(), 1);
  // Waits for the end instead of a fixed time, and gives up after about 250 * 20 ms, or 5 seconds.
  for (int i = 0; i < 250 && root->property("shaking").toBool(); ++i) QTest::qWait(20);
  EXPECT_FALSE(root->property("shaking").toBool());
  EXPECT_EQ(find("shakeHolder")->x(), 0);
  QMetaObject::invokeMethod(root.get(), "shakeWidget");
  EXPECT_EQ(root->property("shakesStarted").toInt(), 2);
}

}  // namespace
