/*
 * Checks the small pieces the register is put together from, first as plain objects and then drawn
 * in a window. YorvCubit is driven through its setters and its state read after each; the display
 * type and the quick order flag are read through a store in memory and a real settings table. The
 * snack bar runs on a fake clock and hands its undo to a callback that collects it, and the
 * confirm dialog reports to a counter. The same snack bar and dialog types are then bound to QML
 * pages and tapped, so both halves of the path from tap to callback are covered.
 */
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QTest>

#include <map>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "display/order/dravon/dravon_register_parts.h"
#include "display/order/dravon/quick_order/quick_order_bloc.h"
#include "display/order/dravon/register_display_scope.h"
#include "display/order/dravon/yorv_cubit.h"
#include "display/screen_window.h"
#include "hardware/printer/printer_settings_fixture.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/theme/role_palette.h"

namespace {

using Mode = ModificationProduct;

// Id and name are the same text, as in the item helper below, so one string identifies the record
// in every expectation.
TOrder dravonLine(const QString& id) {
  TOrder line;
  line.id = id;
  line.name = id;
  return line;
}

SItem dravonItem(const QString& id) {
  SItem item;
  item.id = id;
  item.name = id;
  return item;
}

// A line tapped in the order's list, then a product or line under edit.
YorvCubit& detailOf(YorvCubit& cubit, const QString& line) {
  // Price 12, quantity 2 and total 13.2 all differ, so a value stored in the wrong field is
  // noticed.
  cubit.setProductItemValues({QStringLiteral("Cheese")}, dravonLine(line),
                             {dravonItem(QStringLiteral("menu"))}, QStringLiteral("$12.00"),
                             QStringLiteral("Burger"), 12, 2, 13.2);
  return cubit;
}

// Walks one cubit through three calls, because what matters is which fields survive from one to
// the next: a tapped line fills them, a totals refresh replaces the sums and keeps the line, and
// going to off clears the lot.
TEST(YorvCubit, EachMethodKeepsAndDropsItsFields) {
  YorvCubit cubit;
  EXPECT_EQ(cubit.state().mode, Mode::off);
  // The price starts as a held 0, unlike after the return to off below, where it holds no value at
  // all.
  EXPECT_EQ(cubit.state().price, 0.0);
  EXPECT_EQ(cubit.state().quantity, 1);
  EXPECT_EQ(cubit.state().total, 0.0);

  detailOf(cubit, QStringLiteral("l1"));
  const YorvState& detail = cubit.state();
  EXPECT_EQ(detail.mode, Mode::detailProduct);
  ASSERT_TRUE(detail.tOrder);
  EXPECT_EQ(detail.tOrder->id, QStringLiteral("l1"));
  EXPECT_EQ(detail.selectedNames, QStringList{QStringLiteral("Cheese")});
  EXPECT_EQ(detail.price, 12.0);
  EXPECT_EQ(detail.quantity, 2);
  EXPECT_EQ(detail.name, QStringLiteral("Burger"));
  EXPECT_EQ(detail.total, 13.2);
  // A line that is merely shown does not count as being edited.
  EXPECT_FALSE(detail.editing());

  cubit.setTotalPrice(QStringLiteral("$20.00"), 22);
  const YorvState& totals = cubit.state();
  EXPECT_EQ(totals.mode, Mode::detailProduct);
  ASSERT_TRUE(totals.tOrder);
  EXPECT_EQ(totals.tOrder->id, QStringLiteral("l1"));
  EXPECT_EQ(totals.price, 12.0);
  EXPECT_EQ(totals.quantity, 2);
  EXPECT_EQ(totals.name, QStringLiteral("Burger"));
  EXPECT_EQ(totals.catalogueItems.size(), 1u);
  EXPECT_EQ(totals.subtotalText, QStringLiteral("$20.00"));
  EXPECT_EQ(totals.total, 22.0);
  // The chosen modifier names are the one thing checked here that a totals refresh drops; line,
  // price, quantity, name and catalogue items stay.
  EXPECT_TRUE(totals.selectedNames.isEmpty());

  cubit.setModificationYorvItemProduct(Mode::off);
  const YorvState& back = cubit.state();
  EXPECT_EQ(back.mode, Mode::off);
  // Quantity falls back to 1 and not to 0, the same as in a fresh cubit.
  EXPECT_EQ(back.quantity, 1);
  EXPECT_FALSE(back.tOrder);
  EXPECT_FALSE(back.price);
  EXPECT_TRUE(back.name.isEmpty());
  EXPECT_TRUE(back.catalogueItems.empty());
  EXPECT_FALSE(back.editing());
}

// A reload of the order refreshes the totals in the middle of an edit: the
// edit goes on with its product, modifiers and line, or Done would add the
// edited line again as a new one.
TEST(YorvCubit, ATotalsRefreshKeepsTheProductModifiersAndLineUnderEdit) {
  YorvCubit cubit;
  detailOf(cubit, QStringLiteral("l1"));
  // The line is passed a second time as the one under edit. It lands in tOrderEdit, apart from the
  // tOrder that the tap filled, and it is this one that has to outlive the refresh.
  cubit.setProductModificationValue(Mode::detailGroupProduct, dravonItem(QStringLiteral("burger")), 12, 2,
                                    {dravonLine(QStringLiteral("m1"))}, dravonLine(QStringLiteral("l1")));
  cubit.setTotalPrice(QStringLiteral("$30.00"), 33);
  const YorvState& s = cubit.state();
  EXPECT_EQ(s.mode, Mode::detailGroupProduct);
  ASSERT_TRUE(s.itemData);
  EXPECT_EQ(s.itemData->id, QStringLiteral("burger"));
  ASSERT_EQ(s.modifiers.size(), 1u);
  ASSERT_TRUE(s.tOrderEdit);
  EXPECT_EQ(s.tOrderEdit->id, QStringLiteral("l1"));
  EXPECT_EQ(s.total, 33.0);
}

TEST(YorvCubit, ModeTransitionsOfTheRegister) {
  // Each case brings a new cubit into the mode "from", applies "by" once and expects "to".
  struct Case {
    const char* name;
    Mode from;
    std::function<void(YorvCubit&)> by;
    Mode to;
  };
  const auto product = [](Mode mode) {
    // The mode is captured by value, since the returned function runs after this call has ended.
    return [mode](YorvCubit& c) {
      c.setProductModificationValue(mode, dravonItem(QStringLiteral("burger")), 12, 1, {}, std::nullopt);
    };
  };
  const auto toMode = [](Mode mode) {
    return [mode](YorvCubit& c) { c.setModificationYorvItemProduct(mode); };
  };
  const auto tapLine = [](YorvCubit& c) { detailOf(c, QStringLiteral("l9")); };
  const Case cases[] = {
      {"a tapped line from the catalogue", Mode::off, tapLine, Mode::detailProduct},
      {"a tapped line from the selector", Mode::detailGroupProduct, tapLine, Mode::detailProduct},
      {"a product with modifiers from the catalogue", Mode::off, product(Mode::detailGroupProduct),
       Mode::detailGroupProduct},
      {"a product with modifiers from a category", Mode::homeGroup, product(Mode::detailGroupProduct),
       Mode::detailGroupProduct},
      {"editing the shown line's modifiers", Mode::detailProduct, product(Mode::detailGroupProduct),
       Mode::detailGroupProduct},
      {"a category tile", Mode::off, toMode(Mode::homeGroup), Mode::homeGroup},
      {"back from a category", Mode::homeGroup, toMode(Mode::off), Mode::off},
      {"back from a line's detail", Mode::detailProduct, toMode(Mode::off), Mode::off},
      {"saving closes the selector", Mode::detailGroupProduct, toMode(Mode::off), Mode::off},
  };
  for (const Case& c : cases) {
    YorvCubit cubit;
    // The two detail modes are entered through the calls that fill their line or product, so the
    // transition starts from a state with data in it and not from a bare mode.
    if (c.from == Mode::detailProduct) {
      detailOf(cubit, QStringLiteral("l1"));
    } else if (c.from == Mode::detailGroupProduct) {
      product(Mode::detailGroupProduct)(cubit);
    } else {
      cubit.setModificationYorvItemProduct(c.from);
    }
    ASSERT_EQ(cubit.state().mode, c.from) << c.name;
    int emitted = 0;
    // Connected after the starting mode is set, so the setup is not counted. Exactly one emission
    // per call means that listeners see no state halfway between two modes.
    QObject::connect(&cubit, &BlocBase::stateChanged, [&emitted] { ++emitted; });
    c.by(cubit);
    EXPECT_EQ(cubit.state().mode, c.to) << c.name;
    EXPECT_EQ(emitted, 1) << c.name;
  }
}

TEST(RegisterDisplayScope, OpensWithTheStoredTypeAndStoresTheChosenName) {
  struct Case {
    const char* name;
    std::optional<QString> stored;
    RegisterDisplayType opened;
  };
  // Anything but the two known names, including an empty one, opens side by side, so a damaged
  // setting cannot keep the register from opening.
  const Case cases[] = {
      {"nothing stored", std::nullopt, RegisterDisplayType::categoryAndItem},
      {"category", QStringLiteral("category"), RegisterDisplayType::category},
      {"side by side", QStringLiteral("categoryAndItem"), RegisterDisplayType::categoryAndItem},
      {"an unknown name", QStringLiteral("grid"), RegisterDisplayType::categoryAndItem},
      {"an empty name", QString(), RegisterDisplayType::categoryAndItem},
  };
  for (const Case& c : cases) {
    // A map plays the device's storage. It is new for each case, so no choice leaks into the next.
    std::map<QString, QString> device;
    if (c.stored) device[QString::fromLatin1(RegisterDisplayScope::kKey)] = *c.stored;
    QStringList asked;
    RegisterDisplayScope::Store store;
    store.read = [&](const QString& key) -> std::optional<QString> {
      // The keys are recorded to prove that construction reads once and under this exact name;
      // with another key, choices already stored on a device would no longer be found.
      asked << key;
      const auto found = device.find(key);
      return found == device.end() ? std::nullopt : std::optional<QString>(found->second);
    };
    store.write = [&](const QString& key, const QString& value) { device[key] = value; };
    RegisterDisplayScope scope(store);
    EXPECT_EQ(asked, QStringList{QStringLiteral("settings.display.order.register_display_type")}) << c.name;
    EXPECT_EQ(scope.type(), c.opened) << c.name;
    int notified = 0;
    QObject::connect(&scope, &RegisterDisplayScope::changed, [&notified] { ++notified; });
    // The chooser works by index: 0 is category and 1 is categoryAndItem.
    scope.choose(0);
    EXPECT_EQ(scope.type(), RegisterDisplayType::category);
    EXPECT_EQ(device[QString::fromLatin1(RegisterDisplayScope::kKey)], QStringLiteral("category")) << c.name;
    scope.update(RegisterDisplayType::categoryAndItem);
    EXPECT_EQ(device[QString::fromLatin1(RegisterDisplayScope::kKey)], QStringLiteral("categoryAndItem"));
    // Two calls give two notifications even in the case that opened as category, where choose(0)
    // picks the type already shown. Choosing the same type again is therefore announced too.
    EXPECT_EQ(notified, 2) << c.name;
    // Index 5 matches no entry; the type stays at 1, where the update just before put it.
    scope.choose(5);
    EXPECT_EQ(scope.displayTypeIndex(), 1) << c.name;
  }
}

// The workplace's row of "yorv.showQuickOrder" in a real settings table.
class QuickOrderBlocTest : public PrinterSettingsFixture {
 protected:
  // Waits for a load that began here. The status alone is not enough: after the first load it
  // already reads loaded, and the wait could end at once with the old flag. The number of loads is
  // therefore noted before the event is added and has to grow. Returns false if that takes over 5
  // seconds.
  bool loadOnce(QuickOrderBloc& bloc) {
    const int loads = bloc.state().loads;
    bloc.add(QuickOrderLoadSettings{});
    return QTest::qWaitFor(
        [&] { return bloc.state().status == QuickOrderStatus::loaded && bloc.state().loads > loads; }, 5000);
  }
};

TEST_F(QuickOrderBlocTest, TheFlagIsTrueOnlyForARowHoldingOneAndIsReadAtEachOpening) {
  QuickOrderBloc bloc(settings);
  EXPECT_EQ(bloc.state().status, QuickOrderStatus::initial);
  EXPECT_FALSE(bloc.showQuickOrder());
  ASSERT_TRUE(loadOnce(bloc));
  EXPECT_FALSE(bloc.showQuickOrder()) << "no row";
  struct Case {
    const char* value;
    bool shown;
  };
  int row = 0;
  // "1" comes twice, the second time after two values that mean no, so the flag is seen to turn
  // back on. The text "true" does not count as set.
  for (const Case& c :
       {Case{"1", true}, Case{"true", false}, Case{"0", false}, Case{"1", true}, Case{"", false}}) {
    // The table is emptied first, so that a single row decides each case.
    run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
    setting(QStringLiteral("q%1").arg(++row), QString::fromLatin1(QuickOrderBloc::kSetting),
            QString::fromLatin1(c.value));
    // The last value stays until the register opens again.
    const bool before = bloc.showQuickOrder();
    EXPECT_EQ(bloc.showQuickOrder(), before);
    ASSERT_TRUE(loadOnce(bloc)) << c.value;
    EXPECT_EQ(bloc.showQuickOrder(), c.shown) << c.value;
  }
  // Another workplace's row does not switch this one's register.
  run(LocalDB::instance().rawUpdate(QStringLiteral("DELETE FROM c_base_config")));
  // The value is "1" on purpose: if the workplace "2" were ignored, the flag would turn true and
  // the check below would fail.
  setting(QStringLiteral("other"), QString::fromLatin1(QuickOrderBloc::kSetting), QStringLiteral("1"), "2");
  ASSERT_TRUE(loadOnce(bloc));
  EXPECT_FALSE(bloc.showQuickOrder());
}

class DravonSnackBarTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::vector<OrderEventTOrderWeightDeleted> undone;
  // Has to stay below clock and undone: members are initialised in the order they are declared,
  // and the bar is built from the clock and writes into the list.
  YorvSnackBar snack{clock, [this](OrderEventTOrderWeightDeleted e) { undone.push_back(e); }};
};

TEST_F(DravonSnackBarTest, TheBarIsAtMost400WideUnlessAMarginIsGiven) {
  struct Case {
    double screen;
    std::optional<double> margin;
    double width;
  };
  // Without a margin the width is the smaller of screen and 400, so 320 stays 320. With a margin
  // it is 0, meaning that no fixed width applies and the margin shapes the bar.
  for (const Case& c : {Case{1920, std::nullopt, 400}, Case{400, std::nullopt, 400},
                        Case{320, std::nullopt, 320}, Case{1920, 24, 0}}) {
    EXPECT_EQ(YorvSnackBar::widthFor(c.screen, c.margin), c.width) << c.screen;
  }
  snack.show(QStringLiteral("Saved"), 1920, 16);
  EXPECT_EQ(snack.barWidth(), 0);
  EXPECT_EQ(snack.margin(), 16);
  // The margin of the previous message must not carry over, or this bar would keep the width 0.
  snack.show(QStringLiteral("Saved"), 1920);
  EXPECT_EQ(snack.barWidth(), 400);
}

TEST_F(DravonSnackBarTest, TheUndoBarLasts800MsAndUndoesTheLineOnItsOwnSeat) {
  snack.showFlex(QStringLiteral("Added Burger"), 1280, QStringLiteral("line-7"), 2);
  EXPECT_EQ(snack.text(), QStringLiteral("Added Burger"));
  EXPECT_TRUE(snack.undoable());
  // 799 ms leave the bar standing and one more reaches the limit, which pins the time at exactly
  // 800 without any real waiting.
  clock->advance(799);
  EXPECT_EQ(snack.text(), QStringLiteral("Added Burger"));
  clock->advance(1);
  EXPECT_TRUE(snack.text().isEmpty());
  EXPECT_FALSE(snack.undoable());
  snack.undo();
  EXPECT_TRUE(undone.empty()) << "an UNDO that has gone undoes nothing";

  // Line and seat differ from the first bar, so values left over from it would show up in the undo
  // event.
  snack.showFlex(QStringLiteral("Added Soup"), 1280, QStringLiteral("line-8"), 3);
  snack.undo();
  ASSERT_EQ(undone.size(), 1u);
  EXPECT_EQ(undone[0].lineId, QStringLiteral("line-8"));
  EXPECT_EQ(undone[0].seatIndex, 3);
  // Undo takes the bar away itself, with no time passing on the clock.
  EXPECT_TRUE(snack.text().isEmpty());
  snack.undo();
  EXPECT_EQ(undone.size(), 1u) << "one UNDO removes one line";

  // No id and an empty id are treated alike: the message still appears, but with nothing to undo
  // it offers no UNDO.
  for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
    snack.showFlex(QStringLiteral("Added Tea"), 1280, none, 1);
    EXPECT_EQ(snack.text(), QStringLiteral("Added Tea"));
    EXPECT_FALSE(snack.undoable());
  }
}

TEST(DravonConfirmDialog, NoChangesNothingAndYesClosesBeforeItActs) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Starts as true so that the check for a closed dialog passes only if the action ran and found
  // it closed.
  bool openWhenActing = true;
  int acted = 0;
  // The action is needed to construct the dialog it looks at, so it reaches the dialog through
  // this pointer, set right after construction and before any answer.
  DravonConfirmDialog* seen = nullptr;
  auto act = [&] {
    ++acted;
    openWhenActing = seen->isOpen();
  };
  DravonConfirmDialog no(act);
  seen = &no;
  EXPECT_EQ(no.title(), QStringLiteral("Unsaved order will be lost, continue?"));
  no.no();
  EXPECT_FALSE(no.isOpen());
  // A dialog that has been answered ignores a late yes, as it would arrive from a quick second
  // tap.
  no.yes();
  EXPECT_EQ(acted, 0);

  DravonConfirmDialog yes(act);
  seen = &yes;
  yes.yes();
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(openWhenActing);
  // Yes counts once: a second one on the closed dialog leaves the counter at 1.
  yes.yes();
  EXPECT_EQ(acted, 1);

  DravonConfirmDialog dismissed(act);
  // Dismissing closes the dialog like no does, without acting.
  dismissed.dismiss();
  EXPECT_FALSE(dismissed.isOpen());
  EXPECT_EQ(acted, 1);
}

TEST(DravonRegisterParts, CategoryColoursFromTheirText) {
  struct Case {
    std::optional<QString> text;
    ShownColour expected;
  };
  // The fallback is a role and not a fixed colour, so the theme still decides how it looks; the
  // last check of this test resolves it.
  const ShownColour fallback = ColorRole::categoryFallback;
  // Six digits get full opacity, so "1e88e5" becomes 0xFF1E88E5; with eight, the first two are the
  // opacity. The hash and the letter case make no difference, and spaces between the digits make
  // the text invalid.
  const Case cases[] = {
      {QStringLiteral("#1E88E5"), QRgb(0xFF1E88E5)},
      {QStringLiteral("1e88e5"), QRgb(0xFF1E88E5)},
      {QStringLiteral("#80112233"), QRgb(0x80112233)},
      {QStringLiteral("80112233"), QRgb(0x80112233)},
      {QString(), fallback},
      {std::nullopt, fallback},
      {QStringLiteral("blue"), fallback},
      {QStringLiteral("#12 34 56"), fallback},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DravonRegisterParts::categoryColour(c.text), c.expected)
        << c.text.value_or(QStringLiteral("none")).toStdString();
  }
  EXPECT_EQ(RolePalette::color(fallback, ThemeFamily::yorv, true), QColor::fromRgba(0xFF2196F3));
}

TEST(DravonRegisterParts, DiscountTileTexts) {
  struct Title {
    const char* title;
    const char* shown;
  };
  // Only the first letter is raised: "staff discount" keeps its small d. The empty title covers
  // the case where there is no first letter to raise.
  for (const Title& t :
       {Title{"staff discount", "Staff discount"}, Title{"x", "X"}, Title{"", ""}, Title{"VIP", "VIP"}}) {
    EXPECT_EQ(DravonRegisterParts::discountTileTitle(QString::fromLatin1(t.title)),
              QString::fromLatin1(t.shown));
  }
}

// The small pieces on one page, as the register places them.
constexpr const char* kDravonPartsPage = R"(
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

Rectangle {
    id: page
    required property YorvSnackBar controller
    property int taps: 0
    color: KitTheme.colors.surface
    Column {
        width: 400
        spacing: 4
        YorvLoader { objectName: "loader"; width: 400; height: 80; message: "Loading order" }
        TrianglePainter { objectName: "mark"; fillColor: KitTheme.screenColors.danger }
        YorvDiscountSelector { objectName: "discount"; title: "staff"; value: "10%"; selected: true }
        RowSumWidget { objectName: "sum"; width: 400; label: "Subtotal"; value: "$10.00" }
        YorvPastPaymentWidget {
            objectName: "payment"; width: 400; time: "2:05 PM"; date: "03/01/2026"; typeName: "Visa"
            amount: "$-5.00"; mark: "VOIDED"; voided: true; onTapped: page.taps++
        }
        YorvCustomDivider { objectName: "divider"; width: 400 }
    }
    YorvSnackBarView { snack: page.controller }
}
)";

// The parameter picks the brightness, true for light. The page is written to a temporary file
// because the window loads it by URL.
class DravonPartsPageTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    KitTheme::instance().setLight(GetParam());
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("DravonPartsPage.qml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kDravonPartsPage);
    // Closing writes out what is still buffered; before that the window could read an incomplete
    // page.
    file.close();
    url = QUrl::fromLocalFile(file.fileName()).toString().toUtf8();
  }
  // The theme is one instance for the whole process, so light is put back for the tests that
  // follow a dark run.
  void TearDown() override { KitTheme::instance().setLight(true); }

  QTemporaryDir dir;
  // Kept as a member because the window is given a pointer into these bytes.
  QByteArray url;
  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  std::vector<OrderEventTOrderWeightDeleted> undone;
  YorvSnackBar snack{clock, [this](OrderEventTOrderWeightDeleted e) { undone.push_back(e); }};
};

TEST_P(DravonPartsPageTest, ThePiecesLayOutAndBind) {
  // The snack bar goes in as the page's required controller, so calls on the object below show up
  // in the drawn bar.
  ScreenWindow window(url.constData(), &snack, QSize(1280, 900));
  ASSERT_TRUE(window.loaded());
  EXPECT_TRUE(window.shows(QStringLiteral("yorvLoaderMessage")));
  // The page sets no size for the mark, so 20 is its own default width.
  EXPECT_EQ(window.item(QStringLiteral("mark"))->width(), 20);
  EXPECT_EQ(window.text(QStringLiteral("yorvDiscountTitle")), QStringLiteral("Staff"));
  EXPECT_EQ(window.text(QStringLiteral("yorvDiscountPercent")), QStringLiteral("10%"));
  EXPECT_EQ(window.text(QStringLiteral("yorvPastPaymentMark")), QStringLiteral("VOIDED"));
  EXPECT_EQ(window.item(QStringLiteral("yorvPastPaymentMark"))->property("color").value<QColor>(),
            KitTheme::instance().screenColors().danger);
  EXPECT_EQ(window.item(QStringLiteral("divider"))->height(), 1);

  ASSERT_TRUE(window.tap(QStringLiteral("payment")));
  // The counter sits on the page's root and rises through the payment row's tapped signal, so it
  // proves that the tap arrived and that it arrived once.
  EXPECT_EQ(window.view().rootObject()->property("taps").toInt(), 1);

  EXPECT_FALSE(window.shows(QStringLiteral("yorvSnackBar")));
  snack.showFlex(QStringLiteral("Added Burger"), 1280, QStringLiteral("line-1"), 1);
  EXPECT_TRUE(window.shows(QStringLiteral("yorvSnackBar")));
  EXPECT_EQ(window.item(QStringLiteral("yorvSnackBar"))->width(), 400);
  EXPECT_EQ(window.text(QStringLiteral("yorvSnackBarUndo")), QStringLiteral("UNDO"));
  // This is the full way round: the button in QML calls the object, the object hands line and seat
  // to the callback, and the bar disappears.
  ASSERT_TRUE(window.tap(QStringLiteral("yorvSnackBarUndo")));
  ASSERT_EQ(undone.size(), 1u);
  EXPECT_EQ(undone[0].seatIndex, 1);
  EXPECT_FALSE(window.shows(QStringLiteral("yorvSnackBar")));
  EXPECT_TRUE(window.loaded());
}

INSTANTIATE_TEST_SUITE_P(BothBrightnesses, DravonPartsPageTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // Gives the two runs readable names in place of 0 and 1.
                           return info.param ? "light" : "dark";
                         });

TEST(DravonConfirmDialogPage, NoAndYesAnswerOnTheDialog) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  // Counts over both rounds, so the final 1 says that Yes acted and No did not.
  int acted = 0;
  for (const char* answer : {"kitConfirmCancel", "kitConfirmAccept"}) {
    // Declared before the window, so the window that is bound to it is destroyed first.
    DravonConfirmDialog dialog([&acted] { ++acted; });
    ScreenWindow window("qrc:/qt/qml/Velmar/UiKit/dialogs/KitConfirmOverlay.qml", QStringLiteral("dialog"), &dialog,
                        QSize(800, 600));
    ASSERT_TRUE(window.loaded());
    EXPECT_EQ(window.text(QStringLiteral("kitConfirmTitle")), QStringLiteral("Unsaved order will be lost, continue?"));
    EXPECT_LE(window.item(QStringLiteral("kitConfirm"))->width(), 300);
    // "No" stands first; a tap beside the card changes nothing.
    EXPECT_LT(window.item(QStringLiteral("kitConfirmCancel"))->mapToScene({0, 0}).x(),
              window.item(QStringLiteral("kitConfirmAccept"))->mapToScene({0, 0}).x());
    QTest::mouseClick(&window.view(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_TRUE(dialog.isOpen());
    ASSERT_TRUE(window.tap(QString::fromLatin1(answer)));
    EXPECT_FALSE(dialog.isOpen());
  }
  EXPECT_EQ(acted, 1);
}

}  // namespace
