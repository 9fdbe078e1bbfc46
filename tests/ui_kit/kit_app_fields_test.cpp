/*
 * Drives the kit's text fields, drop-downs and password popup through QML snippets and checks what
 * they show and what they report to their owner. Typical traffic goes from a key or tap to the
 * field, through its callback into a property of the snippet, and back through a binding. Three
 * suites are plain aliases of the QML fixture, and the password suite adds a preference store on a
 * temporary file. Each load sets up the `root` and items that the following lines use, so pointers
 * found earlier must not be kept across it.
 */
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <string>

#include "core/l10n/app_localizations.h"
#include "core/storage/preference_store.h"
#include "kit_qml_fixture.h"
#include "ui_kit/inputs/velmar_password_popup_code.h"
#include "ui_kit/inputs/velmar_text_controller.h"
#include "ui_kit/record_list_model.h"

namespace {

// A drop-down row as a feature hands it: a text and what else the feature keeps.
struct KitTestChoice {
  // The gadget's meta-object exposes `text` and `label` by name, which lets a drop-down select one
  // through textRole. It needs the .moc include at the end of the file. The macro ends in a
  // private section, hence the `public:` below, and the struct remains an aggregate: rows are
  // brace-built with text first, label second.
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString text;
  QString label;
};

}  // namespace

using KitCustomTextField = KitQmlFixture;

// The column offers 1000, yet a field without maxWidth stops at 450, while maxWidth 600 lets it
// reach 600.
TEST_F(KitCustomTextField, ReadOnlyAsksForDigitsAndTheWidthStopsAt450) {
  ASSERT_TRUE(load(R"(
    Column {
      width: 1000
      CustomTextField { objectName: "readOnly"; readOnly: true; inputMethodHints: Qt.ImhNone }
      CustomTextField { objectName: "wide"; maxWidth: 600 }
    })"));
  // The snippet asks for no hints at all, so the digits flag can only come from readOnly. Hints
  // are bit flags, hence the mask instead of an equality test.
  EXPECT_TRUE(findIn(find("readOnly"), "fieldInput")->property("inputMethodHints").toInt() & Qt::ImhDigitsOnly);
  EXPECT_EQ(find("readOnly")->width(), 450);
  EXPECT_EQ(find("wide")->width(), 600);
}

// The suffix is worked out when `rebuild` runs, not when the text changes. Owners that set or
// clear the text have to call rebuild before the glyph catches up.
TEST_F(KitCustomTextField, ClearGlyphFollowsTheOwnersRebuildNotTheText) {
  ASSERT_TRUE(load(R"(
    CustomTextField {
      controller: VelmarTextController {}
    })"));
  QQuickItem* suffix = find("defaultSuffix");
  auto* controller = root->property("controller").value<VelmarTextController*>();
  controller->setText(QStringLiteral("abc"));
  // Pending events are handled first, so the hidden glyph is a settled state and not an update
  // still on its way.
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown(suffix));
  QMetaObject::invokeMethod(root.get(), "rebuild");
  ASSERT_TRUE(shown(suffix));
  EXPECT_EQ(suffix->property("kind").toInt(), 3);
  tap(suffix);
  // The tap empties the controller at once, although the glyph itself stays visible.
  EXPECT_EQ(controller->text(), QString());
  EXPECT_TRUE(shown(suffix));  // until the next rebuild
  QMetaObject::invokeMethod(root.get(), "rebuild");
  EXPECT_FALSE(shown(suffix));
}

// A suffixTapAction replaces the built-in toggle instead of running beside it: "taken" stays
// obscured and the caller's counter rises to 1.
TEST_F(KitCustomTextField, PasswordEyeTogglesUnlessTheCallerTakesTheTap) {
  ASSERT_TRUE(load(R"(
    Column {
      property int callerTaps: 0
      CustomTextField { objectName: "own"; isPassword: true }
      CustomTextField { objectName: "taken"; isPassword: true; suffixTapAction: () => callerTaps++ }
    })"));
  QQuickItem* own = find("own");
  EXPECT_TRUE(own->property("obscureText").toBool());
  tap(findIn(own, "defaultSuffix"));
  EXPECT_FALSE(own->property("obscureText").toBool());
  EXPECT_EQ(findIn(own, "defaultSuffix")->property("kind").toInt(), 2);

  QQuickItem* taken = find("taken");
  tap(findIn(taken, "defaultSuffix"));
  EXPECT_TRUE(taken->property("obscureText").toBool());
  EXPECT_EQ(root->property("callerTaps").toInt(), 1);
}

// With noBorder the outline is still there at alpha 0, and a failed validation gives it a visible
// colour. A validator returns null for valid input and the message otherwise, so the empty field
// yields "Required".
TEST_F(KitCustomTextField, NoBorderStillDrawsTheRedErrorOutline) {
  ASSERT_TRUE(load(R"(
    CustomTextField { noBorder: true; validator: v => v === "" ? "Required" : null }
  )"));
  QQuickItem* box = find("fieldBox");
  EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>().alpha(), 0);
  QMetaObject::invokeMethod(root.get(), "validate");
  QCoreApplication::processEvents();
  EXPECT_EQ(box->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(0xFFC62828));
  EXPECT_EQ(find("fieldMessage")->property("text").toString(), QStringLiteral("Required"));
}

// A screen binds the field's text to its own value: the field shows each
// new value (and validates it), typing reaches the owner without undoing
// the binding, focus given to the field reaches its input, and the length
// limit holds.
TEST_F(KitCustomTextField, ABoundTextFollowsTheOwnerAndTypingKeepsTheBinding) {
  // Both field types have to behave alike, so the same steps run on each, and the trace names the
  // type in a failure.
  for (const char* type : {"CustomTextField", "VelmarTextField"}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(load(QByteArray(R"(
      Item {
        width: 400; height: 100
        property string value: "start"
        )") + type + R"( {
          objectName: "field"; width: 300; maximumLength: 6
          validator: v => v === "" ? "Required" : null
          text: parent.value
          changeAction: typed => parent.value = typed.toUpperCase()
        }
      })"));
    QQuickItem* field = find("field");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("start"));
    field->forceActiveFocus();
    ASSERT_TRUE(findIn(field, "fieldInput")->hasActiveFocus());
    // "start" has five letters and the limit is 6, so "x" fits and the owner answers with
    // "STARTX". The letters "y" and "z" would each make a seventh and change nothing.
    for (const char key : std::string("xyz")) QTest::keyClick(window.get(), key);
    // The owner answers each edit with its own text; the sixth letter is refused.
    EXPECT_EQ(root->property("value").toString(), QStringLiteral("STARTX"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("STARTX"));
    // Had typing replaced the binding with a fixed value, the field would still show "STARTX"
    // after this.
    root->setProperty("value", QStringLiteral("again"));
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("again"));
    root->setProperty("value", QString());
    QVariant valid;
    // Functions declared in QML return a QVariant to C++, so the return argument has to be of that
    // type for the call to match.
    ASSERT_TRUE(QMetaObject::invokeMethod(field, "validate", Q_RETURN_ARG(QVariant, valid)));
    EXPECT_FALSE(valid.toBool());
  }
}

using KitSettingsFields = KitQmlFixture;

// A field with a validator keeps room for its message from the start, so its height stays the same
// when the error appears. One without a validator grows when errorText is set.
TEST_F(KitSettingsFields, AValidatorReservesTheMessageLine) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarTextField { objectName: "reserved"; width: 300; title: "name"; validator: v => v === "" ? "Required" : null }
      VelmarTextField { objectName: "growing"; width: 300; title: "name" }
      VelmarTextField { objectName: "hiddenTitled"; width: 300; title: "pin"; obscureText: true }
      VelmarTextField { objectName: "hiddenBare"; width: 300; obscureText: true }
    })"));
  QQuickItem* reserved = find("reserved");
  QQuickItem* growing = find("growing");
  // Both heights are taken before any error is shown, as the later comparisons are relative to
  // them.
  const double reservedBefore = reserved->height();
  const double growingBefore = growing->height();
  QMetaObject::invokeMethod(reserved, "validate");
  growing->setProperty("errorText", QStringLiteral("Server says no"));
  settle();
  EXPECT_EQ(findIn(reserved, "fieldTitle")->property("text").toString(), QStringLiteral("Name"));
  EXPECT_EQ(reserved->height(), reservedBefore);
  EXPECT_GT(growing->height(), growingBefore);
  for (const char* name : {"hiddenTitled", "hiddenBare"}) {
    // 2 is TextInput.Password. The titled and the untitled field both have to mask their input.
    EXPECT_EQ(findIn(find(name), "fieldInput")->property("echoMode").toInt(), 2) << name;
  }
}

// An item flagged printerKind is shown by its display name: the value "windows" appears as
// "Windows". The long text must be cut at exactly three lines.
TEST_F(KitSettingsFields, PrinterKindShowsItsNameAndLongTextEndsInAnEllipsis) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarDropdownButtonFormField {
        objectName: "kind"; width: 300; title: "printer"; value: "windows"
        items: [{value: "lan", text: "lan", printerKind: true}, {value: "windows", text: "windows", printerKind: true}]
      }
      CustomText {
        objectName: "three"; width: 120; maxLines: 3
        text: "one two three four five six seven eight nine ten eleven twelve thirteen fourteen"
      }
    })"));
  settle();
  EXPECT_EQ(findIn(find("kind"), "dropdownText")->property("text").toString(), QStringLiteral("Windows"));
  QQuickItem* three = find("three");
  EXPECT_TRUE(three->property("truncated").toBool());
  EXPECT_EQ(three->property("lineCount").toInt(), 3);
  EXPECT_EQ(three->property("textFormat").toInt(), 0);  // Text.PlainText
}

// A record model's rows are chosen by position: the closed face shows the
// chosen row's text and follows a change of the rows, the list shows every
// row and a tap hands the owner the row's position.
TEST_F(KitSettingsFields, ADropdownOverARecordModelChoosesRowsByPosition) {
  RecordListModel<KitTestChoice> choices;
  choices.setRecords(
      {{QStringLiteral("Ana"), QStringLiteral("first")}, {QStringLiteral("Bo"), QStringLiteral("second")}});
  ASSERT_TRUE(load(R"(
    Column {
      width: 300
      KitDropdownField {
        objectName: "byText"; width: 300; value: 1; hint: "pick"
        property int chosen: -1
        changeAction: value => chosen = value
      }
      KitDropdownField { objectName: "byLabel"; width: 300; value: 0; textRole: "label" }
    })"));
  QQuickItem* byText = find("byText");
  // The model is a C++ object, so it is attached after loading. `value` is already set by then,
  // and the face has to resolve it once the rows arrive.
  byText->setProperty("items", QVariant::fromValue<QObject*>(&choices));
  find("byLabel")->setProperty("items", QVariant::fromValue<QObject*>(&choices));
  settle();
  EXPECT_EQ(findIn(byText, "dropdownText")->property("text").toString(), QStringLiteral("Bo"));
  EXPECT_EQ(findIn(find("byLabel"), "dropdownText")->property("text").toString(), QStringLiteral("first"));

  // `value` stays 1 while the rows are replaced, so the face moves from "Bo" to the new second
  // row, "Di".
  choices.setRecords({{QStringLiteral("Cy"), QString()}, {QStringLiteral("Di"), QString()}});
  settle();
  EXPECT_EQ(findIn(byText, "dropdownText")->property("text").toString(), QStringLiteral("Di"));
  // Position 5 lies beyond the two rows, so the face falls back to the hint.
  byText->setProperty("value", 5);
  settle();
  EXPECT_EQ(findIn(byText, "dropdownText")->property("text").toString(), QStringLiteral("pick"));

  tap(findIn(byText, "dropdownFace"));
  settle();
  // The open list belongs to a popup, whose items are not children of the field, so the search
  // starts at the window's content item.
  const QList<QQuickItem*> entries = findAllIn(window->contentItem(), "dropdownEntry");
  ASSERT_EQ(entries.size(), 2);
  tap(entries.at(0));
  settle();
  // `chosen` starts at -1, so a 0 here proves that the tap reported the first position.
  EXPECT_EQ(byText->property("chosen").toInt(), 0);

  // Plain texts, as a string list property hands them, are chosen by position too.
  byText->setProperty("items", QStringList{QStringLiteral("Lan"), QStringLiteral("USB")});
  byText->setProperty("value", 1);
  settle();
  EXPECT_EQ(findIn(byText, "dropdownText")->property("text").toString(), QStringLiteral("USB"));
}

// A list longer than the room below the field scrolls inside its popup, so
// that its last entries can still be chosen.
TEST_F(KitSettingsFields, ADropdownLongerThanItsRoomScrollsToItsLastEntry) {
  // With the window 320 high and the field at y 8, thirteen entries cannot fit below it, which
  // forces the list to scroll.
  window->resize(400, 320);
  ASSERT_TRUE(load(R"(
    Item {
      width: 400; height: 320
      KitDropdownField {
        objectName: "long"; y: 8; width: 300; value: 0
        property int chosen: -1
        changeAction: value => chosen = value
      }
    })"));
  QQuickItem* field = find("long");
  QStringList texts;
  for (int i = 0; i < 13; ++i) texts << QStringLiteral("Section %1").arg(i);
  field->setProperty("items", texts);
  settle();
  tap(findIn(field, "dropdownFace"));
  settle();
  QQuickItem* list = findIn(window->contentItem(), "dropdownEntries");
  ASSERT_NE(list, nullptr);
  EXPECT_LT(list->height(), list->property("contentHeight").toReal());
  EXPECT_TRUE(list->property("interactive").toBool());
  // The furthest scroll position is content height minus visible height: content of 520 in a view
  // of 280 would give 240.
  list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
  settle();
  const QList<QQuickItem*> entries = findAllIn(window->contentItem(), "dropdownEntry");
  // Counts the entries scrolled out of view as well, so the list has to keep an item for each row.
  // Otherwise `last()` might not be row 12.
  ASSERT_EQ(entries.size(), 13);
  tap(entries.last());
  settle();
  EXPECT_EQ(field->property("chosen").toInt(), 12);
}

// Gives each test its own preference file. The store is a process-wide singleton, so it is closed
// before opening, in case an earlier test left it open, and again afterwards.
class KitPasswordPopup : public KitQmlFixture {
 protected:
  void SetUp() override {
    KitQmlFixture::SetUp();
    store.closeForTests();
    store.open(dir.filePath(QStringLiteral("prefs.json")));
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
  // The QML side is torn down while the store is still open. The store is then closed before `dir`
  // is destroyed and deletes the file.
  void TearDown() override {
    KitQmlFixture::TearDown();
    store.closeForTests();
  }
  QTemporaryDir dir;
  PreferenceStore& store = PreferenceStore::instance();

  // Reads from the current root, so it is meaningful only after a successful load.
  QVariantList answers() const { return root->property("answers").toList(); }
};

// Follows the popup through refused entries, a confirmed one and a cancel. The result action
// records true or false from `confirmed`, or "dismissed" when it is given null.
TEST_F(KitPasswordPopup, OnlyTheConfiguredCodeConfirms) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      property var answers: []
      VelmarPasswordPopup {
        objectName: "popup"
        resultAction: m => answers = answers.concat([m === null ? "dismissed" : m.confirmed])
      }
    })"));
  QQuickItem* popupItem = nullptr;
  // The popup is not a visual item itself, so it is found as a QObject child, and its controls are
  // then searched inside its contentItem.
  QObject* popup = root->findChild<QObject*>(QStringLiteral("popup"));
  ASSERT_TRUE(popup);
  QMetaObject::invokeMethod(popup, "show", Q_ARG(QVariant, QVariant()));
  QCoreApplication::processEvents();
  popupItem = popup->property("contentItem").value<QQuickItem*>();
  ASSERT_TRUE(popupItem);
  EXPECT_EQ(findIn(popupItem, "passwordPopupTitle")->property("text").toString(), QStringLiteral("Deleting data"));
  QQuickItem* field = findIn(popupItem, "passwordPopupField");
  EXPECT_EQ(findIn(field, "fieldInput")->property("echoMode").toInt(), 2);

  QQuickItem* done = findIn(popupItem, "passwordPopupDone");
  // The field is still empty here. Done must neither close the popup nor report a result.
  tap(done);
  EXPECT_TRUE(popup->property("opened").toBool());
  findIn(field, "fieldInput")->forceActiveFocus();
  for (char c : std::string("12345")) QTest::keyClick(window.get(), c);
  tap(done);
  EXPECT_TRUE(popup->property("opened").toBool());
  // Refused attempts are silent: the owner hears nothing until the popup closes with a result.
  EXPECT_TRUE(answers().isEmpty());

  QQuickItem* input = findIn(field, "fieldInput");
  // The refused entry is still in the input, and new keys would be added to it, so it is emptied
  // first.
  input->setProperty("text", QString());
  input->forceActiveFocus();
  for (char c : std::string("73914")) QTest::keyClick(window.get(), c);
  tap(done);
  EXPECT_FALSE(popup->property("opened").toBool());

  store.set(VelmarPasswordPopupCode::kSettingKey, "24680");
  QMetaObject::invokeMethod(popup, "show", Q_ARG(QVariant, QVariant()));
  QCoreApplication::processEvents();
  tap(findIn(popupItem, "passwordPopupCancel"));
  // true comes from the accepted entry and false from Cancel, which reports a result of its own
  // and not a dismissal.
  EXPECT_EQ(answers(), (QVariantList{true, false}));
}

using KitPlainText = KitQmlFixture;

// Names, reasons and addresses come from the database and from peers; markup
// in them must show as typed, never be rendered.
TEST_F(KitPlainText, EveryTextOfTheFieldsShowsDataAsTyped) {
  ASSERT_TRUE(load(R"(
    Column {
      width: 600
      property string sample: "<b>Bold</b> &amp; <img src='file:///etc/passwd'>"
      CustomTextField { label: sample; labelSuffix: sample; hintText: sample; validator: v => sample }
      VelmarTextField { title: sample; hint: sample; errorText: sample }
      VelmarDropdownButtonFormField { title: sample; hint: sample; errorText: sample; items: [{value: 1, text: sample}]; value: 1 }
      CustomDropDownTextField { label: sample; items: [{value: 1, text: sample}]; value: 1 }
      YorvDropDownTextField { label: sample; items: [{value: 1, text: sample}]; value: 1 }
      VelmarTextFormField { decoration: ({labelText: sample, prefixText: sample, helperText: sample}) }
      VelmarOutlinedTextField { label: sample; helperText: sample; controller: VelmarTextController {} }
      VelmarMenuItem { text: sample }
      VelmarSignatureField { placeholder: sample }
      CustomText { text: sample }
    })"));
  int texts = 0;
  // A std::function gives the lambda a name it can call itself by while it descends through the
  // child items.
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    // Matching by class name needs no private Qt header and also covers types derived from Text.
    if (item->inherits("QQuickText")) {
      ++texts;
      // 0 is Text.PlainText. The default, AutoText, would render a string that looks like markup.
      EXPECT_EQ(item->property("textFormat").toInt(), 0) << item->property("text").toString().toStdString();
    }
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(root.get());
  // Guards against an empty pass: if the snippet built few texts, the loop above would have next
  // to nothing to check.
  EXPECT_GT(texts, 15);
}

#include "kit_app_fields_test.moc"
