/*
 * Loads small QML scenes with the kit's controls, finds items by objectName, taps or presses them,
 * and compares sizes, positions, colours and recorded callbacks with fixed numbers or with the
 * light theme. Where a callback matters it writes back into the scene, so the test reads the
 * outcome as a QML property. Brightness is shared state held by the KitTheme singleton: the tests
 * that need the dark theme switch it themselves, before or after loading depending on what they
 * prove. The fixture aliases differ only in name and serve to group the tests.
 */
#include <QColor>
#include <QTest>

#include "kit_qml_fixture.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/painters/velmar_checkbox_painter.h"
#include "ui_kit/theme/velmar_color.h"
#include "ui_kit/theme/velmar_theme.h"

namespace {

const VelmarThemeData kLight = VelmarTheme::themeData();

// Reads a colour through the meta-object, so it works for painters and QML items alike. A property
// that does not exist yields an invalid QColor, which then differs from the expected one.
QColor colorOfKitComponents(QObject* o, const char* property = "color") {
  return o->property(property).value<QColor>();
}

}  // namespace

using KitCheckbox = KitQmlFixture;

TEST_F(KitCheckbox, SizesAtRestAndHalfWayThroughTheToggle) {
  QQuickItem* box = load(R"(
    Row {
      VelmarCheckbox { objectName: "padded"; value: 1; changeAction: v => value = v }
      VelmarCheckbox { objectName: "wrapped"; shrinkWrap: true; changeAction: v => value = v }
    })");
  ASSERT_TRUE(box);
  QQuickItem* padded = find("padded");
  QQuickItem* wrapped = find("wrapped");
  EXPECT_EQ(padded->width(), 48);
  EXPECT_EQ(padded->height(), 48);
  EXPECT_EQ(wrapped->width(), 40);
  auto* painter = padded->findChild<VelmarCheckboxPainter*>("checkboxPainter");
  ASSERT_TRUE(painter);
  // A value given at creation is drawn at rest, not animated in.
  EXPECT_EQ(painter->property("position").toDouble(), 1.0);
  EXPECT_EQ(painter->property("previousValue").toInt(), 1);
  EXPECT_EQ(painter->boxSide(), 28);

  tap(padded);
  EXPECT_EQ(padded->property("value").toInt(), 0);
  // The box side dips in mid toggle: 28 at both ends, 26 at position 0.5. Each value is read
  // straight after it is set, with no turn of the event loop in which an animation could move it.
  painter->setProperty("position", 0.5);
  EXPECT_EQ(painter->boxSide(), 26);
  painter->setProperty("position", 1.0);
  EXPECT_EQ(painter->boxSide(), 28);
}

TEST_F(KitCheckbox, TristateCyclesAndWithoutActionIgnoresTapsAndKeys) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarCheckbox { objectName: "tri"; tristate: true; value: 0; changeAction: v => value = v }
      VelmarCheckbox { objectName: "off"; value: 1 }
    })"));
  QQuickItem* tri = find("tri");
  // The handler stores whatever it is handed, so the list shows what the box proposes next: 0
  // gives 1, 1 gives 2, and 2 wraps round to 0.
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    tap(tri);
    seen.push_back(tri->property("value").toInt());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

  QQuickItem* off = find("off");
  // Leaving out changeAction is enough to disable the box; the scene does not set disabled.
  EXPECT_TRUE(off->property("disabled").toBool());
  tap(off);
  // Focus is forced so that Space really goes to the box; otherwise the unchanged value would say
  // nothing about keys.
  off->forceActiveFocus();
  QTest::keyClick(window.get(), Qt::Key_Space);
  EXPECT_EQ(off->property("value").toInt(), 1);
  auto* painter = off->findChild<VelmarCheckboxPainter*>("checkboxPainter");
  EXPECT_EQ(colorOfKitComponents(painter, "activeFill"),
            VelmarColor::withOpacity(kLight.colorScheme.onSurface, 0.38));
}

TEST_F(KitCheckbox, ListTileTogglesOnlyThroughItsBox) {
  ASSERT_TRUE(load(R"(
    VelmarCheckboxListTile {
      objectName: "tile"; width: 400; label: "Print receipt"
      property int calls: 0
      changeAction: v => { calls++; value = v }
    })"));
  QQuickItem* tile = find("tile");
  // The title is tapped first and must not count, so the single call afterwards can only come from
  // the box.
  tap(find("tileTitle"));
  EXPECT_EQ(tile->property("calls").toInt(), 0);
  tap(find("tileCheckbox"));
  EXPECT_EQ(tile->property("calls").toInt(), 1);
  EXPECT_EQ(tile->property("value").toInt(), 1);
  // The box's right edge is mapped to the window: 394 of the tile's 400 px, which leaves 6 px.
  EXPECT_EQ(find("tileCheckbox")->mapToScene({find("tileCheckbox")->width(), 0}).x(), 400 - 6);
}

using KitListTile = KitQmlFixture;

TEST_F(KitListTile, HeightBySubtitleAndSelectedTint) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarListTile { objectName: "plain"; width: 300; title: "Tables" }
      VelmarListTile { objectName: "sub"; width: 300; title: "Tables"; subtitle: "12 free"; selected: true }
    })"));
  EXPECT_EQ(find("plain")->height(), 56);
  EXPECT_GE(find("sub")->height(), 72);
  EXPECT_EQ(colorOfKitComponents(find("sub")), VelmarColor::withOpacity(kLight.colorScheme.primary, 0.1));
  EXPECT_EQ(colorOfKitComponents(find("plain")), kLight.colorScheme.surface);
}

using KitSwitch = KitQmlFixture;

TEST_F(KitSwitch, TapFlipsAndDisabledKeepsSelectedColours) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarSwitch { objectName: "on"; width: 300; label: "Sound"; changeAction: v => value = v }
      VelmarSwitch { objectName: "locked"; width: 300; label: "Locked"; value: true }
    })"));
  QQuickItem* on = find("on");
  EXPECT_EQ(on->height(), 32);
  tap(findIn(on, "switchTrack"));
  EXPECT_TRUE(on->property("value").toBool());
  QQuickItem* locked = find("locked");
  // The locked switch has no changeAction, so the tap must leave it on, and its track keeps the
  // primary colour instead of a faded one.
  tap(findIn(locked, "switchTrack"));
  EXPECT_TRUE(locked->property("value").toBool());
  EXPECT_EQ(colorOfKitComponents(findIn(locked, "switchTrack")), kLight.kitColors.primary);
}

using KitButtons = KitQmlFixture;

TEST_F(KitButtons, DisabledButtonsIgnorePressesAndShowDisabledColours) {
  // The buttons differ in how they are enabled: "off" has an action but is disabled, "none" has no
  // action at all, and "on" is live. Since "off" and "on" raise the same counter, it must read 0
  // after the first tap and 1 after the last.
  ASSERT_TRUE(load(R"(
    Column {
      property int taps: 0
      VelmarFilledButton { objectName: "off"; text: "Pay"; disabled: true; tapAction: () => parent.taps++ }
      VelmarOutlinedButton { objectName: "none"; text: "Cancel" }
      VelmarFilledButton { objectName: "on"; text: "Pay"; preset: 0; tapAction: () => parent.taps++ }
    })"));
  tap(find("off"));
  EXPECT_EQ(root->property("taps").toInt(), 0);
  EXPECT_EQ(colorOfKitComponents(findIn(find("off"), "buttonBackground")), kLight.disabledColor);
  QQuickItem* noneBg = findIn(find("none"), "buttonBackground");
  // The border is a grouped property, reached from C++ as an object of its own. Without an action
  // its width is 0, so no outline is drawn.
  EXPECT_EQ(noneBg->property("border").value<QObject*>()->property("width").toDouble(), 0);
  tap(find("on"));
  EXPECT_EQ(root->property("taps").toInt(), 1);
  EXPECT_EQ(find("on")->height(), 40);
  QQuickItem* label = findIn(find("on"), "buttonLabel");
  EXPECT_EQ(label->property("font").value<QFont>().pixelSize(), 16);
}

TEST_F(KitButtons, SelectedAndTipsFaces) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarTextButton { objectName: "sel"; text: "Dine in"; selected: true; tapAction: () => {} }
      VelmarTipsButton { objectName: "tip"; buttonHeight: 124; title: "15%"; subtitle: "$3.00"; selected: true; disabled: true; tapAction: () => {} }
    })"));
  EXPECT_EQ(colorOfKitComponents(findIn(find("sel"), "buttonBackground")), kLight.colorScheme.primary);
  // The tips button is both selected and disabled, and disabled wins: both texts take onSurface at
  // 12 percent.
  const QColor faded = VelmarColor::withOpacity(kLight.kitColors.onSurface, 0.12);
  // QML keeps colours in 8 bits a channel.
  EXPECT_EQ(colorOfKitComponents(findIn(find("tip"), "tipsTitle")).rgba(), faded.rgba());
  EXPECT_EQ(colorOfKitComponents(findIn(find("tip"), "tipsSubtitle")).rgba(), faded.rgba());
  EXPECT_EQ(findIn(find("tip"), "tipsTitle")->property("font").value<QFont>().pixelSize(), 48);
}

TEST_F(KitButtons, SquareKeyFiresOnTouchDownAndLongPressAsWell) {
  ASSERT_TRUE(load(R"(
    VelmarSquareButton {
      objectName: "key"; side: 64; label: "7"; iconCodePoint: 0xE90F; type: 1
      property int taps: 0
      property int holds: 0
      tapAction: () => taps++
      longPressAction: () => holds++
    })"));
  QQuickItem* key = find("key");
  EXPECT_FALSE(find("squareIcon")->isVisible());
  // The tap is counted before any release. The hold fires while the key is still down, which
  // QTRY_COMPARE polls for, and the release then adds no second tap.
  press(key);
  EXPECT_EQ(key->property("taps").toInt(), 1);
  QTRY_COMPARE(key->property("holds").toInt(), 1);
  release(key);
  EXPECT_EQ(key->property("taps").toInt(), 1);
}

TEST_F(KitButtons, IconButtonIsARoundFortyInsideFortyEight) {
  ASSERT_TRUE(load(
      R"(VelmarIconButton { objectName: "icon"; iconCodePoint: 0xE912; type: 1; selected: true; tapAction: () => {} })"));
  EXPECT_EQ(find("icon")->width(), 48);
  QQuickItem* circle = find("iconButtonCircle");
  EXPECT_EQ(circle->width(), 40);
  EXPECT_EQ(colorOfKitComponents(circle), kLight.hoverColor);
}

using KitLoading = KitQmlFixture;

TEST_F(KitLoading, CaptionOnlyWhenGivenAndAlwaysInTheLightTheme) {
  // Dark is set before loading, so a caption that followed the kit's brightness would come out in
  // the dark colour.
  KitTheme::instance().setLight(false);
  ASSERT_TRUE(load(R"(
    Row {
      VelmarCircularLoadingIndicator { objectName: "bare" }
      VelmarCircularLoadingIndicator { objectName: "empty"; caption: "" }
      VelmarCircularLoadingIndicator { objectName: "told"; caption: "Loading menu" }
    })"));
  // An empty caption counts as none: both indicators stay at 107 px, with no gap kept for the
  // text. The captioned one adds 12 px and the caption's own height.
  for (const char* name : {"bare", "empty"}) {
    QQuickItem* indicator = find(name);
    EXPECT_FALSE(findIn(indicator, "loadingCaption")->isVisible()) << name;
    EXPECT_EQ(indicator->height(), 107) << name;
  }
  QQuickItem* caption = findIn(find("told"), "loadingCaption");
  EXPECT_TRUE(caption->isVisible());
  EXPECT_EQ(find("told")->height(), 107 + 12 + caption->height());
  EXPECT_EQ(colorOfKitComponents(caption), kLight.kitText.bodyLarge.color());
  // Shows that the two themes differ here; if they did not, the check above would prove nothing.
  EXPECT_NE(colorOfKitComponents(caption), VelmarTheme::fromBrightness(false).kitText.bodyLarge.color());
}

using KitTable = KitQmlFixture;

namespace {

// Builds a 600 by 400 table. The columns are declared c, a, b to show that the given order does
// not decide the shown one, and only the head of column b uses headerHeight, pasted in as QML
// source; the others ask for 20.
QByteArray tableQml(int rows, const char* headerHeight = "0") {
  return QByteArray(R"(
    VelmarTable {
      objectName: "table"; width: 600; height: 400
      columns: [{ key: "c", flex: 1 }, { key: "a", width: 120 }, { key: "b", flex: 1 }]
      rowCount: )") +
         QByteArray::number(rows) + R"(
      headerDelegate: Component {
        VelmarTableHead {
          required property var columnKey
          objectName: "head_" + columnKey; text: columnKey
          implicitHeight: columnKey === "b" ? )" +
         headerHeight + R"( : 20
        }
      }
      cellDelegate: Component {
        VelmarTableCell { required property int row; required property var columnKey; objectName: "cell"; text: columnKey + row }
      }
    })";
}

}  // namespace

TEST_F(KitTable, ColumnsInKeyOrderRowsFiftyTwoHighTwoSeparatorsEach) {
  ASSERT_TRUE(load(tableQml(3)));
  QQuickItem* a = find("head_a");
  QQuickItem* b = find("head_b");
  QQuickItem* c = find("head_c");
  ASSERT_TRUE(a && b && c);
  EXPECT_LT(a->mapToScene({0, 0}).x(), b->mapToScene({0, 0}).x());
  EXPECT_LT(b->mapToScene({0, 0}).x(), c->mapToScene({0, 0}).x());
  EXPECT_EQ(a->width(), 120);
  // Column a has a fixed 120 px; b and c have equal flex and split the rest evenly.
  EXPECT_EQ(b->width(), c->width());
  const QList<QQuickItem*> rows = findAll("tableRow");
  ASSERT_EQ(rows.size(), 3);
  for (QQuickItem* row : rows) {
    EXPECT_EQ(row->height(), 52);
    EXPECT_EQ(findAllIn(row, "tableCellSeparator").size(), 2);
  }
  // With b asking for 0, the tallest head is 20, and that sets the header.
  EXPECT_EQ(find("tableHeader")->height(), 20);
}

TEST_F(KitTable, TallHeaderCellGrowsOnlyTheHeaderAndZeroRowsShowItAlone) {
  ASSERT_TRUE(load(tableQml(0, "70")));
  EXPECT_EQ(find("tableHeader")->height(), 70);
  EXPECT_TRUE(find("tableHeaderSeparator")->isVisible());
  EXPECT_TRUE(findAll("tableRow").isEmpty());
  EXPECT_EQ(find("tableRows")->property("count").toInt(), 0);
  root.reset();
  ASSERT_TRUE(load(tableQml(2, "70")));
  for (QQuickItem* row : findAll("tableRow")) EXPECT_EQ(row->height(), 52);
}

using KitBars = KitQmlFixture;

TEST_F(KitBars, AppBarLeadingRulesAndHeights) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarAppBar { objectName: "drawer"; width: 400; title: "Orders"; pageHasDrawer: true; routeCanPop: true }
      VelmarAppBar { objectName: "first"; width: 400; title: "Orders" }
      VelmarAppBar { objectName: "pushed"; width: 400; title: "Orders"; routeCanPop: true; property int backs: 0; onBackRequested: backs++ }
      VelmarAppBar { objectName: "large"; width: 400; size: 2; title: "Orders" }
    })"));
  // The bar with a drawer shows the menu although its route can also pop. Back appears when the
  // route can pop and there is no drawer; with neither, both stay hidden.
  EXPECT_TRUE(findIn(find("drawer"), "appBarMenu")->isVisible());
  EXPECT_FALSE(findIn(find("drawer"), "appBarBack")->isVisible());
  EXPECT_FALSE(findIn(find("first"), "appBarMenu")->isVisible());
  EXPECT_FALSE(findIn(find("first"), "appBarBack")->isVisible());
  QQuickItem* back = findIn(find("pushed"), "appBarBack");
  EXPECT_TRUE(back->isVisible());
  tap(back);
  EXPECT_EQ(find("pushed")->property("backs").toInt(), 1);
  EXPECT_EQ(find("first")->height(), 64);
  EXPECT_EQ(find("large")->height(), 152);
}

TEST_F(KitBars, ACentredTitleSitsInTheMiddleClearOfBothSidesWithoutABindingLoop) {
  // A message handler is a plain function pointer, so the lambda can capture nothing and the list
  // has to be static. Being static it outlives a run, hence the clear().
  static QStringList logged;
  logged.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& message) { logged << message; });
  const bool loaded = load(R"(
    Column {
      VelmarAppBar { objectName: "short"; width: 400; title: "AI Chat"; centerTitle: true; pageHasDrawer: true }
      VelmarAppBar {
        objectName: "long"; width: 400; centerTitle: true; pageHasDrawer: true
        title: "A title far too long to stand between the menu button and the two actions"
        VelmarIconButton { iconCodePoint: 0xE91E }
        VelmarIconButton { iconCodePoint: 0xE91D }
      }
      VelmarAppBar { objectName: "start"; width: 400; title: "Orders"; pageHasDrawer: true }
    })");
  // The old handler goes back before any assertion, because a failing ASSERT returns at once and
  // would leave the collecting one installed.
  qInstallMessageHandler(previous);
  ASSERT_TRUE(loaded);
  for (const QString& line : logged) EXPECT_FALSE(line.contains(QStringLiteral("Binding loop"))) << line.toStdString();

  QQuickItem* shortTitle = findIn(find("short"), "appBarTitle");
  EXPECT_NEAR(shortTitle->mapToScene({shortTitle->width() / 2, 0}).x(), 200, 0.5);
  // A long title keeps as far from the left edge as the actions take on the right.
  QQuickItem* longTitle = findIn(find("long"), "appBarTitle");
  const double left = longTitle->mapToScene({0, 0}).x();
  const double right = longTitle->mapToScene({longTitle->width(), 0}).x();
  // A centred span in 400 px has edges that add up to 400. The right edge may go no further than
  // 400 - 4 - 96 = 300, for a 4 px margin and two 48 px buttons, so the left edge is at 100 or
  // more.
  EXPECT_NEAR(left + right, 400, 0.5);
  EXPECT_GE(left, 52);
  EXPECT_LE(right, 400 - 4 - 96);
  // Not centred: the title still starts after the menu button.
  EXPECT_NEAR(findIn(find("start"), "appBarTitle")->mapToScene({0, 0}).x(), 52, 0.5);
}

// A title or a label a little wider than its place (the Russian ones) is
// set smaller and read whole; one far too long is still cut at the end.
TEST_F(KitBars, ATitleOrALabelTooWideForItsPlaceShrinksToBeReadWhole) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarAppBar {
        objectName: "bar"; width: 330; title: "Магазин приложений"; pageHasDrawer: true
        VelmarIconButton { iconCodePoint: 0xE91E }
      }
      VelmarAppBar {
        objectName: "endless"; width: 330; pageHasDrawer: true
        title: "Магазин приложений, заказов, звонков, отчётов и всего прочего"
      }
      VelmarFilledButton { objectName: "button"; width: 160; text: "Заказать звонок"; tapAction: () => {} }
    })"));
  struct Case {
    const char* name;
    const char* view;
    const char* item;
    bool whole;
  };
  const Case cases[] = {
      {"app bar title", "bar", "appBarTitle", true},
      {"button label", "button", "buttonLabel", true},
      {"title far too long", "endless", "appBarTitle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QQuickItem* text = findIn(find(c.view), c.item);
    ASSERT_NE(text, nullptr);
    // implicitWidth is the text at full size, so this confirms that the case is really too wide.
    // contentWidth is what gets drawn, after shrinking or cutting, and must fit; truncated tells
    // the two apart.
    EXPECT_GT(text->implicitWidth(), text->width());
    EXPECT_LE(text->property("contentWidth").toReal(), text->width());
    EXPECT_EQ(text->property("truncated").toBool(), !c.whole);
  }
}

TEST_F(KitBars, BottomBarPutsTheMainViewAtTheFarEnd) {
  ASSERT_TRUE(load(R"(
    VelmarBottomBar {
      objectName: "bar"; width: 500
      VelmarOutlinedButton { objectName: "action"; text: "Split" }
      main: VelmarFilledButton { objectName: "main"; text: "Pay"; tapAction: () => {} }
    })"));
  EXPECT_EQ(colorOfKitComponents(find("bar")), kLight.kitColors.surfaceContainer);
  QQuickItem* main = find("main");
  EXPECT_NEAR(main->mapToScene({main->width(), 0}).x(), 500 - 16, 0.5);
  EXPECT_NEAR(find("action")->mapToScene({0, 0}).x(), 16, 0.5);
}

using KitSmall = KitQmlFixture;

TEST_F(KitSmall, HighlightedTextShowsTheMatchedRuns) {
  // The qml delimiter is needed: the text "Soup (L)" holds a closing bracket followed by a quote,
  // which would end a plain raw string.
  ASSERT_TRUE(load(R"qml(
    Column {
      HighlightedText { objectName: "banana"; text: "banana"; pattern: "an" }
      HighlightedText { objectName: "typed"; text: "Soup (L)"; pattern: KitTheme.literalPattern("(") }
      HighlightedText { objectName: "empty"; text: "banana"; pattern: "x*" }
    })qml"));
  // banana splits into b, an, an, a: two matched runs and two plain ones. The pattern x* matches
  // only empty strings here, which must give no highlighted span and leave the text in one piece.
  EXPECT_EQ(findAllIn(find("banana"), "highlightedSpan").size(), 2);
  EXPECT_EQ(findAllIn(find("banana"), "plainSpan").size(), 2);
  // A lone opening bracket is not a valid regular expression; literalPattern makes it match
  // itself.
  EXPECT_EQ(findAllIn(find("typed"), "highlightedSpan").size(), 1);
  EXPECT_EQ(findAllIn(find("empty"), "highlightedSpan").size(), 0);
  EXPECT_EQ(findAllIn(find("empty"), "plainSpan").size(), 1);
}

// A double click selects the whole text, not the part a cut line shows, and
// the selection goes with the keyboard.
TEST_F(KitSmall, ASelectableTextSelectsItsWholeTextUntilTheKeyboardMovesOn) {
  ASSERT_TRUE(load(R"qml(
    Column {
      VelmarSelectableText {
        objectName: "notes"; width: 120; height: 40
        text: "Breakfast only, closed Mondays and on every public holiday of the year"
      }
      TextInput { objectName: "other"; width: 120; height: 20 }
    })qml"));
  QQuickItem* notes = find("notes");
  settle();
  EXPECT_TRUE(findIn(notes, "selectableTextShown")->property("truncated").toBool());
  EXPECT_EQ(findIn(notes, "selectableTextEditor"), nullptr);

  QTest::mouseDClick(window.get(), Qt::LeftButton, {}, windowPoint(notes, {-1, -1}).toPoint());
  settle();
  QQuickItem* editor = findIn(notes, "selectableTextEditor");
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(editor->hasActiveFocus());
  // The selection equals the full text property, including the part that the cut line leaves out.
  EXPECT_EQ(editor->property("selectedText").toString(), notes->property("text").toString());
  EXPECT_FALSE(shown(findIn(notes, "selectableTextShown")));

  find("other")->forceActiveFocus();
  settle();
  EXPECT_EQ(findIn(notes, "selectableTextEditor"), nullptr);
  EXPECT_TRUE(shown(findIn(notes, "selectableTextShown")));
}

TEST_F(KitSmall, LogoKeepsItsBoxAndPaddingShrinksTheDrawing) {
  ASSERT_TRUE(load(R"(
    Row {
      VelmarLogoIcon { objectName: "tight" }
      VelmarLogoIcon { objectName: "padded"; padding: 20 }
    })"));
  QQuickItem* tight = find("tight");
  QQuickItem* padded = find("padded");
  EXPECT_EQ(padded->width(), 96);
  EXPECT_EQ(padded->height(), 96);
  // Padding acts inside the item: the padded logo keeps its 96 by 96 box while its drawing gets
  // smaller, and without padding the drawing fills the 96.
  const QRectF small = findIn(padded, "logoDrawing")->property("drawingRect").toRectF();
  const QRectF big = findIn(tight, "logoDrawing")->property("drawingRect").toRectF();
  EXPECT_LT(small.width(), big.width());
  EXPECT_NEAR(big.width(), 96, 0.01);
}

TEST_F(KitSmall, CaptionAndGroupedIcon) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarFieldCaption { objectName: "field"; form: 1; caption: "phone" }
      VelmarGroupedIcon { objectName: "grouped" }
    })"));
  EXPECT_EQ(find("field")->property("text").toString(), "Phone");
  EXPECT_EQ(find("field")->property("leftPadding").toDouble(), 16);
  EXPECT_EQ(colorOfKitComponents(find("field")), QColor(0x70, 0x70, 0x70));
  QQuickItem* grouped = find("grouped");
  EXPECT_GT(grouped->width(), 6);
  EXPECT_GT(grouped->height(), 0);
}

TEST_F(KitListTile, FollowsTheKitBrightnessWhileShown) {
  ASSERT_TRUE(load(R"(
    Column {
      VelmarListTile { objectName: "tile"; width: 300; title: "Tables" }
      VelmarOutlinedButton { objectName: "button"; text: "Cancel"; tapAction: () => {} }
    })"));
  EXPECT_EQ(colorOfKitComponents(find("tile")), QColor::fromRgba(0xFFFFFFFF));
  // The theme is switched after loading, so the colours can only be right if the loaded items
  // follow the change. The expected values are written out, so a change in the theme's own colours
  // shows up too.
  KitTheme::instance().setLight(false);
  EXPECT_EQ(colorOfKitComponents(find("tile")), QColor::fromRgba(0xFF101518));
  EXPECT_EQ(colorOfKitComponents(find("tileTitle")), QColor::fromRgba(0xFFDAE8F1));
  EXPECT_EQ(colorOfKitComponents(findIn(find("button"), "buttonLabel")), QColor::fromRgba(0xFFDAE8F1));
}
