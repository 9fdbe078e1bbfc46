/*
 * Tests the dialogs that ask for a reason, a note or a tax exemption, from plain C++ state up to
 * taps on their QML. KitReasonNote adds helpers for reading a list's actions and typing into a
 * field. The two fixtures built on it hold a C++ dialog object and a page that draws it: show
 * makes both, a tap or a direct call answers, and the callbacks write into lists of the fixture.
 * Those lists live on across several shows, so a test clears them where it needs a fresh start.
 */
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "ui_kit/dialogs/kit_void_reason_dialog.h"
#include "ui_kit/dialogs/quenda_reason_dialog.h"
#include "ui_kit/dialogs/reason_picker_state.h"
#include "ui_kit/dialogs/tax_exempt_sheet.h"

namespace {

class KitReasonNote : public KitQmlFixture {
 protected:
  void SetUp() override {
    KitQmlFixture::SetUp();
    // The checks compare titles and buttons with English words, so the language is set before any
    // QML is loaded.
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
  // Loads a picker under a host that records what it does: `loads` counts the calls of loadReasons
  // and `chosen` gathers each text given to selectAction. Two of the notes have the code -1 and
  // one has -5, so a kind may show some of them or none. Each call replaces the former host, and
  // its records start empty.
  QQuickItem* picker(int kind) {
    return load(QByteArrayLiteral(R"(
      Item {
        anchors.fill: parent
        property var chosen: []
        property int loads: 0
        property alias picker: picker
        QuendaOrderReasonPicker {
          id: picker
          kind: )") + QByteArray::number(kind) + R"(
          notes: [{id: "1", name: "Burnt", itemid: "-1", parentid: "0"},
                  {id: "2", name: "Birthday", itemid: "-5", parentid: "0"},
                  {id: "3", name: "Wrong dish", itemid: "-1", parentid: "0"}]
          loadReasons: () => parent.loads++
          selectAction: text => parent.chosen = parent.chosen.concat([text])
        }
      })");
  }
  QStringList chosen() const { return root->property("chosen").toStringList(); }
  // Returns the whole action rather than its label, matched by the label's exact text. It gives
  // null when no action has that text, which tap cannot take.
  QQuickItem* actionNamed(const QString& text) const {
    for (QQuickItem* action : findAll("alertAction"))
      if (findIn(action, "alertActionText")->property("text").toString() == text) return action;
    return nullptr;
  }
  // The texts come in item tree order, so comparing the list also checks the order of the actions.
  QStringList actionTexts() const {
    QStringList texts;
    for (QQuickItem* text : findAll("alertActionText")) texts << text->property("text").toString();
    return texts;
  }
  // Keys go to the item with active focus, so the input gets it first. One key click for each
  // character lets the field filter the text as it would real typing; only Latin-1 characters can
  // be sent this way.
  void type(QQuickItem* field, const QString& text) {
    QQuickItem* input = findIn(field, "fieldInput");
    input->forceActiveFocus();
    for (const QChar c : text) QTest::keyClick(window.get(), c.toLatin1());
    QCoreApplication::processEvents();
  }
};

TEST(ReasonPickerStateTest, ReasonsOfAKindByItsCode) {
  struct Case {
    ReasonType kind;
    const char* code;
  };
  QVariantList notes;
  // Each note is named after its own code, so the resulting list tells which code passed the
  // filter. The code -2 belongs to none of the kinds tried below and must stay out of all their
  // lists.
  for (const char* code : {"-6", "-5", "-4", "-3", "-1", "-2"})
    notes << QVariantMap{{"name", QString::fromLatin1(code)}, {"itemid", QString::fromLatin1(code)}};
  for (const Case& c : {Case{ReasonType::surcharge, "-6"}, Case{ReasonType::compliment, "-5"},
                        Case{ReasonType::priceAdjustment, "-4"}, Case{ReasonType::customDiscount, "-3"},
                        Case{ReasonType::voided, "-1"}}) {
    ReasonPickerState state;
    state.setKind(static_cast<int>(c.kind));
    state.setNotes(notes);
    // The QML engine makes this call itself once the properties are set; a state made in C++ needs
    // it by hand, after the kind and the notes.
    state.componentComplete();
    EXPECT_EQ(state.reasons(), QStringList{QString::fromLatin1(c.code)}) << c.code;
    EXPECT_FALSE(state.customMode()) << c.code;
  }
  ReasonPickerState none;  // a kind without reasons asks for an own reason at once
  none.setKind(static_cast<int>(ReasonType::surcharge));
  // The only note has the code of voided, -1, while surcharge looks for -6.
  none.setNotes({QVariantMap{{"name", "Late"}, {"itemid", "-1"}}});
  none.componentComplete();
  EXPECT_TRUE(none.customMode());
  EXPECT_TRUE(none.reasons().isEmpty());
}

TEST(ReasonPickerStateTest, TypedReasonDropsMarkupAndSymbols) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  // Only the characters themselves go, not the spaces around them: "50% off & more" keeps both
  // spaces beside the dropped sign, so two stand in a row. Of "<b>x</b>" the angle brackets go
  // while letters and the slash stay, which gives "bx/b".
  const std::vector<Case> cases = {
      {"a.b@c", "abc"},
      {"late, 5 min", "late 5 min"},
      {"<b>x</b>", "bx/b"},
      {"50% off & more", "50 off  more"},
      {"caf\xC3\xA9 \xE2\x99\xA5 \xE2\x84\xA2 \xC2\xA9", "caf\xC3\xA9   "},
      {"no-change_here!", "no-change_here!"},
  };
  // The cases are UTF-8 bytes, so both sides are decoded as such; read as Latin-1, an accented
  // letter would become two characters.
  for (const Case& c : cases)
    EXPECT_EQ(ReasonPickerState::withoutForbidden(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept)) << c.typed;
}

TEST_F(KitReasonNote, ReasonListOffersTheKindsReasonsThenOwnReasonAndCancel) {
  QQuickItem* host = picker(4);  // voided
  ASSERT_TRUE(host);
  settle();
  EXPECT_EQ(host->property("loads").toInt(), 1);
  EXPECT_EQ(find("alertTitle")->property("text").toString(), QStringLiteral("Void"));
  // "Birthday" has the code -5 and is left out for a void. The others keep the order of the notes,
  // and the two fixed actions come last.
  EXPECT_EQ(actionTexts(), (QStringList{"Burnt", "Wrong dish", "Your reason", "Cancel"}));
  tap(actionNamed(QStringLiteral("Wrong dish")));
  EXPECT_EQ(chosen(), QStringList{"Wrong dish"});
  EXPECT_FALSE(host->property("picker").value<QQuickItem*>()->isVisible());

  // This deletes the first host, so from here on the picker is read through root and `host` must
  // not be used.
  picker(4);
  settle();
  tap(actionNamed(QStringLiteral("Cancel")));
  EXPECT_TRUE(chosen().isEmpty());
  EXPECT_FALSE(root->property("picker").value<QQuickItem*>()->isVisible());
}

TEST_F(KitReasonNote, OwnReasonIsFilteredTrimmedAndNeverBlank) {
  struct Case {
    const char* name;
    int kind;
    bool viaList;  // reached through "Your reason" rather than by having no reasons
  };
  // Kind 3 finds nothing among the picker's notes and opens straight on the typed reason. 5 - 1 is
  // 4, voided, which opens on the list and needs one more tap.
  for (const Case& c : {Case{"kind without reasons", 3, false}, Case{"chosen from the list", 5 - 1, true}}) {
    picker(c.kind);
    settle();
    if (c.viaList) {
      EXPECT_FALSE(shown(find("ownReason"))) << c.name;
      tap(actionNamed(QStringLiteral("Your reason")));
    }
    ASSERT_TRUE(shown(find("ownReason"))) << c.name;
    EXPECT_FALSE(shown(find("reasonList"))) << c.name;
    EXPECT_EQ(find("ownReasonHeading")->property("text").toString(), QStringLiteral("Your reason"));
    QQuickItem* field = find("ownReasonField");
    // Real key clicks, so the filter works during typing: the dot and the at sign never stay in
    // the field.
    type(field, QStringLiteral("a.b@c"));
    EXPECT_EQ(findIn(field, "fieldInput")->property("text").toString(), QStringLiteral("abc")) << c.name;

    QObject* controller = root->property("picker").value<QObject*>()->property("controller").value<QObject*>();
    // Text set on the controller needs no key events. Adding blanks must report nothing and leave
    // the picker open, so that the next attempt works on the same picker.
    controller->setProperty("text", QStringLiteral("   "));
    tap(find("ownReasonAdd"));
    EXPECT_TRUE(chosen().isEmpty()) << c.name;
    EXPECT_TRUE(shown(find("ownReason"))) << c.name;
    // The blanks around the reason are cut when it is handed on, so " late " arrives as "late",
    // and as the only entry.
    controller->setProperty("text", QStringLiteral(" late "));
    tap(find("ownReasonAdd"));
    EXPECT_EQ(chosen(), QStringList{"late"}) << c.name;
  }
}

TEST_F(KitReasonNote, ReasonsLoadedLaterDoNotLeaveOwnReasonMode) {
  QQuickItem* host = load(R"(
    Item {
      anchors.fill: parent
      property alias picker: picker
      QuendaOrderReasonPicker { id: picker; kind: 4 }
    })");
  ASSERT_TRUE(host);
  QObject* state = host->property("picker").value<QObject*>()->property("pickerState").value<QObject*>();
  // No notes have come yet, so the kind has no reasons and the picker starts with the typed
  // reason. Notes that arrive later fill the list but do not switch the mode, so someone who is
  // already typing is not thrown back to the list.
  EXPECT_TRUE(state->property("customMode").toBool());
  state->setProperty("notes", QVariantList{QVariantMap{{"name", "Burnt"}, {"itemid", "-1"}}});
  EXPECT_EQ(state->property("reasons").toStringList(), QStringList{"Burnt"});
  EXPECT_TRUE(state->property("customMode").toBool());
}

// The void's question keeps itself open on an empty note and on one of
// blanks alone, which would void with no reason once trimmed, and hands a
// note on as typed, once.
TEST(KitVoidReasonDialogTest, ANoteOfBlanksIsNoReasonAndATypedNoteGoesOnOnce) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const bool portrait : {false, true}) {
    QStringList confirmed;
    // Appending keeps count: a second call of the callback would show as a second entry.
    KitVoidReasonDialog dialog(portrait, [&](QString note) { confirmed << note; });
    EXPECT_EQ(dialog.title(), portrait ? QStringLiteral("Void Order") : QStringLiteral("Void"));
    for (const char* blank : {"", "   ", "\t \n"}) {
      dialog.setNote(QLatin1String(blank));
      dialog.yes();
      EXPECT_EQ(dialog.refusal(), QStringLiteral("Note cannot be empty")) << blank;
      EXPECT_TRUE(dialog.isOpen()) << blank;
      // The message is cleared before the next blank is tried, so an old refusal cannot pass for a
      // new one.
      dialog.dismissRefusal();
      EXPECT_TRUE(dialog.refusal().isEmpty());
    }
    dialog.setNote(QStringLiteral(" spilt "));
    dialog.yes();
    // The second yes meets a closed dialog and must not confirm again.
    dialog.yes();
    EXPECT_FALSE(dialog.isOpen());
    EXPECT_EQ(confirmed, QStringList{" spilt "}) << portrait;
  }
}

TEST_F(KitReasonNote, NoteDialogsApplyOnlyANonBlankTrimmedNote) {
  struct Case {
    const char* type;
    const char* applyName;
    const char* title;
    const char* applyText;
  };
  // The two dialogs keep the same rules and differ in their texts and in the object name of the
  // button that saves.
  for (const Case& c : {Case{"VelmarNoteDialog", "noteApply", "Add", "Apply"},
                        Case{"VelmarNoteYorvDialog", "noteSave", "Add note", "Save"}}) {
    QQuickItem* host = load(QByteArrayLiteral(R"(
      Item {
        anchors.fill: parent
        property var saved: []
        property alias dialog: dialog
        )") + c.type + R"( {
          id: dialog
          startText: "  no onions "
          saveAction: text => parent.saved = parent.saved.concat([text])
        }
      })");
    ASSERT_TRUE(host);
    settle();
    QQuickItem* dialog = host->property("dialog").value<QQuickItem*>();
    QObject* controller = dialog->property("controller").value<QObject*>();
    ASSERT_TRUE(controller);
    // Being a child object of the dialog, the controller is deleted together with it.
    EXPECT_EQ(controller->parent(), dialog) << c.type;
    EXPECT_EQ(find("noteTitle")->property("text").toString(), QString::fromUtf8(c.title)) << c.type;
    QQuickItem* apply = find(c.applyName);
    ASSERT_TRUE(shown(apply)) << c.type;
    EXPECT_EQ(findIn(apply, "buttonLabel")->property("text").toString(), QString::fromUtf8(c.applyText));
    // The start text is shown with its blanks; they are cut only when the note is saved.
    EXPECT_EQ(findIn(dialog, "fieldInput")->property("text").toString(), QStringLiteral("  no onions "));
    EXPECT_FALSE(apply->property("disabled").toBool()) << c.type;

    QQuickItem* clear = findIn(dialog, "defaultSuffix");
    ASSERT_TRUE(shown(clear)) << c.type;
    tap(clear);
    EXPECT_EQ(controller->property("text").toString(), QString()) << c.type;
    EXPECT_TRUE(apply->property("disabled").toBool()) << c.type;
    controller->setProperty("text", QStringLiteral("   "));
    EXPECT_TRUE(apply->property("disabled").toBool()) << c.type;
    // The button is disabled at this point, and the tap shows that it really saves nothing rather
    // than just looking disabled.
    tap(apply);
    EXPECT_TRUE(host->property("saved").toStringList().isEmpty()) << c.type;

    controller->setProperty("text", QStringLiteral(" extra cheese "));
    tap(apply);
    EXPECT_EQ(host->property("saved").toStringList(), QStringList{"extra cheese"}) << c.type;
    EXPECT_FALSE(dialog->isVisible()) << c.type;
  }
}

}  // namespace

namespace {

// The second edition's picker as the dialog host draws it.
class QuendaReasonDialogTest : public KitReasonNote {
 protected:
  // The page reads from the dialog, so it is destroyed first. The base class then finds root
  // already empty and goes on with the window.
  void TearDown() override {
    root.reset();
    dialog.reset();
    KitReasonNote::TearDown();
  }
  void show(ReasonType kind, QVariantList notes) {
    root.reset();  // the page goes before the dialog it draws
    // The callbacks add to members of the fixture, so `loads` and `answers` run on over several
    // shows in one test.
    dialog = std::make_unique<QuendaReasonDialog>(
        kind, std::move(notes), [this] { ++loads; }, [this](QString reason) { answers << reason; });
    // What waits for the dialog reads the answer when it closes.
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, [this] { answersAtClose = answers; });
    // The Loader stays inactive while `dlg` is null, so the overlay is not built until the dialog
    // is set below and never sees a null one at its creation.
    QQuickItem* page = load(R"(
      Item {
        id: page
        anchors.fill: parent
        property QuendaReasonDialog dlg: null
        Loader {
          anchors.fill: parent
          active: page.dlg !== null
          sourceComponent: Component { QuendaReasonPickerOverlay { dialog: page.dlg } }
        }
      })");
    ASSERT_TRUE(page);
    page->setProperty("dlg", QVariant::fromValue<QObject*>(dialog.get()));
    settle();
  }
  // One note for voided (-1) and one for compliment (-5), so a surcharge finds no reason here.
  static QVariantList notes() {
    return {QVariantMap{{"id", "1"}, {"name", "Burnt"}, {"itemid", "-1"}, {"parentid", "0"}},
            QVariantMap{{"id", "2"}, {"name", "Birthday"}, {"itemid", "-5"}, {"parentid", "0"}}};
  }
  std::unique_ptr<QuendaReasonDialog> dialog;
  int loads = 0;
  QStringList answers;
  // A copy of the answers taken at the moment of closing. If a reason were handed on only after
  // the close, this list would lack it although `answers` had it.
  QStringList answersAtClose;
};

TEST_F(QuendaReasonDialogTest, AChosenReasonIsHandedOnOnceBeforeTheDialogCloses) {
  show(ReasonType::voided, notes());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(actionTexts(), (QStringList{"Burnt", "Your reason", "Cancel"}));
  // A newer list of reasons shows while the picker is open.
  QVariantList more = notes();
  more << QVariantMap{{"id", "3"}, {"name", "Wrong dish"}, {"itemid", "-1"}, {"parentid", "0"}};
  dialog->setNotes(more);
  settle();
  EXPECT_EQ(actionTexts(), (QStringList{"Burnt", "Wrong dish", "Your reason", "Cancel"}));
  tap(actionNamed(QStringLiteral("Wrong dish")));
  settle();
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_EQ(answers, QStringList{"Wrong dish"});
  EXPECT_EQ(answersAtClose, QStringList{"Wrong dish"});
  // The dialog is closed already, so a direct choice must be ignored and the first answer stays
  // the only one.
  dialog->choose(QStringLiteral("Burnt"));
  EXPECT_EQ(answers, QStringList{"Wrong dish"});
}

TEST_F(QuendaReasonDialogTest, CancelAndADismissalCloseWithoutAReason) {
  struct Case {
    const char* name;
    ReasonType kind;
    const char* cancel;  // the list's action or the own-reason button
  };
  for (const Case& c : {Case{"from the list", ReasonType::voided, "alertAction"},
                        Case{"own reason", ReasonType::surcharge, "ownReasonCancel"}}) {
    // The fixture lives through both rounds, so answers of the first must not count in the second.
    answers.clear();
    show(c.kind, notes());
    // Actions of the list share one object name, so Cancel is picked by its text; the own-reason
    // button has a name of its own.
    if (std::string(c.cancel) == "alertAction") {
      tap(actionNamed(QStringLiteral("Cancel")));
    } else {
      ASSERT_TRUE(shown(find("ownReason"))) << c.name;
      tap(find(c.cancel));
    }
    settle();
    EXPECT_FALSE(dialog->isOpen()) << c.name;
    EXPECT_TRUE(answers.isEmpty()) << c.name;
  }
  show(ReasonType::voided, notes());
  // Closes the dialog from C++, without a tap on either of its buttons.
  dialog->dismiss();
  EXPECT_FALSE(dialog->isOpen());
  EXPECT_TRUE(answers.isEmpty());
}

TEST_F(QuendaReasonDialogTest, AKindWithoutReasonsTakesTheTypedReasonTrimmed) {
  show(ReasonType::compliment, {});
  ASSERT_TRUE(shown(find("ownReason")));
  QObject* picker = nullptr;
  // The page does not expose the picker, so it is reached as the parent of its own-reason part.
  // That holds only while this part is a direct child of the picker.
  for (QQuickItem* item : findAll("ownReason")) picker = item->parentItem();
  ASSERT_TRUE(picker);
  picker->property("controller").value<QObject*>()->setProperty("text", QStringLiteral("  late  "));
  tap(find("ownReasonAdd"));
  settle();
  EXPECT_EQ(answersAtClose, QStringList{"late"});
  EXPECT_FALSE(dialog->isOpen());
}

}  // namespace

namespace {

// The one tax-exemption sheet as the dialog host draws it, in the look that
// asks the name and the number at the window's foot and in the card whose
// calculator takes the number.
class TaxExemptSheetTest : public KitReasonNote {
 protected:
  void TearDown() override {
    root.reset();
    sheet.reset();
    KitReasonNote::TearDown();
  }
  // `asksName` chooses the look along with the fields: the foot asks for both name and number, the
  // card for the number alone. `exists` says whether an exemption is there already, which decides
  // what the card opens with.
  void show(bool asksName, bool exists) {
    root.reset();
    TaxExemptSheet::Options options;
    options.asksName = asksName;
    options.exists = exists;
    options.look = asksName ? TaxExemptSheet::Look::foot : TaxExemptSheet::Look::card;
    // Each callback writes one line, number before name, such as "apply ID-7|Ann Lee". One list
    // thus shows which callback ran, with what and how often. It is not cleared here, so it
    // gathers over several shows.
    options.applied = [this](QString id, QString name) { sent << "apply " + id + "|" + name; };
    options.edited = [this](QString id, QString name) { sent << "edit " + id + "|" + name; };
    options.removed = [this] { sent << QStringLiteral("remove"); };
    sheet = std::make_unique<TaxExemptSheet>(std::move(options));
    QQuickItem* page = load(R"(
      Item {
        id: page
        anchors.fill: parent
        property TaxExemptSheet dlg: null
        Loader {
          anchors.fill: parent
          active: page.dlg !== null
          sourceComponent: Component { TaxExemptSheetView { dialog: page.dlg } }
        }
      })");
    ASSERT_TRUE(page);
    page->setProperty("dlg", QVariant::fromValue<QObject*>(sheet.get()));
    settle();
  }
  // The field has to be on the page, as the result of find is used unchecked.
  QString error(const char* field) const { return find(field)->property("errorText").toString(); }
  std::unique_ptr<TaxExemptSheet> sheet;
  QStringList sent;
};

TEST_F(TaxExemptSheetTest, TheNameAndNumberAreBothNeededAndHandedOnTrimmedOnce) {
  struct Case {
    const char* name;
    const char* id;
    bool nameRefused;
    bool idRefused;
  };
  // Each case leaves out the name, the number or both, and a name of one blank counts as left out.
  for (const Case& c : std::vector<Case>{{"Ann Lee", "", false, true}, {" ", "ID-7", true, false}, {"", "", true, true}}) {
    sent.clear();
    show(true, false);
    sheet->accept(QLatin1String(c.name), QLatin1String(c.id));
    settle();
    EXPECT_TRUE(sheet->isOpen()) << c.name << "|" << c.id;
    EXPECT_TRUE(sent.isEmpty());
    // Compared with the expected flag rather than just checked for a message, so a refusal shown
    // at the wrong field fails as well.
    EXPECT_EQ(error("taxExemptName") == "Field is empty", c.nameRefused) << c.name << "|" << c.id;
    EXPECT_EQ(error("taxExemptId") == "Field is empty", c.idRefused) << c.name << "|" << c.id;
  }
  // Typed into the fields, the messages go as the text comes; Accept hands
  // both on and closes.
  sent.clear();
  show(true, false);
  ASSERT_TRUE(shown(find("taxExemptName")));
  EXPECT_FALSE(shown(find("taxExemptCalculator")));
  EXPECT_TRUE(findIn(find("taxExemptName"), "fieldInput")->hasActiveFocus());
  // Blanks are typed around both values on purpose: " Ann Lee " and "ID-7 " have to arrive as "Ann
  // Lee" and "ID-7".
  type(find("taxExemptName"), QStringLiteral(" Ann Lee "));
  type(find("taxExemptId"), QStringLiteral("ID-7 "));
  settle();
  EXPECT_EQ(error("taxExemptName"), QString());
  EXPECT_EQ(error("taxExemptId"), QString());
  tap(find("taxExemptAccept"));
  settle();
  EXPECT_FALSE(sheet->isOpen());
  EXPECT_EQ(sent, QStringList{"apply ID-7|Ann Lee"});
  // A second accept after the close has good values and still must send nothing.
  sheet->accept(QStringLiteral("Bo"), QStringLiteral("ID-8"));
  EXPECT_EQ(sent.size(), 1);
}

TEST_F(TaxExemptSheetTest, DenyATapBesideItAndADismissalHandNothingOnAndTheSheetTakesItsTaps) {
  struct Case {
    const char* name;
    std::function<void()> close;
  };
  // The functions look their items up only when they run, after show has loaded the page of that
  // round. Looked up here, before the first show, there would be no root to search.
  const std::vector<Case> cases = {
      {"deny", [this] { tap(find("taxExemptDeny")); }},
      {"beside it", [this] { tap(root.get(), QPointF(10, 10)); }},
      {"dismissed", [this] { sheet->dismiss(); }},
  };
  for (const Case& c : cases) {
    show(true, false);
    // A tap on the sheet itself, between its fields, closes nothing.
    QQuickItem* panel = find("taxExemptSheet");
    ASSERT_TRUE(panel);
    // Four in from the right edge and four down from the top lies on the panel but on no field.
    // Did the panel let the tap through, it would count as one beside the sheet and close it.
    tap(panel, QPointF(panel->width() - 4, 4));
    EXPECT_TRUE(sheet->isOpen()) << c.name;
    c.close();
    settle();
    EXPECT_FALSE(sheet->isOpen()) << c.name;
  }
  // Nothing clears the list between the rounds, so one check at the end covers all three ways of
  // closing.
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(TaxExemptSheetTest, AnExemptionThereIsEditedOnTheCalculatorOrRemoved) {
  // With an exemption there, the card first asks what to do with it; the calculator comes only
  // after Edit.
  show(false, true);
  ASSERT_TRUE(shown(find("taxExemptQuestion")));
  EXPECT_FALSE(shown(find("taxExemptCalculator")));
  tap(find("taxExemptEdit"));
  settle();
  EXPECT_TRUE(sheet->isOpen());
  EXPECT_FALSE(shown(find("taxExemptQuestion")));
  EXPECT_TRUE(shown(find("taxExemptCalculator")));
  EXPECT_FALSE(shown(find("taxExemptName")));
  // The card asks for no name, so it is passed empty. The number is text: its blanks are cut but
  // its leading zeros stay, which gives "edit 0071|".
  sheet->accept(QString(), QStringLiteral(" 0071 "));
  EXPECT_FALSE(sheet->isOpen());

  show(false, true);
  sheet->accept(QString(), QStringLiteral("0072"));  // no entry shown yet
  // The question is still up, so the number is not taken and the sheet stays open for Remove.
  EXPECT_TRUE(sheet->isOpen());
  tap(find("taxExemptRemove"));
  settle();
  EXPECT_FALSE(sheet->isOpen());
  // On the calculator a blank number closes it with nothing.
  show(false, false);
  sheet->accept(QString(), QStringLiteral(" "));
  EXPECT_FALSE(sheet->isOpen());
  // Of the three accepts only the first left a trace, and it came as an edit, not an apply,
  // because an exemption was there; the other line is from Remove.
  EXPECT_EQ(sent, (QStringList{"edit 0071|", "remove"}));
}

}  // namespace
