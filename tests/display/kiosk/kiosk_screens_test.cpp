/*
 * Tests the kiosk pages on three levels: the screen rules as plain functions, the start and menu
 * controllers on a real bloc, and the QML pages drawn in a window. The controllers get the
 * fixture's bloc and small recorders for navigation, the exit PIN, languages and preferences, and
 * the tests compare what was recorded. The bloc answers later than it is asked, so a test clears
 * `states`, acts, spins until the expected state is there and often lets things settle before
 * reading rows. The controllers' delays run on the fixture's clock and pass only when a test
 * advances it.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

#include "core/fake_clock.h"
#include "core/status/bottom_status_bar_stream.h"
#include "display/checkout/checkout_recorders.h"
#include "display/kiosk/screens/checkout/kiosk_cancel_payment_dialog.h"
#include "display/kiosk/screens/controls/kiosk_look.h"
#include "display/kiosk/screens/kiosk_menu_controller.h"
#include "display/kiosk/screens/kiosk_menu_rows.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "display/kiosk/screens/kiosk_screen_rules.h"
#include "display/kiosk/screens/kiosk_start_controller.h"
#include "display/screen_window.h"
#include "domain/rights/access_pin_port.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "kiosk_engine_fixture.h"
#include "support/wait_bound.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/record_list_model.h"

namespace {

using KioskScreenRules::KioskKey;

// An ordinary key press: pressed, its text, and neither Backspace nor Enter.
KioskKey kioskTyped(const char* text) {
  return KioskKey{true, QLatin1String(text), false, false};
}

TEST(KioskScannerText, CharactersBuildTheCodeAndEnterCarriesNone) {
  struct Case {
    const char* name;
    std::vector<KioskKey> keys;
    const char* text;
    bool enter;
  };
  // A key's release may carry text too. If it counted, each scanned character would be added
  // twice.
  const KioskKey release{false, QStringLiteral("A"), false, false};
  const KioskKey backspace{true, QString(), true, false};
  // Backspace can arrive with or without its control character. In both forms it has to remove a
  // character and must not add "\b" to the code.
  const KioskKey backspaceWithText{true, QStringLiteral("\b"), true, false};
  const KioskKey enterCr{true, QStringLiteral("\r"), false, true};
  const KioskKey enterNone{true, QString(), false, true};
  const KioskKey lineFeed{true, QStringLiteral("\n"), false, false};
  // The first case traced: "4" and "7" are added, the release of "A" is ignored, and Enter reports
  // the end without adding its carriage return, which leaves "47". Backspace on an empty text
  // leaves it empty.
  const Case cases[] = {
      {"a code then Enter", {kioskTyped("4"), kioskTyped("7"), release, enterCr}, "47", true},
      {"Enter without a character", {kioskTyped("x"), enterNone}, "x", true},
      {"a line feed adds nothing", {kioskTyped("1"), lineFeed}, "1", false},
      {"Backspace on empty", {backspace, backspaceWithText}, "", false},
      {"Backspace removes one", {kioskTyped("a"), kioskTyped("b"), backspaceWithText}, "a", false},
      {"Enter alone", {enterCr}, "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString text;
    bool enter = false;
    // feedKey() changes the text in place and tells whether this key was Enter. The result of the
    // last key is the one kept, so each case that expects Enter has it at the end.
    for (const KioskKey& key : c.keys) enter = KioskScreenRules::feedKey(text, key);
    EXPECT_EQ(text, QLatin1String(c.text));
    EXPECT_EQ(enter, c.enter);
  }
}

TEST(KioskPathToCheckout, AsksOnlyWhatIsStillOpen) {
  using Step = KioskScreenRules::KioskCheckoutStep;
  struct Case {
    const char* name;
    std::vector<int> orderOptions;
    std::vector<int> required;
    bool answered;
    const char* filledName;
    bool hasLines;
    Step::Kind kind;
    std::optional<kiosk::OrderType> dining;
  };
  // A single dining option is taken without asking, 0 as dine in and 1 as take out, and is
  // returned with the next step. Contacts are asked for only if a shown field (3, 4 or 5) is still
  // empty; 0, 1 and 2 alone show none. Once answered, neither question returns and no dining
  // choice is given, so the earlier one is not overwritten.
  const Case cases[] = {
      {"empty order", {0, 1}, {3}, false, "", false, Step::nothing, std::nullopt},
      {"two options ask", {0, 1}, {3}, false, "", true, Step::askDining, std::nullopt},
      {"take out only", {1}, {3}, false, "", true, Step::askContacts, kiosk::OrderType::takeOut},
      {"dine in only, no shown field",
       {0},
       {0, 1, 2},
       false,
       "",
       true,
       Step::openCheckout,
       kiosk::OrderType::dineIn},
      {"shown name already filled",
       {0},
       {3},
       false,
       "Ann",
       true,
       Step::openCheckout,
       kiosk::OrderType::dineIn},
      {"second checkout", {0, 1}, {3, 4, 5}, true, "", true, Step::openCheckout, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskScreenRules::KioskCheckoutFacts facts;
    facts.hasLines = c.hasLines;
    facts.orderOptions = c.orderOptions;
    facts.requiredFields = c.required;
    facts.answered = c.answered;
    facts.name = QLatin1String(c.filledName);
    const Step step = KioskScreenRules::checkoutStep(facts);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.dining, c.dining);
  }
  // The same rule after the dining question: just a field that is shown leads to the contacts
  // page.
  EXPECT_EQ(KioskScreenRules::afterDiningChosen({0, 1, 2}).kind, Step::openCheckout);
  EXPECT_EQ(KioskScreenRules::afterDiningChosen({4}).kind, Step::askContacts);
}

TEST(KioskMenuTexts, NamesLanguagesTitlesAndShades) {
  // Stars and the blanks next to them are dropped and the rest is put in capitals. Second-level
  // names get two leading spaces, so the tests below look for "  HOT" and not "HOT".
  EXPECT_EQ(KioskScreenRules::rootCategoryName(QStringLiteral("* Pizza *")), QStringLiteral("PIZZA"));
  EXPECT_EQ(KioskScreenRules::innerCategoryName(QStringLiteral("Hot*")), QStringLiteral("  HOT"));
  // Each number picks one language, 1 Spanish and 3 Russian. An empty choice offers all six
  // instead of none.
  EXPECT_EQ(KioskScreenRules::offeredLanguages({1, 3}),
            (QStringList{QStringLiteral("es"), QStringLiteral("ru")}));
  EXPECT_EQ(KioskScreenRules::offeredLanguages({}).size(), 6);
  // The preferred language wins if it is offered, otherwise the first offered one is used.
  EXPECT_EQ(
      KioskScreenRules::firstLanguage({QStringLiteral("es"), QStringLiteral("ru")}, QStringLiteral("en")),
      QStringLiteral("es"));
  EXPECT_EQ(
      KioskScreenRules::firstLanguage({QStringLiteral("es"), QStringLiteral("ru")}, QStringLiteral("ru")),
      QStringLiteral("ru"));
  const std::optional<QString> pizza = QStringLiteral("Pizza");
  EXPECT_EQ(KioskScreenRules::gridTitle(QStringLiteral("x"), 0, pizza, QStringLiteral("Search")),
            QStringLiteral("SEARCH"));
  EXPECT_EQ(KioskScreenRules::gridTitle(QString(), 0, pizza, QStringLiteral("Search")),
            QStringLiteral("PIZZA"));
  using Content = KioskScreenRules::KioskGridContent;
  // While something is typed only the matches count: 0 found means "nothing found" although the
  // category holds 5 products. With no text the category decides, and without a category the guest
  // is asked to choose one.
  EXPECT_EQ(KioskScreenRules::gridContent(QStringLiteral("x"), 0, 5, pizza), Content::nothingFound);
  EXPECT_EQ(KioskScreenRules::gridContent(QString(), 0, 5, pizza), Content::products);
  EXPECT_EQ(KioskScreenRules::gridContent(QString(), 0, 0, pizza), Content::emptyCategory);
  EXPECT_EQ(KioskScreenRules::gridContent(QString(), 0, 0, std::nullopt), Content::chooseCategory);
  EXPECT_EQ(KioskScreenRules::rootRowShade(true, true), 0.5);
  EXPECT_EQ(KioskScreenRules::rootRowShade(true, false), 0.7);
  EXPECT_EQ(KioskScreenRules::rootRowShade(false, true), 0);
  EXPECT_EQ(KioskScreenRules::innerRowShade(false, false, true), 0.3);
  EXPECT_EQ(KioskScreenRules::gridColumns(true), 3);
  EXPECT_EQ(KioskScreenRules::gridColumns(false), 4);
  // The setting is a percentage, 40 giving 0.4, and values above 100 are held at 1.0.
  EXPECT_EQ(KioskScreenRules::backgroundOpacity(150), 1.0);
  EXPECT_EQ(KioskScreenRules::backgroundOpacity(40), 0.4);
}

// The exit PIN as the start screen asks it: always, whoever is signed in.
class KioskExitPin : public AccessPinPort {
 public:
  // Notes each right it is asked about and whether the PIN was demanded in any case, then gives
  // the answer the test has set in `grant`.
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions options) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    alwaysAsked = options.askPassowrd;
    co_return grant;
  }
  bool grant = true;
  bool alwaysAsked = false;
  QStringList asked;
};

}  // namespace

class KioskScreensTest : public KioskEngineTest {
 protected:
  // Builds the controller on recorders that belong to the fixture. The lambdas hold `this`, so the
  // controller must go before the fixture does; the tests keep it in a local variable.
  std::unique_ptr<KioskStartController> startScreen() {
    KioskStartController::Services s;
    s.bloc = shared;
    s.navigator = &navigator;
    s.accessPin = &pin;
    s.leaveFullScreen = [this](QObject*) { window << QStringLiteral("leave"); };
    s.stopKioskMode = [this] { window << QStringLiteral("stop"); };
    // The real status bar and not a recorder, as one test checks what the bar itself shows to
    // guests.
    s.guestFacing = [](bool guest) { BottomStatusBarStream::instance().setGuestFacing(guest); };
    s.workplaceLanguage = [this]() -> QCoro::Task<std::optional<QString>> { co_return workplace; };
    // Differs from the default workplace language "ru", so the recorded language tells which
    // source was used.
    s.terminalLanguage = [] { return QStringLiteral("kk"); };
    s.setLocale = [this](QString code) -> QCoro::Task<> {
      languages << code;
      co_return;
    };
    s.writePreference = [this](QString key, QString value) { preferences << key + QLatin1Char('=') + value; };
    return std::make_unique<KioskStartController>(std::move(s));
  }
  // Returns only when the menu has loaded, so tests may read rows at once. The workplace language
  // is fixed to English here, apart from `workplace`, which only the start screen uses.
  std::unique_ptr<KioskMenuController> menuScreen(const QString& typed = QString()) {
    KioskMenuController::Services s;
    s.bloc = shared;
    s.navigator = &navigator;
    s.workplaceLanguage = []() -> QCoro::Task<QString> { co_return QStringLiteral("en"); };
    s.setLocale = [this](QString code) { languages << code; };
    s.itemOperations = sl<SItemOperations>();
    auto made = std::make_unique<KioskMenuController>(std::move(s), typed);
    spinUntil([&] { return made->status() == KioskMenuController::Status::Menu; });
    return made;
  }
  void SetUp() override {
    KioskEngineTest::SetUp();
    // The screens hold the machine as the application does.
    shared = std::shared_ptr<KioskMenuSelectedBloc>(bloc.get(), [](KioskMenuSelectedBloc*) {});
  }
  // Counts the events of one type since the list was last cleared; used where it matters that an
  // event was sent once, or not again.
  template <typename E>
  int postedCount() const {
    return static_cast<int>(std::count_if(posted.begin(), posted.end(), [](const KioskMenuSelectedEvent& e) {
      return std::holds_alternative<E>(e);
    }));
  }

  // Points to the fixture's `bloc` with a deleter that does nothing. The unique_ptr stays the only
  // owner; an ordinary deleter here would destroy the bloc twice.
  std::shared_ptr<KioskMenuSelectedBloc> shared;
  RecordingCheckoutNavigator navigator;
  KioskExitPin pin;
  QStringList window;
  QStringList languages;
  QStringList preferences;
  std::optional<QString> workplace = QStringLiteral("ru");
};

TEST_F(KioskScreensTest, TheStartScreenOpensTheMenuWithTheScannedCodeAndStartsAfreshOnReturn) {
  auto start = startScreen();
  EXPECT_EQ(postedCount<KioskOrderCancelEvent>(), 1) << "the last session ends as the page opens";
  for (const char* key : {"9", "7"}) start->keyEvent(true, 0, QLatin1String(key));
  // The release of the key must not add a second 7; the menu gets "97" below.
  start->keyEvent(false, 0, QStringLiteral("7"));
  EXPECT_TRUE(bloc->sessionTimer) << "a key keeps the session going";
  // The keys above have started the session timer, so its absence afterwards is the work of
  // built().
  start->built();
  EXPECT_FALSE(bloc->sessionTimer) << "the start screen stops it again";
  start->keyEvent(true, Qt::Key_Return, QStringLiteral("\r"));
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  ASSERT_EQ(navigator.calls, QStringList{QStringLiteral("push KioskNewMenuSelectedRoute")});
  EXPECT_EQ(navigator.lastArgs<KioskNewMenuSelectedRouteArgs>().keyboardText, QStringLiteral("97"));
  // The menu has gone again (closed at once here): the text is cleared and
  // the next customer's session starts from nothing.
  spinUntil([&] { return postedCount<KioskOrderCancelEvent>() == 2; });
  EXPECT_EQ(start->typedText(), QString());
  EXPECT_EQ(postedCount<KioskOrderCancelEvent>(), 2);

  // Changed from the default, so the second opening has something to reset. That opening comes
  // from a touch, and its empty text shows that the first customer's code is not carried over.
  bloc->orderType = kiosk::OrderType::takeOut;
  start->touched();
  spinUntil([&] { return navigator.calls.size() == 2; });
  EXPECT_EQ(bloc->orderType, kiosk::OrderType::dineIn);
  EXPECT_EQ(navigator.lastArgs<KioskNewMenuSelectedRouteArgs>().keyboardText, QString());
}

TEST_F(KioskScreensTest, LeavingKioskModeTakesTheExitPinEveryTime) {
  auto start = startScreen();
  pin.grant = false;
  run(start->leaveKiosk());
  EXPECT_EQ(pin.asked, QStringList{QStringLiteral("pos.kiosk.exit")});
  EXPECT_TRUE(pin.alwaysAsked);
  EXPECT_TRUE(navigator.calls.isEmpty()) << "a refused PIN opens nothing";
  EXPECT_TRUE(window.isEmpty());

  pin.grant = true;
  // An empty list, but not a null pointer, so the check below sees whether leaving lets go of it.
  bloc->allItems = std::make_shared<const std::vector<SItem>>();
  run(start->leaveKiosk());
  EXPECT_EQ(languages, QStringList{QStringLiteral("ru")}) << "the workplace's language again";
  EXPECT_FALSE(bloc->allItems);
  EXPECT_EQ(preferences, QStringList{QStringLiteral("lastNavigate=1")});
  // The order counts: the stack is first taken back to its root, and only then is the root
  // replaced by the sign-in page.
  EXPECT_EQ(navigator.calls,
            (QStringList{QStringLiteral("popUntilRoot"), QStringLiteral("replaceAll AuthRoute")}));
  EXPECT_EQ(window, (QStringList{QStringLiteral("leave"), QStringLiteral("stop")}));
}

// A printer retrying while a guest orders is the staff's business: the
// bottom panel keeps it until the kiosk is left.
TEST_F(KioskScreensTest, TheGuestSeesNoStaffNoticeUntilKioskModeIsLeft) {
  BottomStatusBarStream& bar = BottomStatusBarStream::instance();
  // The bar is one object for the whole process, so it is reset here and again at the end, to
  // neither find nor leave a notice.
  bar.resetForTests();
  bar.open();
  auto start = startScreen();
  // From here on the bar faces a guest. A notice added in this time is kept but not shown, which
  // is why it appears after leaving without being added again.
  start->shown(nullptr);
  BottomStatus retry;
  retry.type = BottomStatusType::printed(QStringLiteral("attempt 2 Kitchen"), true);
  bar.add(retry);
  EXPECT_FALSE(bar.visible());
  EXPECT_EQ(bar.text(), QString());
  run(start->leaveKiosk());
  EXPECT_TRUE(bar.visible());
  EXPECT_EQ(bar.text(), QStringLiteral("attempt 2 Kitchen"));
  bar.resetForTests();
}

// Whatever the last customer chose, staff get the workplace's language back,
// else the terminal's own when the workplace names none.
TEST_F(KioskScreensTest, LeavingKioskModeGivesTheStaffTheirLanguageBack) {
  // A workplace language that is set but empty counts as none, just like one that is missing: both
  // give the terminal's "kk".
  const struct {
    std::optional<QString> workplace;
    QString expected;
  } cases[] = {
      {QStringLiteral("ru"), QStringLiteral("ru")},
      {std::nullopt, QStringLiteral("kk")},
      {QString(), QStringLiteral("kk")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workplace.value_or(QStringLiteral("(unset)")).toStdString());
    workplace = c.workplace;
    languages.clear();
    auto start = startScreen();
    run(start->leaveKiosk());
    EXPECT_EQ(languages, QStringList{c.expected});
  }
}

// The scanner on the menu: one match is added at once, none shows the
// not-found dialog for five seconds, several are only shown.
TEST_F(KioskScreensTest, EnterOnTheMenuAddsOneMatchAndReportsNone) {
  auto menu = menuScreen();
  // Plays the scanner: one key press per character, then Enter.
  const auto type = [&](const char* code) {
    for (const char* c = code; *c; ++c) menu->keyEvent(true, 0, QString(QLatin1Char(*c)));
    menu->keyEvent(true, Qt::Key_Return, QStringLiteral("\r"));
  };
  type("tea");
  EXPECT_EQ(menu->productRows().size(), 2u) << "both teas stay shown";
  EXPECT_EQ(menu->searchText(), QStringLiteral("tea"));
  EXPECT_EQ(menu->gridTitle(), QStringLiteral("SEARCH"));
  // With several matches Enter keeps the search text, so it is removed by hand. Otherwise the next
  // code would be added to "tea".
  for (int i = 0; i < 3; ++i) menu->keyEvent(true, Qt::Key_Backspace, QString());
  EXPECT_EQ(menu->searchText(), QString());

  states.clear();
  type("lemonade");
  // Also ends on the state that asks for modifiers, so a wrong outcome fails at the check below
  // without waiting for the time limit.
  spinUntil([&] { return last<KioskItemSelectedState>() || last<KioskItemModifiersSelectRequiredState>(); });
  const KioskItemSelectedState* added = last<KioskItemSelectedState>();
  ASSERT_TRUE(added) << "added straight to the order";
  EXPECT_EQ(lines(added->tOrders), QStringList{QStringLiteral("Lemonade x1")});
  EXPECT_EQ(menu->searchText(), QString());

  type("nothing-like-it");
  EXPECT_TRUE(menu->notFoundShown());
  EXPECT_EQ(menu->searchText(), QString());
  // The first dialog is closed after 3 of its 5 seconds and a second one opens. Three seconds
  // later 6 have passed since the first, and the second must still be shown; 2 more complete its
  // own 5.
  clock->advance(3'000);
  menu->closeNotFound();
  settle();
  type("still-nothing");
  clock->advance(3'000);
  EXPECT_TRUE(menu->notFoundShown()) << "the first dialog's time closes nothing later";
  clock->advance(2'000);
  settle();
  EXPECT_FALSE(menu->notFoundShown());
}

TEST_F(KioskScreensTest, AFailureEndsTheSessionAfterFiveSeconds) {
  // The menu has to load before the sales point is taken away, because menuScreen() waits for a
  // loaded menu.
  auto menu = menuScreen();
  // A kiosk without its sales point cannot take orders.
  sql("DELETE FROM s_automated_point");
  // The bloc holds the sales point it read before. Without this reset the new load could go on
  // with it and not fail.
  bloc->automatedPoint.reset();
  KioskMenuLoadEvent load;
  load.isInit = true;
  bloc->add(load);
  spinUntil([&] { return menu->status() == KioskMenuController::Status::Failure; });
  ASSERT_EQ(menu->status(), KioskMenuController::Status::Failure);
  EXPECT_FALSE(menu->failureMessage().isEmpty());
  // One millisecond short of the delay nothing may happen; the next one starts the return.
  clock->advance(4'999);
  EXPECT_TRUE(navigator.calls.isEmpty());
  clock->advance(1);
  spinUntil([&] { return !navigator.calls.isEmpty(); });
  EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("replaceAll KioskNewStartRoute")});
}

// The summary and the tips page above the menu show a failure and return
// to the start themselves: the menu beneath starts no second return.
TEST_F(KioskScreensTest, AFailureUnderAnotherKioskPageLeavesTheReturnToThatPage) {
  auto menu = menuScreen();
  sql("DELETE FROM s_automated_point");
  struct Case {
    const char* top;
    int returns;
  };
  const Case cases[] = {
      {KioskCheckoutRouteArgs::kRoute, 0},
      {KioskCheckoutTipsRouteArgs::kRoute, 0},
      {KioskNewMenuSelectedRouteArgs::kRoute, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    // Shows the controller which page is on top: the menu alone, or the menu with the named page
    // over it. The menu is not put there twice when it is the top itself.
    navigator.stack = QStringList{QLatin1String(KioskNewMenuSelectedRouteArgs::kRoute)};
    if (QLatin1String(c.top) != QLatin1String(KioskNewMenuSelectedRouteArgs::kRoute))
      navigator.stack << QLatin1String(c.top);
    navigator.calls.clear();
    // The controller is already in its failure status from the case before, so only a new failure
    // state proves that this load failed too.
    states.clear();
    bloc->automatedPoint.reset();
    KioskMenuLoadEvent load;
    load.isInit = true;
    bloc->add(load);
    spinUntil([&] { return last<KioskMenuFailureState>() != nullptr; });
    ASSERT_EQ(menu->status(), KioskMenuController::Status::Failure);
    // Twice the delay, so a return that should not have been started would have run by now. In the
    // last case it also shows that the return happens just once.
    clock->advance(2 * KioskMenuController::kFailureMs);
    settle();
    EXPECT_EQ(navigator.calls.size(), c.returns) << navigator.calls.join(u',').toStdString();
  }
}

TEST_F(KioskScreensTest, TheColumnFoldsTheSelectedRootAndTheGridFollowsIt) {
  auto menu = menuScreen();
  // Gives -1 when no such row is shown, so the checks below use a comparison with 0 to tell
  // unfolded from folded.
  const auto rowNamed = [&](const QString& name) {
    const auto& rows = menu->categoryRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == name) return static_cast<int>(i);
    return -1;
  };
  const auto tapAndWait = [&](const QString& name) {
    // Cleared before the tap, or the wait would end at once on the loaded state of an earlier tap.
    // settle() then lets the rows follow.
    states.clear();
    menu->tapCategory(rowNamed(name));
    spinUntil([&] { return last<KioskMenuLoadedState>() != nullptr; });
    settle();
  };
  tapAndWait(QStringLiteral("DRINKS"));
  ASSERT_GE(rowNamed(QStringLiteral("  HOT")), 0) << "the second level unfolds";
  EXPECT_EQ(menu->categoryRows()[rowNamed(QStringLiteral("DRINKS"))].shade, 0.5);
  tapAndWait(QStringLiteral("DRINKS"));
  EXPECT_LT(rowNamed(QStringLiteral("  HOT")), 0) << "a second touch folds it";
  EXPECT_FALSE(menu->categoryRows()[rowNamed(QStringLiteral("DRINKS"))].arrowUp);
  // Drinks was folded by hand just before. Choosing Food and coming back has to unfold it, so the
  // fold is not remembered.
  tapAndWait(QStringLiteral("FOOD"));
  tapAndWait(QStringLiteral("DRINKS"));
  EXPECT_GE(rowNamed(QStringLiteral("  HOT")), 0) << "another root unfolds again";
}

TEST_F(KioskScreensTest, TheOfferedLanguagesAndTheFirstOneOfASession) {
  // Options 1 and 3 offer Spanish and Russian. The menu's workplace language is English, which is
  // not among them, so the session starts with the first one offered.
  KioskInterfaceSettings::apply(Json{{"language_options", "1,3"}});
  bloc->locale.reset();
  auto menu = menuScreen();
  spinUntil([&] { return bloc->locale.has_value(); });
  ASSERT_EQ(menu->languageRows().size(), 2u);
  EXPECT_EQ(menu->languageRows()[0].code, QStringLiteral("ES"));
  EXPECT_EQ(menu->languageRows()[1].code, QStringLiteral("RU"));
  EXPECT_TRUE(menu->languageRows()[0].current);
  EXPECT_EQ(languages, QStringList{QStringLiteral("es")}) << "an English workplace starts in Spanish";
  {
    // The chip of the language in force is the one filled, the other plain.
    ScreenWindow page("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", menu.get(), QSize(1280, 800));
    ASSERT_TRUE(page.loaded());
    QQuickItem* es = page.item(QStringLiteral("kioskLanguage_ES"));
    QQuickItem* ru = page.item(QStringLiteral("kioskLanguage_RU"));
    ASSERT_NE(es, nullptr);
    ASSERT_NE(ru, nullptr);
    // Waited for instead of read once, so the check does not depend on the moment the fill is
    // drawn. An alpha of 255 is the filled chip, 0 the plain one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return es->property("color").value<QColor>().alpha() == 255; }, 2000));
    EXPECT_EQ(ru->property("color").value<QColor>().alpha(), 0);
  }
  // Each later build keeps the language: it is set again only on a change.
  auto again = menuScreen();
  // Still a single entry: the second build found a language in force and did not set it again.
  EXPECT_EQ(languages, QStringList{QStringLiteral("es")});
  // The next customer starts in the workplace's language, not in the one
  // the last customer left the application in.
  bloc->locale.reset();
  // Russian is on offer, so if the language left by the last guest were used, it would win here.
  // Getting Spanish shows that the workplace's English was asked instead.
  AppLocalizations::instance().load(QStringLiteral("ru"));
  languages.clear();
  auto next = menuScreen();
  spinUntil([&] { return bloc->locale.has_value(); });
  EXPECT_EQ(bloc->locale, QStringLiteral("es"));
  EXPECT_EQ(languages, QStringList{QStringLiteral("es")});
  AppLocalizations::instance().load(QStringLiteral("en"));
}

// What the order takes from a stocked item is no longer offered: the tile
// turns sold out with the last one ordered, and comes back when it goes.
TEST_F(KioskScreensTest, TheGridMarksWhatTheOrderLeavesNoStockOf) {
  // Two pieces of item 2005 in stock, written before the menu is built so that its first load
  // already knows them.
  put("s_stop_list", {Json{{"id", "2"},
                           {"apid", "1"},
                           {"menu_item_id", "2005"},
                           {"mark_deleted", "0"},
                           {"stock_quantity", "2"},
                           {"dtedit", "2026-01-10 09:00:00"}}});
  auto menu = menuScreen();
  states.clear();
  menu->tapCategory([&] {
    const auto& rows = menu->categoryRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == QStringLiteral("FOOD")) return static_cast<int>(i);
    return -1;
  }());
  spinUntil([&] { return last<KioskMenuLoadedState>() != nullptr; });
  settle();
  // Finds the tile anew at each use, because the rows may be rebuilt after each change of the
  // order and an old index could then point elsewhere.
  const auto salad = [&]() -> int {
    const auto& rows = menu->productRows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].name == QStringLiteral("Salad")) return static_cast<int>(i);
    return -1;
  };
  ASSERT_GE(salad(), 0);
  struct Step {
    const char* name;
    bool soldOutAfter;
  };
  // The stock of 2 less one ordered leaves 1, so the tile stays open; the second tap leaves 0 and
  // it turns sold out.
  for (const Step step : {Step{"one of two ordered", false}, Step{"the last one ordered", true}}) {
    SCOPED_TRACE(step.name);
    states.clear();
    menu->tapProduct(salad());
    spinUntil([&] { return last<KioskItemSelectedState>() != nullptr; });
    settle();
    EXPECT_EQ(menu->productRows()[static_cast<size_t>(salad())].soldOut, step.soldOutAfter);
  }
  const int selectsBefore = postedCount<KioskItemSelectEvent>();
  menu->tapProduct(salad());
  settle();
  EXPECT_EQ(postedCount<KioskItemSelectEvent>(), selectsBefore) << "a sold-out tile takes no touch";

  std::vector<TOrder> ordered = bloc->tOrders;
  // Both taps went into one line, so lowering this line once is enough to free a piece.
  ASSERT_EQ(ordered.size(), 1u);
  states.clear();
  // Sent to the bloc directly and not by a tap: the tile has to follow the order whoever changes
  // it.
  KioskOrderChangeEvent fewer;
  fewer.type = OrderChangeType::decrease;
  fewer.tOrders = ordered;
  fewer.tOrder = ordered.front();
  shared->add(fewer);
  spinUntil([&] { return last<KioskOrderChangedState>() != nullptr; });
  settle();
  EXPECT_FALSE(menu->productRows()[static_cast<size_t>(salad())].soldOut) << "one taken off gives it back";
}

// The pages as a customer sees them, upright and across.
TEST_F(KioskScreensTest, ThePagesLoadUprightAndAcross) {
  for (const QSize size : {QSize(1080, 1920), QSize(1920, 1080)}) {
    SCOPED_TRACE(size.width());
    auto menu = menuScreen();
    // Declared after its controller, so it is destroyed first and the page does not outlive the
    // object it is bound to.
    ScreenWindow page("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", menu.get(), size);
    ASSERT_TRUE(page.loaded());
    QQuickItem* grid = page.item(QStringLiteral("kioskProducts"));
    ASSERT_TRUE(grid);
    // The shape of the page picks the columns: 1080 by 1920 is upright and gets 3, 1920 by 1080
    // gets 4.
    EXPECT_EQ(grid->property("columns").toInt(), size.width() < size.height() ? 3 : 4);
    EXPECT_TRUE(page.shows(QStringLiteral("kioskOrderBar"))) << "the menu shows once it has loaded";
    EXPECT_FALSE(page.shows(QStringLiteral("kioskMenuFailure")));
    auto start = startScreen();
    ScreenWindow first("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskStartScreen.qml", start.get(), size);
    EXPECT_TRUE(first.loaded());
  }
}

// The options read again while a page is shown: the page, and a dialog
// raised over it, draw the new colours at once.
TEST_F(KioskScreensTest, AnOptionsReloadRecoloursThePageOnScreen) {
  auto menu = menuScreen();
  ScreenWindow page("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", menu.get(), QSize(1920, 1080));
  ASSERT_TRUE(page.loaded());
  // The dialog is drawn in a window of its own, so the page and the dialog each have to take up
  // the new colour by themselves.
  KioskCancelPaymentDialog cancel([] {});
  ScreenWindow dialog("qrc:/qt/qml/Velmar/Display/Kiosk/screens/checkout/KioskCancelPaymentOverlay.qml",
                      QStringLiteral("dialog"), &cancel, QSize(1920, 1080));
  ASSERT_TRUE(dialog.loaded());
  QQuickItem* shown = page.view().rootObject();
  QQuickItem* box = dialog.item(QStringLiteral("kioskCancelPayment"));
  ASSERT_TRUE(shown && box);
  EXPECT_EQ(shown->property("color").value<QColor>(), KioskLook::backgroundColor());

  // The new options are set first and announced second. The page and the dialog are not rebuilt in
  // between, so a changed colour shows that they follow the announcement.
  KioskInterfaceSettings::apply(Json{{"background_color", "#102030"}});
  KioskLook::optionsApplied();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown->property("color").value<QColor>().name(), QStringLiteral("#102030"));
  EXPECT_EQ(box->property("color").value<QColor>().name(), QStringLiteral("#102030"));
  // The settings are shared by the whole process. They are reset and announced again, so the look
  // does not keep this test's colour.
  KioskInterfaceSettings::resetForTests();
  KioskLook::optionsApplied();
}

// The order panel folds away while the order is empty, removes a line at
// quantity 1 and stops plus at the stock the other lines leave.
TEST_F(KioskScreensTest, TheOrderPanelFollowsTheLinesAndTheirStock) {
  salesPoint("0");
  // Two pieces of item 2002 in stock, the limit that the plus button meets further down.
  sql("INSERT INTO s_stop_list (id, apid, menu_item_id, mark_deleted, stock_quantity, dtedit) "
      "VALUES ('2', '1', '2002', '0', '2', '2026-01-10 09:00:00')");
  auto menu = menuScreen();
  ScreenWindow page("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", menu.get(),
                    QSize(1080, 1920));
  ASSERT_TRUE(page.loaded());
  QQuickItem* lines = page.item(QStringLiteral("kioskOrderLines"));
  ASSERT_NE(lines, nullptr);
  waitUntilHolds([&] { return lines->height() == 0; });
  EXPECT_EQ(lines->height(), 0);
  EXPECT_FALSE(page.shows(QStringLiteral("kioskOrderCancel")));

  KioskItemSelectEvent fries;
  fries.item = *item("2002");
  fries.addDirectly = true;
  shared->add(fries);
  spinUntil([&] { return menu->orderLineRows().size() == 1; });
  ASSERT_EQ(menu->orderLineRows().size(), 1u);
  // At a quantity of 1 the minus would take the line away, so the row says so; one of two pieces
  // is still free, so plus is open.
  EXPECT_TRUE(menu->orderLineRows()[0].removes);
  EXPECT_TRUE(menu->orderLineRows()[0].canMore);
  // The height eases to its place.
  waitUntilHolds([&] { return std::abs(lines->height() - 430) < 1; });
  EXPECT_NEAR(lines->height(), 430, 1);
  EXPECT_TRUE(page.shows(QStringLiteral("kioskOrderCancel")));

  // The tap on the dimming layer that folds the open panel reaches nothing
  // of the menu under it.
  QQuickItem* grid = page.item(QStringLiteral("kioskProducts"))->parentItem();
  // An item under the grid that counts the taps reaching it in its `taps` property, which shows
  // whether a click went through.
  QQuickItem* beneath = page.tileBeneath(grid);
  ASSERT_NE(beneath, nullptr);
  menu->togglePanel();
  ASSERT_TRUE(menu->panelOpen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return lines->height() > 1000; }));
  EXPECT_FALSE(grid->isEnabled()) << "the menu is covered while the panel is open";
  // The click is sent to the window, so the point in the grid is first turned into scene
  // coordinates. Both clicks below use the same point, and only the state of the panel differs
  // between them.
  const QPointF overGrid = grid->mapToScene(QPointF(grid->width() / 2, 10));
  // The first click folds the panel and ends there, with the count still 0. The second finds the
  // grid enabled again and brings it to 1.
  QTest::mouseClick(&page.view(), Qt::LeftButton, Qt::NoModifier, overGrid.toPoint());
  EXPECT_FALSE(menu->panelOpen());
  EXPECT_EQ(beneath->property("taps").toInt(), 0) << "the folding tap went through to the menu";
  EXPECT_TRUE(grid->isEnabled());
  QTest::mouseClick(&page.view(), Qt::LeftButton, Qt::NoModifier, overGrid.toPoint());
  EXPECT_EQ(beneath->property("taps").toInt(), 1) << "the menu takes taps again";
  EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(lines->height() - 430) < 1; }));

  menu->increaseLine(0);
  spinUntil([&] { return menu->orderLineRows().front().quantity == 2; });
  EXPECT_FALSE(menu->orderLineRows()[0].removes);
  EXPECT_FALSE(menu->orderLineRows()[0].canMore) << "the stock of 2 is reached";
  // Counting the states shows that the refused plus did not even reach the bloc; comparing the
  // quantity alone would not.
  const size_t before = states.size();
  menu->increaseLine(0);
  settle();
  EXPECT_EQ(states.size(), before) << "a dimmed plus sends nothing";

  // The first minus takes the line from 2 to 1 and has to arrive before the second is sent, which
  // then removes the line and folds the panel.
  menu->decreaseLine(0);
  spinUntil([&] { return menu->orderLineRows().front().quantity == 1; });
  menu->decreaseLine(0);
  spinUntil([&] { return menu->orderLineRows().empty(); });
  waitUntilHolds([&] { return lines->height() == 0; });
  EXPECT_EQ(lines->height(), 0);
}

// The pages keep the keyboard for the scanner, give it to the search while
// the customer types there, and never leave by the system back key.
TEST_F(KioskScreensTest, ThePagesKeepTheKeyboardAndRefuseTheSystemBack) {
  auto menu = menuScreen();
  ScreenWindow page("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", menu.get(),
                    QSize(1920, 1080));
  ASSERT_TRUE(page.loaded());
  QQuickItem* root = page.view().rootObject();
  QQuickItem* search = page.item(QStringLiteral("kioskSearchField"));
  ASSERT_TRUE(root && search);
  EXPECT_TRUE(root->hasActiveFocus());
  search->forceActiveFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(search->property("hasFocus").toBool()) << "typing a search keeps the field's focus";
  // No product matches "zzz", so Enter ends the search with the not-found dialog and gives the
  // keyboard back to the page.
  for (int i = 0; i < 3; ++i) QTest::keyClick(&page.view(), 'z');
  QTest::keyClick(&page.view(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(root->hasActiveFocus()) << "the page takes the keyboard back after the search";
  EXPECT_TRUE(menu->notFoundShown());
  // The dialog is closed first, so that the next step tests the page on its own.
  menu->closeNotFound();
  QCoreApplication::processEvents();
  // Takes the focus away without giving it to another item; the page has to notice this and fetch
  // it back, or a scan would go nowhere.
  root->setFocus(false);
  waitUntilHolds([&] { return root->hasActiveFocus(); });
  EXPECT_TRUE(root->hasActiveFocus()) << "a focus lost elsewhere comes back to the scanner";

  auto start = startScreen();
  ScreenWindow first("qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskStartScreen.qml", start.get(),
                     QSize(1080, 1920));
  ASSERT_TRUE(first.loaded());
  // Calls recorded so far are dropped, so whatever is found below was caused by these keys.
  navigator.calls.clear();
  for (const Qt::Key key : {Qt::Key_Back, Qt::Key_Escape}) {
    QTest::keyClick(&page.view(), key);
    QTest::keyClick(&first.view(), key);
  }
  settle();
  EXPECT_TRUE(navigator.calls.isEmpty()) << navigator.calls.join(u',').toStdString();
}

// The grid's tiles are the view's items, not its object children.
QQuickItem* itemNamed(QQuickItem* root, const QString& name) {
  // Goes depth first through the visual children and returns the first match, or null. findChild()
  // follows the QObject parents instead, and a tile need not be reachable that way.
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = itemNamed(child, name)) return found;
  return nullptr;
}

// A tile's picture is decoded at the size it is drawn, in whole pixels, so a
// scrolling frame copies it instead of resampling it: one side of the
// decoded picture is the drawn side and the other covers the rest, which the
// tile crops, whatever the picture's shape and the page's scale.
TEST(KioskProductPicture, IsDecodedAtTheSizeItIsDrawn) {
  QTemporaryDir pictures;
  ASSERT_TRUE(pictures.isValid());
  struct Case {
    const char* name;
    QSize picture;
    int columns;
    double unit;
  };
  const Case cases[] = {
      {"wide picture, four across", {320, 240}, 4, 1.0},
      {"tall picture, three across", {200, 400}, 3, 1.0},
      {"wide picture on a scaled page", {640, 300}, 3, 0.7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image(c.picture, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // The widths 320, 200 and 640 all differ, so each case has its own file and address and cannot
    // be served the picture of another.
    const QString path = pictures.filePath(QStringLiteral("%1.png").arg(c.picture.width()));
    ASSERT_TRUE(image.save(path));
    KioskProductRow row;
    row.name = QStringLiteral("Soup");
    row.picture = QUrl::fromLocalFile(path).toString();
    RecordListModel<KioskProductRow> rows;
    rows.setRecords({row});

    QQuickWindow window;
    // A width of 1001 divides evenly by neither 3 nor 4, which invites tiles with a fraction of a
    // pixel and gives the rounding below something to do.
    window.resize(1001, 900);
    QQmlEngine engine;
    addModuleImportPath(engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport Velmar.Display.Kiosk\n"
                                     "KioskProductGrid { width: 1001; height: 900; columns: %1; unit: %2 }")
                          .arg(c.columns)
                          .arg(c.unit)
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/kiosk_product_picture_test.qml")));
    // The model is passed while the grid is created, so its bindings find it from the start.
    // `rows` is declared earlier and therefore outlives the grid.
    std::unique_ptr<QQuickItem> grid(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("model"), QVariant::fromValue<QObject*>(&rows)}})));
    ASSERT_TRUE(grid) << component.errorString().toStdString();
    // Sets only the visual parent, so that the window draws the grid; the unique_ptr remains its
    // owner.
    grid->setParentItem(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QQuickItem* shown = nullptr;
    // The tile does not have to exist when the window appears, so the search is repeated in each
    // round together with the check that the picture is ready.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      shown = itemNamed(grid.get(), QStringLiteral("kioskProductPicture"));
      return shown && shown->property("status").toInt() == 1;  // Image.Ready
    }));
    const QQuickItem* tile = shown->parentItem();
    const double width = shown->width();
    const double height = shown->height();
    // The picture is as wide as the tile and half as high, each rounded up to whole pixels so that
    // no uncovered strip is left at the edge.
    EXPECT_EQ(width, std::ceil(tile->width()));
    EXPECT_EQ(height, std::ceil(tile->height() / 2));
    // For an image item without a set size of its own, the implicit size is that of the decoded
    // picture, while width and height are those it is drawn at.
    const double decodedWidth = shown->implicitWidth();
    const double decodedHeight = shown->implicitHeight();
    // One side has to match exactly and the other must be at least as long. For a box of 300 by
    // 200, say, a 200 by 400 picture would be decoded at 300 by 600: the width fits and the extra
    // height is cropped.
    EXPECT_TRUE((decodedWidth == width && decodedHeight >= height) ||
                (decodedHeight == height && decodedWidth >= width))
        << decodedWidth << "x" << decodedHeight << " decoded for " << width << "x" << height;
  }
}
