/*
 * Checks the drawer rule as a plain function, then the kit's frames and small controls by loading
 * QML snippets and reading the live items. The tests on KitFrames follow one path: load a snippet,
 * look items up by objectName, drive them with taps or property writes, and compare properties.
 * Callbacks written in the snippets record into properties of the root item, which is how a test
 * sees that an action ran. The last test also changes the process-wide KitTheme, so it has to put
 * that back before it ends.
 */
#include <algorithm>
#include <cmath>

#include <QColor>
#include <QTest>

#include "core/l10n/app_localizations.h"
#include "kit_qml_fixture.h"
#include "ui_kit/frames/frame_rules.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/ui_appearance.h"

namespace {

// Reads through the property system, so o must not be null, while a property that doesn't exist
// gives an invalid QColor instead of a failure.
QColor colorOfKitFrames(QObject* o, const char* property = "color") { return o->property(property).value<QColor>(); }

// Channels are made linear before weighting. The weights add up to 1, so black gives 0 and white
// gives 1.
double luminanceOfKitFrames(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The lighter colour goes on top whatever the argument order, so the result is never below 1.
// Black and white give 1.05 / 0.05 = 21, and two equal colours give 1.
double contrastOfKitFrames(const QColor& a, const QColor& b) {
  const double x = luminanceOfKitFrames(a);
  const double y = luminanceOfKitFrames(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// Stands in for the app's appearance source. A test writes the two fields directly, and loaded()
// is constantly true so the theme has no loading state to deal with.
class EditionLookOfKitFrames : public UiAppearance {
 public:
  AppInterface shown = AppInterface::velmarpos;
  bool light = true;
  AppInterface edition() const override { return shown; }
  bool lightBrightness() const override { return light; }
  bool loaded() const override { return true; }
};

}  // namespace

// The flag decides first: when it is off, even a passed drawer gives none. With it on, a passed
// drawer beats the type, and the type matters just when nothing was passed, where employee has a
// drawer of its own and privatePage has none.
TEST(FrameRulesTest, ScaffoldDrawerByFlagTypeAndPassedDrawer) {
  using FrameRules::ScaffoldDrawer;
  const struct {
    bool flag;
    CustomScaffoldType type;
    bool given;
    ScaffoldDrawer expected;
  } cases[] = {
      {false, CustomScaffoldType::employee, true, ScaffoldDrawer::none},
      {false, CustomScaffoldType::privatePage, true, ScaffoldDrawer::none},
      {true, CustomScaffoldType::privatePage, false, ScaffoldDrawer::none},
      {true, CustomScaffoldType::employee, false, ScaffoldDrawer::employee},
      {true, CustomScaffoldType::privatePage, true, ScaffoldDrawer::given},
      {true, CustomScaffoldType::employee, true, ScaffoldDrawer::given},
  };
  for (const auto& c : cases) {
    // The three inputs are printed because the rows have no names; without them a failure wouldn't
    // tell which row broke.
    EXPECT_EQ(FrameRules::scaffoldDrawer(c.flag, c.type, c.given), c.expected)
        << c.flag << " " << static_cast<int>(c.type) << " " << c.given;
  }
}

class KitFrames : public KitQmlFixture {
 protected:
  // English is loaded before each test because some expectations, such as "Reload" and "Add note",
  // are texts the snippets never set.
  void SetUp() override {
    KitQmlFixture::SetUp();
    AppLocalizations::instance().load(QStringLiteral("en"));
  }
};

// Runs the same choice through the real component. "private" sets no type and ends up without a
// drawer, and "off" passes a drawer but leaves hasDrawer unset, so the drawer must not appear.
TEST_F(KitFrames, ScaffoldCarriesTheDrawerItsTypeAndFlagsChoose) {
  ASSERT_TRUE(load(R"(
    Row {
      Component { id: own; Rectangle { objectName: "ownDrawer" } }
      CustomScaffold { objectName: "private"; width: 300; height: 400; hasDrawer: true; title: "Orders" }
      CustomScaffold { objectName: "employee"; width: 300; height: 400; hasDrawer: true
                       type: CustomScaffold.Employee }
      CustomScaffold { objectName: "passed"; width: 300; height: 400; hasDrawer: true; drawer: own
                       type: CustomScaffold.Employee }
      CustomScaffold { objectName: "off"; width: 300; height: 400; drawer: own; noPadding: true
                       Rectangle { objectName: "offBody"; width: 10; height: 10 } }
    })"));
  // Here drawerKind is a bare number: 0 for no drawer, 1 for the passed one, 2 for the employee
  // one. It goes with interactive, which is true for 1 and 2.
  const struct {
    const char* name;
    int kind;
    bool interactive;
  } cases[] = {{"private", 0, false}, {"employee", 2, true}, {"passed", 1, true}, {"off", 0, false}};
  for (const auto& c : cases) {
    QQuickItem* page = find(c.name);
    EXPECT_EQ(page->property("drawerKind").toInt(), c.kind) << c.name;
    QObject* drawer = page->property("drawerPopup").value<QObject*>();
    // The popup object is expected even for kind 0; it is interactive that keeps such a page from
    // opening a drawer.
    ASSERT_TRUE(drawer) << c.name;
    EXPECT_EQ(drawer->property("interactive").toBool(), c.interactive) << c.name;
  }
  QObject* passedDrawer = find("passed")->property("drawerPopup").value<QObject*>();
  auto* content = qobject_cast<QQuickItem*>(passedDrawer->property("contentItem").value<QObject*>());
  ASSERT_TRUE(content);
  // The popup's content exposes the created drawer through its item property, so the name check
  // proves that the passed component itself was instantiated.
  QQuickItem* loaded = content->property("item").value<QQuickItem*>();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->objectName(), QStringLiteral("ownDrawer"));

  QQuickItem* title = find("scaffoldTitle");
  EXPECT_EQ(title->property("text").toString(), QStringLiteral("Orders"));
  EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 20);
  QQuickItem* body = find("offBody");
  // With noPadding the body starts at the page's left edge, x 0, whereas "private" below keeps the
  // default padding of 16.
  EXPECT_EQ(body->mapToItem(find("off"), QPointF(0, 0)).x(), 0);
  EXPECT_EQ(find("private")->property("bodyPadding").toDouble(), 16);
}

// An empty title removes the whole row, close button included, although "bare" leaves closeButton
// at its default. With a title, the flag alone decides on the button.
TEST_F(KitFrames, DialogTitleRowAndCloseButtonFollowTitleAndFlag) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      CustomDialog { objectName: "bare"; title: ""; Text { objectName: "bareBody"; text: "Body" } }
      CustomDialog { objectName: "noClose"; title: "Discount"; closeButton: false; Text { text: "Body" } }
      CustomDialog { objectName: "full"; title: "Discount"; Text { text: "Body" } }
    })"));
  const struct {
    const char* name;
    bool titleRow;
    bool close;
  } cases[] = {{"bare", false, false}, {"noClose", true, false}, {"full", true, true}};
  for (const auto& c : cases) {
    // Dialogs are looked up as plain QObjects, and their visual parts are then searched from
    // contentItem, so parts of the other two dialogs can't match.
    QObject* dialog = root->findChild<QObject*>(c.name);
    ASSERT_TRUE(dialog) << c.name;
    QMetaObject::invokeMethod(dialog, "open");
    settle();
    auto* content = qobject_cast<QQuickItem*>(dialog->property("contentItem").value<QObject*>());
    EXPECT_EQ(shown(findIn(content, "dialogTitleRow")), c.titleRow) << c.name;
    EXPECT_EQ(shown(findIn(content, "dialogClose")), c.close) << c.name;
    if (c.close) {
      tap(findIn(content, "dialogClose"));
      // Polls instead of checking at once, since a popup may still be closing when the tap
      // returns.
      QTRY_VERIFY(!dialog->property("visible").toBool());
    } else {
      QMetaObject::invokeMethod(dialog, "close");
    }
    settle();
  }
  // Opened a second time, after the loop closed it, to show that losing the title row doesn't take
  // the body with it.
  QObject* bare = root->findChild<QObject*>("bare");
  QMetaObject::invokeMethod(bare, "open");
  settle();
  auto* bareContent = qobject_cast<QQuickItem*>(bare->property("contentItem").value<QObject*>());
  EXPECT_TRUE(shown(findIn(bareContent, "bareBody")));
}

// The callback stores its argument together with the label at that very moment. If the owner were
// told before the redraw, the first entry would be "true:Closed" instead of "true:Open".
TEST_F(KitFrames, LabelledSwitchRedrawsBeforeItTellsItsOwner) {
  // shownText() reads children[0], so the snippet relies on the label being the switch's first
  // child.
  ASSERT_TRUE(load(R"(
    CustomSwitch {
      id: s
      onText: "Open"; offText: "Closed"
      property var seen: []
      changeAction: v => seen.push(v + ":" + s.shownText())
      function shownText() { return children[0].text }
    })"));
  EXPECT_EQ(find("switchText")->property("text").toString(), QStringLiteral("Closed"));
  tap(find("switchTrack"));
  tap(find("switchTrack"));
  EXPECT_EQ(root->property("seen").toStringList(), (QStringList{"true:Open", "false:Closed"}));
  // A value written from outside must redraw the label and the track as a tap does.
  root->setProperty("value", true);
  EXPECT_EQ(find("switchText")->property("text").toString(), QStringLiteral("Open"));
  EXPECT_EQ(colorOfKitFrames(find("switchTrack")).rgba(), 0xFF2B63F3);
}

TEST_F(KitFrames, SwitchTileCheckMarkOnlyWhileOnWithTheFlagAndTapsPassThroughIt) {
  ASSERT_TRUE(load(R"(
    Column {
      CustomSwitchTileWithIconInside { objectName: "flagged"; showCheck: true; title: "Merge"
                                       changeAction: v => value = v }
      CustomSwitchTileWithIconInside { objectName: "plain"; value: true; title: "Merge"
                                       changeAction: v => value = v }
    })"));
  QQuickItem* flagged = find("flagged");
  QQuickItem* check = findIn(flagged, "tileCheckMark");
  EXPECT_FALSE(shown(check));
  tap(findIn(flagged, "tileSwitch"));
  EXPECT_TRUE(flagged->property("value").toBool());
  EXPECT_TRUE(shown(check));
  // The mark is tapped itself: if it swallowed the press, value would stay true and the next two
  // checks would fail.
  tap(check);
  EXPECT_FALSE(flagged->property("value").toBool());
  EXPECT_FALSE(shown(check));
  // This tile is on as well, so the missing showCheck flag is the one reason for its mark to stay
  // hidden.
  EXPECT_FALSE(shown(findIn(find("plain"), "tileCheckMark")));
  EXPECT_EQ(colorOfKitFrames(findIn(find("plain"), "tileSwitch")).rgba(), 0xFFA5CB5A);
}

TEST_F(KitFrames, ErrorViewOffersReloadOnlyWithAnAction) {
  ASSERT_TRUE(load(R"(
    Row {
      property int reloads: 0
      CommonErrorWidget { objectName: "bare"; message: "Could not load orders" }
      CommonErrorWidget { objectName: "retry"; message: "Could not load orders"; reloadAction: () => parent.reloads++ }
    })"));
  EXPECT_FALSE(shown(findIn(find("bare"), "errorReload")));
  EXPECT_TRUE(shown(findIn(find("bare"), "errorMessage")));
  QQuickItem* reload = findIn(find("retry"), "errorReload");
  // Asserted, not merely expected, because the tap below means nothing on a button that isn't
  // shown.
  ASSERT_TRUE(shown(reload));
  EXPECT_EQ(findIn(reload, "buttonLabel")->property("text").toString(), QStringLiteral("Reload"));
  tap(reload);
  EXPECT_EQ(root->property("reloads").toInt(), 1);
}

TEST_F(KitFrames, CheckoutButtonBorderFallsBackAndADisabledOneIgnoresPresses) {
  ASSERT_TRUE(load(R"(
    Column {
      property int taps: 0
      CheckoutTextButton { objectName: "bare"; text: "%"; tapAction: () => parent.taps++ }
      CheckoutTextButton { objectName: "filled"; text: "$"; fill: "#AED13A"; tapAction: () => parent.taps++ }
      CheckoutTextButton { objectName: "off"; text: "Tip"; disabled: true; tapAction: () => parent.taps++ }
    })"));
  // border is a grouped object, so its colour takes two reads. rgba() includes alpha, which is why
  // the fill "#AED13A" is compared as 0xFFAED13A.
  auto border = [](QQuickItem* item) {
    return item->property("border").value<QObject*>()->property("color").value<QColor>().rgba();
  };
  EXPECT_EQ(border(find("bare")), 0xFFE4EEFB);
  EXPECT_EQ(border(find("filled")), 0xFFAED13A);
  // All three buttons share one counter. The disabled one goes first and must leave it at 0; the
  // tap on "bare" then proves that the counter does react.
  tap(find("off"));
  EXPECT_EQ(root->property("taps").toInt(), 0);
  tap(find("bare"));
  EXPECT_EQ(root->property("taps").toInt(), 1);
}

TEST_F(KitFrames, YorvFrameIsAHalfByAFifthWhiteBox) {
  ASSERT_TRUE(load(R"(
    Item {
      width: 800; height: 600
      CustomYorvDialog { objectName: "yorv"; Text { text: "Note" } }
    })"));
  QObject* dialog = root->findChild<QObject*>("yorv");
  QMetaObject::invokeMethod(dialog, "open");
  settle();
  auto* content = qobject_cast<QQuickItem*>(dialog->property("contentItem").value<QObject*>());
  QQuickItem* box = findIn(content, "yorvBox");
  // Half of the 800 width is 400, and a fifth of the 600 height is 120.
  EXPECT_EQ(box->width(), 400);
  EXPECT_EQ(box->height(), 120);
  EXPECT_EQ(findIn(content, "yorvTitle")->property("text").toString(), QStringLiteral("Add note"));
}

// Every edition's root theme paints the standard page's bar; its title reads
// on that bar in either brightness (the Dravon bar is dark, its surface text
// black).
TEST_F(KitFrames, ScaffoldTitleReadsOnItsBarInEveryEditionAndBrightness) {
  ASSERT_TRUE(load(R"(CustomScaffold { width: 300; height: 400; title: "Orders" })"));
  // Passed to the theme by address, so it must outlive each follow() in the loop; follow(nullptr)
  // detaches it before it goes out of scope.
  EditionLookOfKitFrames look;
  const struct {
    AppInterface edition;
    bool light;
  } cases[] = {
      {AppInterface::velmarpos, true}, {AppInterface::velmarpos, false}, {AppInterface::quenda, true},
      {AppInterface::tovel, false},    {AppInterface::yorv, true},       {AppInterface::yorv, false},
  };
  for (const auto& c : cases) {
    look.shown = c.edition;
    look.light = c.light;
    // Assigning the fields of look notifies nobody, so follow() is called again for each case,
    // before the colours are read.
    KitTheme::instance().follow(&look);
    const QColor title = colorOfKitFrames(find("scaffoldTitle"));
    const QColor bar = colorOfKitFrames(find("builtAppBar"));
    // 4.5 is the usual accessibility minimum for normal-size text. The message names both colours,
    // so a failing pair can be judged without running the test again.
    EXPECT_GE(contrastOfKitFrames(title, bar), 4.5)
        << static_cast<int>(c.edition) << " light " << c.light << " " << title.name().toStdString() << " on "
        << bar.name().toStdString();
  }
  // The kit's theme is the process's: the next test finds it light again.
  KitTheme::instance().follow(nullptr);
  KitTheme::instance().setLight(true);
}
