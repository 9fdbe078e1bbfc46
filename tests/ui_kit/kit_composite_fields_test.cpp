/*
 * Types, taps and scrolls in the kit's composite controls: fields with suggestion lists, a search
 * field, a signature pad, pop-up menus and pickers. Suggestion lists and menus are reached through
 * the control's list or contentItem property rather than by searching below the control. Actions
 * given in QML append to arrays on the scene's root, and the tests read these to learn what was
 * called and in which order. Keyboard focus carries much of the behaviour, so steps that give or
 * take it must keep their place.
 */
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/velmar_theme.h"
#include "ui_kit/inputs/velmar_signature_pad.h"
#include "ui_kit/inputs/velmar_text_controller.h"

using KitAutoComplete = KitQmlFixture;

TEST_F(KitAutoComplete, OptionsWhileFocusedHoldBackValidation) {
  ASSERT_TRUE(load(R"(
    Column {
      property var offered: []
      VelmarAutoCompleteTextField {
        objectName: "complete"; width: 300; autovalidateMode: 2
        optionsBuilder: text => offered
        validator: v => v === "ok" ? null : "Pick a city"
      }
      VelmarTextFormField { objectName: "elsewhere"; width: 300 }
    })"));
  QQuickItem* complete = find("complete");
  QQuickItem* input = findIn(complete, "fieldInput");
  QQuickItem* field = findIn(complete, "autoCompleteInput");
  input->forceActiveFocus();
  QTest::keyClick(window.get(), 'a');
  // The builder returns an empty list for the first key, so nothing holds the message back: "a" is
  // not "ok" and the error shows at once.
  EXPECT_FALSE(complete->property("hasOptions").toBool());
  EXPECT_EQ(field->property("errorText").toString(), QStringLiteral("Pick a city"));

  // The builder reads offered when it is called, so the next key brings the two options in.
  root->setProperty("offered", QStringList{QStringLiteral("Almaty"), QStringLiteral("Astana")});
  QTest::keyClick(window.get(), 'l');
  EXPECT_TRUE(complete->property("hasOptions").toBool());
  EXPECT_EQ(field->property("errorText").toString(), QString());

  // The text is still wrong and offered still holds two names; only the focus has left, and that
  // lets the message back.
  findIn(find("elsewhere"), "fieldInput")->forceActiveFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(field->property("errorText").toString(), QStringLiteral("Pick a city"));
}

TEST_F(KitAutoComplete, ChoosingWithAControllerOnlySetsItsText) {
  ASSERT_TRUE(load(R"(
    VelmarAutoCompleteTextField {
      width: 300
      controller: VelmarTextController {}
      optionsBuilder: text => ["Almaty", "Astana"]
    })"));
  QQuickItem* input = find("fieldInput");
  input->forceActiveFocus();
  QTest::keyClick(window.get(), 'a');
  const QList<QQuickItem*> options = findAllIn(root->property("list").value<QQuickItem*>(), "autoCompleteOption");
  ASSERT_EQ(options.size(), 2);
  tap(options[1]);
  // The controller comes from the scene, so the choice has to be written into that object and not
  // into one of the field's own.
  auto* controller = root->property("controller").value<VelmarTextController*>();
  EXPECT_EQ(controller->text(), QStringLiteral("Astana"));
}

TEST_F(KitAutoComplete, TheArrowFocusesAndUnfocuses) {
  ASSERT_TRUE(load(R"(VelmarAutoCompleteTextField { width: 300 })"));
  QQuickItem* arrow = find("autoCompleteArrow");
  QQuickItem* input = find("fieldInput");
  ASSERT_TRUE(arrow);
  // The same arrow serves both ways: its icon code tells whether the input has focus, and a second
  // tap takes the focus away.
  EXPECT_EQ(arrow->property("iconCodePoint").toInt(), 0xE90B);
  tap(arrow);
  EXPECT_TRUE(input->hasActiveFocus());
  EXPECT_EQ(find("autoCompleteArrow")->property("iconCodePoint").toInt(), 0xE90A);
  tap(find("autoCompleteArrow"));
  EXPECT_FALSE(input->hasActiveFocus());
}

using KitSearchField = KitQmlFixture;

TEST_F(KitSearchField, CloseClearsFirstAndEveryChangeIsPassedAtOnce) {
  ASSERT_TRUE(load(R"(
    VelmarSearchField {
      width: 400
      property var calls: []
      changeAction: t => calls = calls.concat(["changed:" + t])
      closeAction: () => calls = calls.concat(["closed"])
    })"));
  find("fieldInput")->forceActiveFocus();
  QTest::keyClick(window.get(), 'a');
  QTest::keyClick(window.get(), 'b');
  // Forgets the calls made by typing, so that what follows comes from the close button alone.
  root->setProperty("calls", QVariantList());
  tap(find("searchClose"));
  QStringList calls;
  for (const QVariant& v : root->property("calls").toList()) calls << v.toString();
  ASSERT_FALSE(calls.isEmpty());
  EXPECT_EQ(calls.last(), QStringLiteral("closed"));
  // indexOf gives -1 for a missing entry, which would pass the order check below by itself, so
  // presence is checked first.
  EXPECT_TRUE(calls.contains(QStringLiteral("changed:")));
  EXPECT_LT(calls.indexOf(QStringLiteral("changed:")), calls.indexOf(QStringLiteral("closed")));
}

using KitSignatureField = KitQmlFixture;

TEST_F(KitSignatureField, PlaceholderUntilTheFirstStrokeAndAgainAfterClearing) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarSignatureField { objectName: "open"; width: 400; height: 135; placeholder: "Sign here" }
      VelmarSignatureField { objectName: "locked"; width: 400; height: 135; placeholder: "Sign here"; disabled: true }
    })"));
  QQuickItem* open = find("open");
  auto* pad = qobject_cast<VelmarSignaturePad*>(findIn(open, "signaturePad"));
  ASSERT_TRUE(pad);
  // A pad without strokes gives no image at all, rather than a blank one.
  EXPECT_TRUE(pad->isEmpty());
  EXPECT_TRUE(pad->toPng().isEmpty());
  EXPECT_TRUE(shown(findIn(open, "signaturePlaceholder")));

  const QPoint from = pad->mapToScene(QPointF(20, 20)).toPoint();
  // Press, move and release make one stroke, however many points it has; the image then opens with
  // the PNG signature.
  QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
  QTest::mouseMove(window.get(), from + QPoint(60, 10));
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + QPoint(80, 20));
  EXPECT_FALSE(pad->isEmpty());
  EXPECT_EQ(pad->strokes().size(), 1);
  EXPECT_FALSE(shown(findIn(open, "signaturePlaceholder")));
  EXPECT_TRUE(pad->toPng().startsWith("\x89PNG"));

  tap(findIn(open, "signatureClear"));
  EXPECT_TRUE(pad->isEmpty());
  EXPECT_TRUE(shown(findIn(open, "signaturePlaceholder")));

  QQuickItem* locked = find("locked");
  auto* lockedPad = qobject_cast<VelmarSignaturePad*>(findIn(locked, "signaturePad"));
  // A disabled field hides its placeholder although the pad is empty, and a tap leaves no ink.
  EXPECT_FALSE(shown(findIn(locked, "signaturePlaceholder")));
  tap(lockedPad);
  EXPECT_TRUE(lockedPad->isEmpty());
}

using KitPopup = KitQmlFixture;

namespace {

// Twenty rows of 50 px in a 200 px view make the page long enough to scroll. Only row 0 names its
// menu, so find("menu") has a single match. The Edit action logs opened as it is at the moment it
// runs.
const char* kMenuInList = R"(
  Item {
    width: 800; height: 600
    property var log: []
    ListView {
      objectName: "page"; width: 300; height: 200; clip: true
      model: 20
      delegate: Item {
        width: 300; height: 50
        VelmarPopupMenu {
          objectName: index === 0 ? "menu" : ""
          entries: [{text: "Edit", tapAction: () => log = log.concat(["edit:" + opened])},
                    {text: "Delete", selected: true}]
        }
      }
    }
  })";

}  // namespace

TEST_F(KitPopup, EscapeTapOutsideAndPageScrollClose) {
  ASSERT_TRUE(load(kMenuInList));
  QQuickItem* menu = find("menu");
  QQuickItem* button = findIn(menu, "popupMenuButton");
  ASSERT_TRUE(button);

  tap(button);
  ASSERT_TRUE(menu->property("opened").toBool());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  // Lets the event loop turn before the closed state is read.
  QTest::qWait(1);
  EXPECT_FALSE(menu->property("opened").toBool());

  tap(button);
  ASSERT_TRUE(menu->property("opened").toBool());
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_FALSE(menu->property("opened").toBool());

  tap(button);
  ASSERT_TRUE(menu->property("opened").toBool());
  // Scrolling the popup's own list leaves it open; scrolling the page closes it.
  auto* ownList = findIn(menu->property("contentItem").value<QQuickItem*>(), "popupMenuList");
  ASSERT_TRUE(ownList);
  ownList->setProperty("contentY", 4);
  EXPECT_TRUE(menu->property("opened").toBool());
  find("page")->setProperty("contentY", 30);
  EXPECT_FALSE(menu->property("opened").toBool());
}

TEST_F(KitPopup, AnEntryClosesTheListBeforeItsActionRuns) {
  ASSERT_TRUE(load(kMenuInList));
  QQuickItem* menu = find("menu");
  tap(findIn(menu, "popupMenuButton"));
  const QList<QQuickItem*> entries = findAllIn(menu->property("contentItem").value<QQuickItem*>(), "popupMenuEntry");
  ASSERT_EQ(entries.size(), 2);
  tap(entries[0]);
  const QVariantList log = root->property("log").toList();
  ASSERT_EQ(log.size(), 1);
  // The logged word is the menu's opened flag; "edit:true" would mean that the action ran with the
  // list still open.
  EXPECT_EQ(log[0].toString(), QStringLiteral("edit:false"));
}

TEST_F(KitPopup, ForcedWidthIsTheAnchorsAndAnUnchangedLayoutPlacesNothing) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      VelmarPopup {
        objectName: "popup"; x: 500; y: 40; width: 260; height: 40
        enforceLeaderWidth: true
        anchor: Component { Rectangle { color: "grey" } }
        content: Component { Rectangle { implicitWidth: 120; implicitHeight: 90 } }
      }
    })"));
  QQuickItem* popup = find("popup");
  QMetaObject::invokeMethod(popup, "open");
  QCoreApplication::processEvents();
  auto* overlay = popup->property("overlay").value<QObject*>();
  EXPECT_EQ(overlay->property("x").toDouble(), 500);
  // The anchor starts at y 40 and is 40 high, so the popup begins at 80. Its width is the anchor's
  // 260 and not the 120 that the content asks for.
  EXPECT_EQ(overlay->property("y").toDouble(), 80);
  EXPECT_EQ(overlay->property("width").toDouble(), 260);

  const int placements = popup->property("placements").toInt();
  // QML emits no change when a property is given the value it already holds, so the placement
  // count stays; the switch to false below is a real change and raises it.
  popup->setProperty("followerAnchor", 0);
  popup->setProperty("enforceLeaderWidth", true);
  EXPECT_EQ(popup->property("placements").toInt(), placements);
  popup->setProperty("enforceLeaderWidth", false);
  EXPECT_GT(popup->property("placements").toInt(), placements);
}

using KitMenu = KitQmlFixture;

TEST_F(KitMenu, TheSelectedValueIsReportedAndDismissingReportsNothing) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      property var chosen: []
      VelmarMenu {
        objectName: "menu"; x: 100; y: 100
        initialValue: "b"
        items: [{value: "a", text: "Alpha"}, {value: "b", text: "Beta"}]
        selectAction: v => chosen = chosen.concat([v])
      }
    })"));
  QQuickItem* menu = find("menu");
  QQuickItem* button = findIn(menu, "menuButton");
  tap(button);
  ASSERT_TRUE(menu->property("isOpen").toBool());
  EXPECT_TRUE(button->property("selected").toBool());
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_TRUE(root->property("chosen").toList().isEmpty());

  tap(button);
  QList<QQuickItem*> entries = findAllIn(menu->property("contentItem").value<QQuickItem*>(), "menuEntry");
  ASSERT_EQ(entries.size(), 2);
  EXPECT_TRUE(entries[1]->property("selected").toBool());
  tap(entries[1]);
  // b was already the initial value, yet choosing it is reported. The language picker below
  // differs: it stays silent for the current one.
  EXPECT_EQ(root->property("chosen").toList(), (QVariantList{QStringLiteral("b")}));
  EXPECT_FALSE(menu->property("isOpen").toBool());
}

using KitLanguagePicker = KitQmlFixture;

TEST_F(KitLanguagePicker, SixCodesInA50WideMenuAndTheCurrentOneCallsNothing) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      property var chosen: []
      VelmarLanguagePicker {
        objectName: "picker"; x: 100; y: 100
        currentLanguage: "ru"
        changeAction: code => chosen = chosen.concat([code])
      }
    })"));
  QQuickItem* picker = find("picker");
  EXPECT_EQ(findIn(picker, "languageCode")->property("text").toString(), QStringLiteral("RU"));
  tap(findIn(picker, "menuButton"));
  QQuickItem* surface = findIn(picker->property("contentItem").value<QQuickItem*>(), "menuSurface");
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), 50);
  QStringList codes;
  QList<QQuickItem*> entries = findAllIn(surface, "menuEntry");
  for (QQuickItem* e : entries) codes << e->property("text").toString();
  // The codes are shown in capitals and in this order, which the indexes below rely on: 3 is RU,
  // the current language, and 5 is ZH.
  EXPECT_EQ(codes, (QStringList{"EN", "ES", "KK", "RU", "UZ", "ZH"}));
  EXPECT_EQ(entries[0]->height(), 48);

  tap(entries[3]);
  EXPECT_TRUE(root->property("chosen").toList().isEmpty()) << root->property("chosen").toStringList().join(",").toStdString();
  tap(findIn(picker, "menuButton"));
  ASSERT_TRUE(picker->property("isOpen").toBool());
  // The entries are fetched again for the menu's second opening, and the pick is handed back in
  // lower case, as zh.
  entries = findAllIn(picker->property("contentItem").value<QQuickItem*>(), "menuEntry");
  tap(entries[5]);
  EXPECT_EQ(root->property("chosen").toList(), (QVariantList{QStringLiteral("zh")}));
}

TEST_F(KitLanguagePicker, ADarkInterfaceDarkensTheMenuNotTheCodes) {
  KitTheme::instance().setLight(false);
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      VelmarLanguagePicker { objectName: "picker"; x: 100; y: 100; currentLanguage: "en" }
    })"));
  QQuickItem* picker = find("picker");
  tap(findIn(picker, "menuButton"));
  QQuickItem* surface = findIn(picker->property("contentItem").value<QQuickItem*>(), "menuSurface");
  ASSERT_TRUE(surface);
  const VelmarThemeData dark = VelmarTheme::fromBrightness(false);
  EXPECT_EQ(surface->property("color").value<QColor>(), dark.kitColors.surfaceContainer);
  // Makes sure that the two brightnesses have different surface colours, without which the check
  // above could not tell them apart.
  EXPECT_NE(surface->property("color").value<QColor>(), VelmarTheme::themeData().kitColors.surfaceContainer);
  QQuickItem* code = findIn(findAllIn(surface, "menuEntry").first(), "menuItemText");
  // The codes take their font from the app theme's bodyMedium; QFont holds whole pixels, hence the
  // rounding.
  const VelmarTextStyle screen = KitTheme::instance().appTheme().textTheme.bodyMedium;
  EXPECT_EQ(code->property("font").value<QFont>().pixelSize(), qRound(screen.pixelSize()));
  EXPECT_EQ(code->property("font").value<QFont>().family(), screen.font().family());
}

using KitNameListField = KitQmlFixture;

TEST_F(KitNameListField, HandsBackEditsAndPicksAndAnExactNameLeftBehind) {
  ASSERT_TRUE(load(R"(
    Column {
      property var edits: []
      property var picks: []
      property string held: "Almaty"
      VelmarNameListField {
        objectName: "names"; width: 300
        names: ["Almaty", "Astana"]
        selectedName: held
        errorMessage: "Region not found"
        optionsBuilder: text => ["Almaty", "Astana"].filter(n => n.toLowerCase().includes(text.trim().toLowerCase()))
        editAction: text => edits.push(text)
        pickAction: name => picks.push(name)
      }
      VelmarTextFormField { objectName: "elsewhere"; width: 300 }
    })"));
  QQuickItem* names = find("names");
  QQuickItem* input = findIn(names, "fieldInput");
  QQuickItem* field = findIn(names, "autoCompleteInput");
  EXPECT_EQ(input->property("text").toString(), "Almaty");

  // Another held name shows at once.
  root->setProperty("held", QStringLiteral("Astana"));
  EXPECT_EQ(input->property("text").toString(), "Astana");

  // Options showing hold the message back; a pick is handed back.
  input->forceActiveFocus();
  // Emptied first so that the key leaves exactly "a", which both names contain; that makes two
  // options.
  input->setProperty("text", QString());
  QTest::keyClick(window.get(), 'a');
  EXPECT_TRUE(names->property("hasOptions").toBool());
  EXPECT_EQ(field->property("errorText").toString(), QString());
  const QList<QQuickItem*> options = findAllIn(names->property("list").value<QQuickItem*>(), "autoCompleteOption");
  ASSERT_EQ(options.size(), 2);
  tap(options[0]);
  EXPECT_EQ(root->property("picks").toStringList(), QStringList{"Almaty"});
  EXPECT_TRUE(root->property("edits").toStringList().contains("a"));

  // An exact name typed and left counts as picked; a part of one does not.
  for (const auto& [typed, picked] : {std::pair{"Astana", true}, std::pair{"Asta", false}}) {
    // Cleared for each word, so an earlier pick cannot satisfy the check.
    root->setProperty("picks", QStringList{});
    input->forceActiveFocus();
    input->setProperty("text", QString());
    for (const char c : std::string(typed)) QTest::keyClick(window.get(), c);
    findIn(find("elsewhere"), "fieldInput")->forceActiveFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(root->property("picks").toStringList().contains(typed), picked) << typed;
    // The message is the one the scene gave, so it is back in both cases once the field is left,
    // even after an exact name.
    EXPECT_EQ(field->property("errorText").toString(), "Region not found");
  }
}

TEST_F(KitNameListField, ATapOpensTheListAndAPickSetsTheText) {
  ASSERT_TRUE(load(R"(
    Column {
      property var picks: []
      property string held
      VelmarNameListField {
        objectName: "names"; width: 300
        names: ["Almaty", "Astana", "Shymkent"]
        selectedName: held
        optionsBuilder: text => names.filter(n => n.toLowerCase().includes(text.trim().toLowerCase()))
        pickAction: name => { picks.push(name); held = name }
      }
      VelmarTextFormField { objectName: "elsewhere"; width: 300 }
    })"));
  QQuickItem* names = find("names");
  QQuickItem* input = findIn(names, "fieldInput");
  auto* list = names->property("list").value<QQuickItem*>();
  // The list as the user sees it: each entry's text, the marked one in brackets.
  const auto shownEntries = [&] {
    QStringList texts;
    // A hidden list counts as empty, whatever entries it still holds.
    if (!shown(list)) return texts;
    for (QQuickItem* option : findAllIn(list, "autoCompleteOption")) {
      const QString text = option->property("text").toString();
      texts << (option->property("selected").toBool() ? "[" + text + "]" : text);
    }
    return texts;
  };
  const auto tapInput = [&] {
    tap(input);
    settle();
  };

  struct Case {
    const char* held;
    QStringList expected;
    // Index into expected, so 1 in the last case picks Shymkent.
    int pick;
  };
  // An empty text matches all three names and marks the first. "Astana" would filter down to
  // itself, but as a listed name it gets the whole list with itself marked. "m" is no listed name,
  // so the filter applies: Almaty and Shymkent contain it, Astana does not.
  const Case cases[] = {
      {"", {"[Almaty]", "Astana", "Shymkent"}, 2},
      // A chosen entry: every entry, so that another can be chosen, the held one marked.
      {"Astana", {"Almaty", "[Astana]", "Shymkent"}, 0},
      {"m", {"[Almaty]", "Shymkent"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    // The round before ends with the list open and the field focused; leaving the field first
    // makes each round start alike.
    findIn(find("elsewhere"), "fieldInput")->forceActiveFocus();
    root->setProperty("held", QString::fromLatin1(c.held));
    root->setProperty("picks", QStringList{});
    ASSERT_EQ(input->property("text").toString(), c.held);

    tapInput();
    EXPECT_TRUE(input->hasActiveFocus());
    ASSERT_EQ(shownEntries(), c.expected);

    // The brackets only mark the entry in this test and are not part of the name.
    const QString picked = QString(c.expected[c.pick]).remove('[').remove(']');
    tap(findAllIn(list, "autoCompleteOption")[c.pick]);
    EXPECT_EQ(input->property("text").toString(), picked);
    EXPECT_EQ(root->property("picks").toStringList().first(), picked);
    EXPECT_TRUE(shownEntries().isEmpty());

    // Tapped again while still focused, the field now naming the pick.
    input->forceActiveFocus();
    tapInput();
    // The pick handler stores the name in held, so the text is again a listed name: all three
    // show, with the picked one in brackets.
    QStringList all{"Almaty", "Astana", "Shymkent"};
    for (QString& name : all) {
      if (name == picked) name = "[" + name + "]";
    }
    EXPECT_EQ(shownEntries(), all);
  }
}

TEST_F(KitNameListField, TheListStaysInsideTheWindowWhereverTheFieldSits) {
  ASSERT_TRUE(load(R"(
    Item {
      property real fieldY
      VelmarNameListField {
        objectName: "names"; width: 300; y: fieldY
        names: ["Almaty", "Astana", "Shymkent", "Taraz", "Turkistan"]
        optionsBuilder: text => names.filter(n => n.toLowerCase().includes(text.trim().toLowerCase()))
      }
      VelmarTextFormField { objectName: "elsewhere"; width: 300; x: 400 }
    })"));
  QQuickItem* names = find("names");
  QQuickItem* input = findIn(names, "fieldInput");
  QQuickItem* field = findIn(names, "autoCompleteInput");
  auto* list = names->property("list").value<QQuickItem*>();
  // Height of the uncut list: five entries of 56 px, 280 in all.
  const double wanted = 5 * 56;

  struct Case {
    const char* name;
    int windowHeight;
    double fieldY;
    bool below;
    bool shortened;
  };
  // How the side is chosen against those 280 px: from y 20 they fit under the field in a 600 px
  // window, from y 500 they do not and the list goes above. In the 300 px window neither side has
  // 280: at y 130 the list gets at most the 130 px above, and at y 10 at most 290 px less the
  // field's own height below.
  const Case cases[] = {
      {"near the top: under the field", 600, 20, true, false},
      {"near the bottom: above the field", 600, 500, false, false},
      {"a tight window: the side with more room, cut to it", 300, 130, false, true},
      {"a tight window, more room under: under, cut to it", 300, 10, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    findIn(find("elsewhere"), "fieldInput")->forceActiveFocus();
    // The window, the field and the layout are settled before the tap, because the list's side and
    // height depend on them.
    window->resize(800, c.windowHeight);
    root->setProperty("fieldY", c.fieldY);
    settle();
    tap(input);
    settle();
    ASSERT_TRUE(shown(list));

    // Both rectangles are in window coordinates, so that they can be compared with the window and
    // with each other.
    const QRectF shownList(list->mapToScene(QPointF(0, 0)), QSizeF(list->width(), list->height()));
    const QRectF shownField(field->mapToScene(QPointF(0, 0)), QSizeF(field->width(), field->height()));
    EXPECT_TRUE(QRectF(0, 0, 800, c.windowHeight).contains(shownList))
        << shownList.y() << " " << shownList.height();
    EXPECT_GT(shownList.height(), 0);
    if (c.below)
      EXPECT_GE(shownList.top(), shownField.bottom());
    else
      EXPECT_LE(shownList.bottom(), shownField.top());
    EXPECT_EQ(shownList.height() < wanted, c.shortened) << shownList.height();

    // The last entry is reached, by scrolling where the list is cut.
    const QList<QQuickItem*> options = findAllIn(list, "autoCompleteOption");
    ASSERT_FALSE(options.isEmpty());
    // A cut list may not have created its last entry yet, so the options are searched again after
    // scrolling, by index: 4 is the fifth.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    QQuickItem* last = nullptr;
    for (QQuickItem* option : findAllIn(list, "autoCompleteOption")) {
      if (option->property("index").toInt() == 4) last = option;
    }
    ASSERT_NE(last, nullptr);
    tap(last);
    EXPECT_EQ(input->property("text").toString(), "Turkistan");
    // The pick left Turkistan in the field; emptying it lets the next case start from an empty
    // text, which matches all five entries.
    names->property("effectiveController").value<QObject*>()->setProperty("text", QString());
  }
}
