/*
 * Drives the happy hour list and form controllers, first the form alone and then both behind their
 * QML screens, with a navigator that records routes instead of showing pages. The weekday switches
 * are read back as one short string, so a whole pattern is compared at once. The screen test taps
 * switches and reads the controller, then sets the controller and reads the window, which covers
 * both directions. One list controller serves both window sizes, while the form is made anew for
 * each.
 */
#include "display/inventory/happy_hour/happy_hour_controller.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/inventory/editor_navigator.h"
#include "display/screen_window.h"
#include "domain/navigation/inventory_routes.h"

namespace {

const char* kHappyHourScreen = "qrc:/qt/qml/Velmar/Display/Inventory/happy_hour/HappyHourScreen.qml";
const char* kAddHappyHourScreen = "qrc:/qt/qml/Velmar/Display/Inventory/happy_hour/AddHappyHourScreen.qml";

// One digit a day from index 0, then " all" when the "Apply to all" switch is on: with day 3 off
// and the rest on it gives "1110111".
QString happyHourDays(const AddHappyHourController& form) {
  QString days;
  for (int i = 0; i < AddHappyHourController::kDays; ++i) days += form.day(i) ? '1' : '0';
  return days + (form.allDays() ? " all" : "");
}

TEST(AddHappyHourTest, ApplyToAllFollowsTheDaysAndSetsThemAll) {
  struct Step {
    int day;  // -1: "Apply to all"
    bool on;
    const char* after;
  };
  // The steps build on one another in a single form, so their order matters: "1110111" follows
  // from the full week that the step before it left.
  const std::vector<Step> steps = {
      {0, true, "1000000"},      {1, true, "1100000"},      {2, true, "1110000"},
      {3, true, "1111000"},      {4, true, "1111100"},      {5, true, "1111110"},
      {6, true, "1111111 all"},  {3, false, "1110111"},     {3, true, "1111111 all"},
      {-1, false, "0000000"},    {-1, true, "1111111 all"}, {6, false, "1111110"},
  };
  EditorNavigator navigator;
  AddHappyHourController form({&navigator});
  form.setName(QStringLiteral("Lunch"));
  form.pickTime(true, 12, 0);
  for (const Step& step : steps) {
    step.day < 0 ? form.setAllDays(step.on) : form.setDay(step.day, step.on);
    EXPECT_EQ(happyHourDays(form), QString::fromLatin1(step.after)) << step.day << " " << step.on;
  }
  form.toggleItems();
  form.setWorkplace(1, true);
  EXPECT_EQ(form.name(), QStringLiteral("Lunch")) << "switches keep the texts";
  EXPECT_FALSE(form.startTime().isEmpty());
}

TEST(AddHappyHourTest, APickOfItemsAndApplyChangeNothing) {
  EditorNavigator navigator;
  AddHappyHourController form({&navigator});
  form.addItems();
  ASSERT_EQ(navigator.opened.size(), 1u);
  EXPECT_EQ(navigator.opened[0].name, QString::fromLatin1(ItemSelectionRouteArgs::kRoute));
  const ItemSelectionRouteArgs* args = navigator.opened[0].argsAs<ItemSelectionRouteArgs>();
  ASSERT_NE(args, nullptr);
  EXPECT_TRUE(args->selectedItems.empty());
  // Plays the part of the selection page handing back one picked item; the form's count still has
  // to read 0 afterwards.
  args->onApply(Json::parse(R"([{"id":"2025","name":"Cola"}])"));
  EXPECT_EQ(form.itemCount(), 0);
  form.apply();
  EXPECT_EQ(navigator.opened.size(), 1u);
  EXPECT_EQ(navigator.pops, 0) << "Apply leaves the form open";
}

TEST(AddHappyHourTest, TheDayGridHasFourColumnsOnlyAboveSixHundred) {
  EXPECT_EQ(AddHappyHourController::dayColumns(601), 4);
  EXPECT_EQ(AddHappyHourController::dayColumns(600), 2);
}

TEST(HappyHourScreensTest, TheListShowsTheSamplesAndOpensTheFormWhoseSwitchesReachIt) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  EditorNavigator navigator;
  HappyHourController list({&navigator, nullptr});
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    ScreenWindow window(kHappyHourScreen, &list, size);
    ASSERT_TRUE(window.loaded());
    QStringList titles;
    for (int i = 0; i < 3; ++i) {
      QQuickItem* row = window.row(QStringLiteral("happyHourList"), i);
      ASSERT_NE(row, nullptr);
      titles << row->property("title").toString();
    }
    EXPECT_EQ(titles, (QStringList{"20 % FOR PIZZA", "DISCOUNT FOR COFFEE", "LATE NIGHT STEAK"}));
    ASSERT_TRUE(window.tap(QStringLiteral("happyHourFilter")));
    EXPECT_TRUE(window.shows(QStringLiteral("happyHourFilterSheet")));
    // The same list controller goes into the next window, so the sheet is closed here; otherwise
    // the second size would start with it open.
    list.showSheet(HappyHourController::NoSheet);
  }
  list.add();
  ASSERT_EQ(navigator.opened.size(), 1u);
  EXPECT_EQ(navigator.opened[0].name, QStringLiteral("AddHappyHourRoute"));

  for (const QSize size : {QSize(1280, 800), QSize(500, 900)}) {
    // A new form for each size starts with its days off, which the two patterns below rely on.
    AddHappyHourController form({&navigator});
    ScreenWindow window(kAddHappyHourScreen, &form, size);
    ASSERT_TRUE(window.loaded());
    QQuickItem* grid = window.item(QStringLiteral("addHappyHourDays"));
    ASSERT_NE(grid, nullptr);
    // The bound here is on the window's width: 1280 gives four columns and 500 gives two.
    EXPECT_EQ(grid->property("columns").toInt(), size.width() > 632 ? 4 : 2);
    // Days have the indexes 0 to 6, so switch 7 is "Apply to all". Turning day 2 off afterwards
    // leaves "1101111" and drops the " all".
    ASSERT_TRUE(window.tap(QStringLiteral("addHappyHourDaySwitch7")));
    EXPECT_EQ(happyHourDays(form), QStringLiteral("1111111 all"));
    ASSERT_TRUE(window.tap(QStringLiteral("addHappyHourDaySwitch2")));
    EXPECT_EQ(happyHourDays(form), QStringLiteral("1101111"));
    EXPECT_EQ(window.text(QStringLiteral("addHappyHourItemsCount")), QStringLiteral("Items: 0"));
    EXPECT_FALSE(window.shows(QStringLiteral("addHappyHourItemColumns")));
    form.toggleItems();
    EXPECT_TRUE(window.shows(QStringLiteral("addHappyHourItemColumns")));

    // The fields show what the form holds, each in its own place.
    form.setName(QStringLiteral("Lunch deal"));
    form.pickTime(true, 12, 30);
    form.pickTime(false, 14, 0);
    form.setWorkplace(1, true);
    // A missing item yields an invalid QVariant, whose text is empty, so a wrong object name fails
    // the comparison instead of dereferencing null.
    const auto shown = [&](const char* name, const char* property) {
      QQuickItem* item = window.item(QString::fromLatin1(name));
      return item ? item->property(property) : QVariant();
    };
    EXPECT_EQ(shown("addHappyHourName", "text").toString(), QStringLiteral("Lunch deal"));
    EXPECT_EQ(shown("addHappyHourStart", "text").toString(), form.startTime());
    EXPECT_EQ(shown("addHappyHourEnd", "text").toString(), form.endTime());
    // Were both times equal, the two checks above would also pass with the start and end fields
    // swapped.
    EXPECT_NE(form.startTime(), form.endTime());
    EXPECT_FALSE(shown("addHappyHourWorkplace0", "value").toBool());
    EXPECT_TRUE(shown("addHappyHourWorkplace1", "value").toBool());
  }
}

}  // namespace
