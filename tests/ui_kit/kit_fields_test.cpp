/*
 * Drives the kit's field components as a user would: a test loads a QML snippet through the shared
 * fixture, finds items by object name, sends taps and key presses, and reads the outcome back as
 * properties. Key presses go to the window and reach whichever item has active focus, so tests
 * that type focus an input first. Changes made from C++ are followed by event processing before
 * the result is read. The suites are aliases of one fixture class, so they differ in name and not
 * in set-up.
 */
#include <QColor>
#include <QPointer>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/inputs/velmar_signature_pad.h"
#include "ui_kit/inputs/velmar_text_controller.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

// Reads the property by name, so it serves a whole field and its inner input alike. A missing
// property would also read as an empty string.
QString textOfKitFields(QObject* o) { return o->property("text").toString(); }

}  // namespace

using KitTextFormField = KitQmlFixture;

// The text comes from the given controller first, then from initialValue, then it is empty.
TEST_F(KitTextFormField, ControllerWinsAndDroppingItKeepsItsText) {
  ASSERT_TRUE(load(R"(
    Column {
      property alias outside: outside
      VelmarTextController { id: outside; text: "from owner" }
      VelmarTextFormField { objectName: "given"; width: 300; controller: outside; initialValue: "ignored" }
      VelmarTextFormField { objectName: "own"; width: 300; initialValue: "start" }
      VelmarTextFormField { objectName: "bare"; width: 300 }
    })"));
  QQuickItem* given = find("given");
  EXPECT_EQ(textOfKitFields(given), QStringLiteral("from owner"));
  EXPECT_EQ(textOfKitFields(find("own")), QStringLiteral("start"));
  EXPECT_EQ(textOfKitFields(find("bare")), QString());

  // The typed null takes the controller away while the field lives on. The field has to carry the
  // text over to its own controller, and the inner input must follow, hence the two checks.
  given->setProperty("controller", QVariant::fromValue<QObject*>(nullptr));
  QCoreApplication::processEvents();
  EXPECT_EQ(textOfKitFields(given), QStringLiteral("from owner"));
  EXPECT_EQ(textOfKitFields(findIn(given, "fieldInput")), QStringLiteral("from owner"));
}

TEST_F(KitTextFormField, LabelIsALineAboveTheBoxAndClearYieldsToAGivenSuffix) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarTextFormField {
        objectName: "clearing"; width: 300; initialValue: "abc"
        decoration: ({labelText: "Name", showClear: true})
      }
      VelmarTextFormField {
        objectName: "suffixed"; width: 300
        decoration: ({showClear: true})
        suffixIcon: Component { Rectangle { objectName: "givenSuffix"; width: 24; height: 24 } }
      }
    })"));
  QQuickItem* clearing = find("clearing");
  QQuickItem* label = findIn(clearing, "fieldLabel");
  QQuickItem* box = findIn(clearing, "fieldBox");
  ASSERT_TRUE(shown(label));
  // The label ends where the box begins or earlier, and it isn't a child of the box, so it can't
  // overlap the typed text.
  EXPECT_LE(label->y() + label->height(), box->y());
  EXPECT_FALSE(box->isAncestorOf(label));
  // Theme padding 16: no left padding, a 16-wide leading box instead.
  EXPECT_EQ(findIn(clearing, "leadingBox")->width(), 16);
  // Mapped into the box's coordinates, the input starts right after the 16-wide leading box, which
  // shows that the padding isn't applied a second time.
  EXPECT_EQ(findIn(clearing, "fieldInput")->mapToItem(box, QPointF()).x(), 16);

  QQuickItem* clear = findIn(clearing, "clearButton");
  ASSERT_TRUE(clear);
  tap(clear);
  EXPECT_EQ(textOfKitFields(clearing), QString());

  QQuickItem* suffixed = find("suffixed");
  EXPECT_TRUE(findIn(suffixed, "givenSuffix"));
  // The clear button must not be found at all beside a given suffix; being hidden wouldn't be
  // enough.
  EXPECT_FALSE(findIn(suffixed, "clearButton"));
  EXPECT_FALSE(shown(findIn(suffixed, "fieldLabel")));
}

TEST_F(KitTextFormField, AHintStandsInTheEmptyBoxUntilTextIsThere) {
  ASSERT_TRUE(load(R"(
    VelmarTextFormField { objectName: "field"; width: 300; decoration: ({hintText: "Message"}) })"));
  QQuickItem* field = find("field");
  QQuickItem* hint = findIn(field, "fieldHint");
  ASSERT_TRUE(hint);
  EXPECT_TRUE(shown(hint));
  EXPECT_TRUE(findIn(field, "fieldBox")->isAncestorOf(hint));
  EXPECT_FALSE(shown(findIn(field, "fieldLabel")));
  EXPECT_EQ(hint->property("color").value<QColor>(), VelmarTheme::themeData().kitColors.onSurfaceVariant);
  // No controller was given, so effectiveController is the one the field made for itself. Setting
  // its text shows that the hint reacts to the text itself and not to key presses.
  field->property("effectiveController").value<QObject*>()->setProperty("text", QStringLiteral("Hi"));
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown(hint));
}

TEST_F(KitTextFormField, PasswordStartsHiddenAndTheEyeToggles) {
  ASSERT_TRUE(load(R"(VelmarPasswordFormField { width: 300; initialValue: "secret" })"));
  QQuickItem* input = find("fieldInput");
  QQuickItem* eye = find("obscureToggle");
  ASSERT_TRUE(eye);
  // Each round records the state before its tap, so three rounds capture the start, the state
  // after one tap and the state after two. The last pair must equal the first.
  std::vector<std::pair<int, int>> seen;  // echo mode, glyph
  for (int i = 0; i < 3; ++i) {
    seen.emplace_back(input->property("echoMode").toInt(), eye->property("iconCodePoint").toInt());
    tap(eye);
  }
  const int hidden = 2;  // TextInput.Password
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{hidden, 0xE905}, {0, 0xE906}, {hidden, 0xE905}}));
}

// Digits enter from the right and push the amount up: 0.12 followed by 3 gives 1.23, and Backspace
// takes it back to 0.12. The formatter sees the old text, the replaced range and the new text, and
// returns what the field shows.
TEST_F(KitTextFormField, AmountFieldTypesLikeTheKeypad) {
  ASSERT_TRUE(load(R"(
    VelmarTextFormField {
      width: 300; initialValue: "0.00"
      formatter: (oldText, start, end, newText) => KitFields.formatMoney(oldText, start, end, newText, true, undefined)
    })"));
  QQuickItem* input = find("fieldInput");
  input->forceActiveFocus();
  // Position 4 is behind the last digit of "0.00"; keys are inserted at the cursor, so the
  // expected amounts hold from there.
  input->setProperty("cursorPosition", 4);
  std::vector<QString> seen;
  for (const char* key : {"1", "2", "3"}) {
    QTest::keyClick(window.get(), key[0]);
    seen.push_back(textOfKitFields(root.get()));
  }
  QTest::keyClick(window.get(), Qt::Key_Backspace);
  seen.push_back(textOfKitFields(root.get()));
  EXPECT_EQ(seen, (std::vector<QString>{"0.01", "0.12", "1.23", "0.12"}));

  // A digit typed over the whole selected amount starts a new amount.
  QMetaObject::invokeMethod(input, "selectAll");
  QTest::keyClick(window.get(), '5');
  EXPECT_EQ(textOfKitFields(root.get()), QStringLiteral("0.05"));
}

using KitOutlinedField = KitQmlFixture;

TEST_F(KitOutlinedField, ClearButtonFollowsTheLastValidation) {
  ASSERT_TRUE(load(R"(
    VelmarOutlinedTextField {
      width: 300
      controller: VelmarTextController { text: "x" }
      validator: v => v.length < 3 ? "Too short" : null
    })"));
  QQuickItem* clear = find("clearButton");
  // The text "x" already breaks the rule of three characters, but no validation has run yet, so
  // there is no error and no button.
  EXPECT_FALSE(shown(clear));
  QMetaObject::invokeMethod(root.get(), "validate");
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown(clear));
  EXPECT_TRUE(root->property("hasError").toBool());
  // The label takes the colour of the error message; comparing the two keeps the test free of a
  // fixed colour.
  EXPECT_EQ(root->property("labelColor").value<QColor>(), findIn(root.get(), "fieldMessage")->property("color").value<QColor>());
  auto* controller = root->property("controller").value<VelmarTextController*>();
  controller->setText(QStringLiteral("long enough"));
  // The result is renewed by validating again. The validator now returns null, which means valid,
  // and the button goes away with the error.
  QMetaObject::invokeMethod(root.get(), "validate");
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown(clear));
}

// Visibility 0 ties the clear button to focus. The snippet collects what the change action
// receives by assigning a new array, since pushing into the old one wouldn't signal a change of
// the property.
TEST_F(KitOutlinedField, ReportsCursorMovesAndHidesOnFocusClearWhenUnfocused) {
  ASSERT_TRUE(load(R"(
    Column {
      property var seen: []
      VelmarOutlinedTextField {
        objectName: "field"; width: 300; showClear: true; suffixIconVisibility: 0
        controller: VelmarTextController { text: "abc" }
        changeAction: t => seen = seen.concat([t])
      }
      VelmarOutlinedTextField { objectName: "other"; width: 300; controller: VelmarTextController {} }
    })"));
  QQuickItem* field = find("field");
  QQuickItem* input = findIn(field, "fieldInput");
  EXPECT_FALSE(shown(findIn(field, "fieldLabel")));
  input->forceActiveFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(shown(findIn(field, "clearButton")));
  // Moves the cursor without touching the text, so the action is expected to receive the unchanged
  // "abc".
  input->setProperty("cursorPosition", 1);
  QCoreApplication::processEvents();
  const QVariantList seen = root->property("seen").toList();
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.last().toString(), QStringLiteral("abc"));

  // The second field is there to take the focus away; the first must then hide its button although
  // its text and clear flag are unchanged.
  findIn(find("other"), "fieldInput")->forceActiveFocus();
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown(findIn(field, "clearButton")));
}

using KitFieldOwnership = KitQmlFixture;

// The outside controller is a sibling of the Loader, so unloading the fields doesn't destroy it,
// and the field that used it must not either. The controller a field made for itself has to go
// with the field.
TEST_F(KitFieldOwnership, AnOwnersControllerOutlivesTheFieldItsOwnDoesNot) {
  ASSERT_TRUE(load(R"(
    Item {
      property alias outside: outside
      VelmarTextController { id: outside; text: "kept" }
      Loader {
        objectName: "loader"
        sourceComponent: Column {
          VelmarTextFormField { objectName: "given"; controller: outside }
          VelmarTextFormField { objectName: "own" }
        }
      }
    })"));
  // A QPointer turns null when its object is destroyed, which lets the test ask afterwards who is
  // still alive without touching freed memory.
  QPointer<QObject> outside = root->property("outside").value<QObject*>();
  QPointer<QObject> own = find("own")->property("effectiveController").value<QObject*>();
  ASSERT_TRUE(own);
  // The two must be different objects, otherwise the checks after unloading would contradict each
  // other.
  ASSERT_NE(own.data(), outside.data());
  find("loader")->setProperty("active", false);
  // Unloaded items are deleted through deferred deletion, which a plain processEvents call doesn't
  // carry out outside a running event loop. Without this line the field's own controller could
  // still be alive at the check.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_FALSE(own);
  ASSERT_TRUE(outside);
  outside->setProperty("text", QStringLiteral("still usable"));
  EXPECT_EQ(outside->property("text").toString(), QStringLiteral("still usable"));
}

TEST_F(KitFieldOwnership, AdornmentsRunTheirActionOrIgnoreTaps) {
  ASSERT_TRUE(load(R"(
    Row {
      property int taps: 0
      VelmarSuffixPrefixIcon { objectName: "active"; codePoint: 0xE903; tapAction: () => taps++ }
      VelmarSuffixPrefixIcon { objectName: "inert"; codePoint: 0xE903 }
    })"));
  tap(find("active"));
  // This icon has no action, so its tap must leave the counter at the 1 from the tap before.
  tap(find("inert"));
  EXPECT_EQ(root->property("taps").toInt(), 1);
  QQuickItem* area = findIn(find("inert"), "adornmentArea");
  // MouseArea shadows Item.enabled with its own flag.
  EXPECT_FALSE(area->property("enabled").toBool());
  EXPECT_EQ(find("active")->width(), 24);
}

// Walks first, second, third, back to second and on to third again, then submits. The middle field
// is a password field, so its eye toggle must not become a tab stop of its own.
TEST_F(KitTextFormField, TabAndShiftTabMoveBetweenFieldsInReadingOrderAndReturnInTheLastSubmits) {
  QQuickItem* form = load(R"(
Column {
    property string submitted: ""
    width: 300
    VelmarTextFormField { objectName: "first"; width: 300; Component.onCompleted: input.forceActiveFocus() }
    VelmarPasswordFormField { objectName: "second"; width: 300 }
    VelmarTextFormField { objectName: "third"; width: 300; submitAction: text => parent.submitted = text }
}
)");
  ASSERT_NE(form, nullptr);
  settle();
  // Every field names its inner input "fieldInput", so the search has to start from the named
  // field.
  auto input = [&](const char* name) { return findIn(find(name), "fieldInput"); };
  auto type = [&](const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window.get(), *c);
  };
  ASSERT_TRUE(input("first")->hasActiveFocus());
  type("demo.bistro");
  QTest::keyClick(window.get(), Qt::Key_Tab);
  EXPECT_TRUE(input("second")->hasActiveFocus());
  type("demo");
  QTest::keyClick(window.get(), Qt::Key_Tab);
  EXPECT_TRUE(input("third")->hasActiveFocus());
  // Shift+Tab arrives as its own key, Backtab, with the Shift modifier set.
  QTest::keyClick(window.get(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(input("second")->hasActiveFocus());
  QTest::keyClick(window.get(), Qt::Key_Tab);
  type("x");
  QTest::keyClick(window.get(), Qt::Key_Return);
  // The earlier fields keep exactly what was typed: Tab put no character into them, and coming
  // back to the second didn't clear it. The submit action receives just the third field's text.
  EXPECT_EQ(input("first")->property("text").toString(), QStringLiteral("demo.bistro"));
  EXPECT_EQ(input("second")->property("text").toString(), QStringLiteral("demo"));
  EXPECT_EQ(form->property("submitted").toString(), QStringLiteral("x"));
}

TEST_F(KitTextFormField, AMultiLineBoxGrowsWithItsLinesBetweenMinAndMaxThenScrolls) {
  ASSERT_TRUE(load(R"(
    VelmarTextFormField {
      property string changed: "none"
      width: 300; minLines: 4; maxLines: 20; autovalidateMode: 2
      decoration: ({labelText: "Notes", helperText: " "})
      validator: text => text.length > 12 ? "Too long" : null
      changeAction: text => changed = text
    })"));
  settle();
  QQuickItem* box = find("fieldBox");
  QQuickItem* edit = find("fieldInput");
  ASSERT_TRUE(box && edit);
  auto* controller = root->property("effectiveController").value<QObject*>();
  // Fills the field with that many short lines and returns the box height after layout. The text
  // stays in place afterwards, and later steps build on it.
  auto heightWith = [&](int lines) {
    QStringList text;
    for (int i = 0; i < lines; ++i) text << QStringLiteral("line %1").arg(i);
    controller->setProperty("text", text.join('\n'));
    QCoreApplication::processEvents();
    return box->height();
  };
  // The height of the empty box already includes the four minimum lines, so the cases below
  // measure growth from there.
  const qreal empty = heightWith(0);
  heightWith(3);
  // The line height is measured from three laid-out lines, which keeps the test independent of the
  // font's metrics.
  const qreal line = edit->property("contentHeight").toReal() / 3;
  ASSERT_GT(line, 0);
  struct Case {
    int lines;
    int shownLines;
  };
  for (const Case& c : {Case{1, 4}, Case{4, 4}, Case{5, 5}, Case{12, 12}, Case{20, 20}, Case{35, 20}}) {
    SCOPED_TRACE(c.lines);
    // Twelve lines must add (12 - 4) = 8 line heights, one line adds none, and 35 lines stop at 20
    // - 4 = 16. The tolerance of one pixel absorbs rounding.
    EXPECT_NEAR(heightWith(c.lines) - empty, (c.shownLines - 4) * line, 1.0);
  }
  // Past twenty lines the rest is reached by scrolling, not by a taller box.
  QQuickItem* flick = edit->parentItem()->parentItem();
  EXPECT_GT(flick->property("contentHeight").toReal(), flick->height() + line);

  // A long line wraps into the box instead of running sideways.
  heightWith(0);
  // One run of 200 letters has no space to break at, so wrapping has to split inside the word to
  // stay within the width.
  controller->setProperty("text", QString(200, QLatin1Char('w')));
  QCoreApplication::processEvents();
  EXPECT_GT(edit->property("lineCount").toInt(), 1);
  EXPECT_LE(edit->property("contentWidth").toReal(), edit->width() + 1);

  // Typing: Enter starts a new line, and the change action and the check on
  // user interaction see what was typed, as in a one-line field.
  controller->setProperty("text", QString());
  QCoreApplication::processEvents();
  // All text so far was set through the controller, and none of it may have run the change action;
  // typing does.
  EXPECT_EQ(root->property("changed").toString(), QStringLiteral("none"));
  edit->forceActiveFocus();
  auto type = [&](const char* text) {
    for (const char* c = text; *c; ++c) QTest::keyClick(window.get(), *c);
  };
  type("ab");
  QTest::keyClick(window.get(), Qt::Key_Return);
  type("cd");
  EXPECT_EQ(textOfKitFields(root.get()), QStringLiteral("ab\ncd"));
  EXPECT_EQ(root->property("changed").toString(), QStringLiteral("ab\ncd"));
  EXPECT_EQ(root->property("errorText").toString(), QString());
  EXPECT_TRUE(root->property("hasFocus").toBool());
  // "ab", the line break and "cd" make 5 characters, within the limit of 12. These eight bring it
  // to 13, so the error appears while typing, with no call to validate.
  type("efghijkl");
  EXPECT_EQ(root->property("errorText").toString(), QStringLiteral("Too long"));
  EXPECT_TRUE(shown(find("fieldMessage")));
  EXPECT_EQ(find("fieldMessage")->property("text").toString(), QStringLiteral("Too long"));
}
