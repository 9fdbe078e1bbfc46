/*
 * Checks the pure decisions that turn a table's data into colours, borders, badges and texts for
 * the Velmar, Vantor and Quenda views. Most tests build a table with one helper, change the fields
 * that matter and run a list of named cases against the expected values. Colours are compared as
 * the final ARGB numbers, after the role palette has resolved them for a theme family. The current
 * time, the signed-in employee and the selection are passed in as arguments, so results do not
 * depend on the day of the run. Money settings and localized strings are shared by the process,
 * and the tests that need them set them first.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/l10n/app_localizations.h"
#include "core/money/money_settings.h"
#include "display/table_service/table_display.h"
#include "ui_kit/theme/role_palette.h"

using namespace TableDisplay;

namespace {

// A fixed afternoon, so that "today", "older" and the elapsed times below stay the same on each
// run.
const QDateTime kTableDisplayNow(QDate(2026, 12, 17), QTime(14, 30));
// Orders of employee 7 are the viewer's own; those of 8 stand for a colleague's.
const std::optional<QString> kTableDisplayMe = QStringLiteral("7");

// Without an owner the table has no order and counts as free. The parent "0" means that it is in
// no group, and its id "1" is what the selections below refer to.
SObjectWithOrderId tableDisplayTable(std::optional<QString> owner = std::nullopt, bool unsent = false) {
  SObjectWithOrderId table;
  table.id = QStringLiteral("1");
  table.parentid = QStringLiteral("0");
  table.guestcount = QStringLiteral("0");
  table.capacity = QStringLiteral("4");
  if (owner) {
    table.order_id = QStringLiteral("o-1");
    table.orderEmployeeId = owner;
  }
  table.hasUnsentItems = unsent;
  return table;
}

// What a decision's colour is on screen, in a view of `family`.
quint32 tableDisplayArgb(const ShownColour& shown, ThemeFamily family = ThemeFamily::velmar) {
  // QColor::rgba() packs the colour as 0xAARRGGBB, the form of the expected numbers.
  return RolePalette::color(shown, family, true).rgba();
}

// Keeps "no fill" apart from a fill that happens to be transparent: an absent role stays absent.
std::optional<quint32> tableDisplayFillArgb(const std::optional<ColorRole>& role) {
  return role ? std::optional<quint32>(tableDisplayArgb(*role)) : std::nullopt;
}

// A border's width and colour as drawn.
std::pair<int, quint32> tableDisplayDrawn(const TableBorder& border,
                                          ThemeFamily family = ThemeFamily::velmar) {
  return {border.width, tableDisplayArgb(border.colour, family)};
}

// One table with its expected colours: area and tile in the Velmar theme, area in the Vantor
// theme. An empty tile colour means that the tile gets no fill.
struct TableDisplayColourCase {
  const char* name;
  SObjectWithOrderId table;
  quint32 velmarArea;
  std::optional<quint32> velmarTile;
  quint32 vantorArea;
};

}  // namespace

TEST(TableDisplayTest, BodyColoursFollowWhoseOrderTheTableHolds) {
  // Ownership is decided before unsent lines: the colleague's table has unsent lines too, yet gets
  // 0xFF607D8B and not the 0xFFF6AB32 of an own table.
  const std::vector<TableDisplayColourCase> cases{
      {"free", tableDisplayTable(), 0xFF27AD5D, std::nullopt, 0xFF515672},
      {"own, all sent", tableDisplayTable(QStringLiteral("7")), 0xFFE2100C, 0x7F3CB141, 0xFFA4535E},
      {"own, unsent lines", tableDisplayTable(QStringLiteral("7"), true), 0xFFF6AB32, 0xFFF6AB32, 0xFFF6AB32},
      {"a colleague's", tableDisplayTable(QStringLiteral("8"), true), 0xFF607D8B, 0xFFD9D4D4, 0xFF607D8B},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tableDisplayArgb(velmarAreaColour(c.table, kTableDisplayMe)), c.velmarArea) << c.name;
    EXPECT_EQ(tableDisplayFillArgb(velmarTileFill(c.table, kTableDisplayMe)), c.velmarTile) << c.name;
    EXPECT_EQ(tableDisplayArgb(vantorAreaColour(c.table, kTableDisplayMe), ThemeFamily::vantor), c.vantorArea)
        << c.name;
  }
  // Nobody signed in owns nothing.
  EXPECT_EQ(tableDisplayArgb(velmarAreaColour(tableDisplayTable(QStringLiteral("7")), std::nullopt)),
            0xFF607D8Bu);
}

TEST(TableDisplayTest, ThePickOutranksTheGroupAndTheGroupShowsItsFlag) {
  auto grouped = tableDisplayTable();
  grouped.parentid = QStringLiteral("5");
  grouped.groupColor = QStringLiteral("#FFF44336");
  // Copied after the parent and the colour are set, so that each variant differs from the grouped
  // table in a single field.
  auto groupedWithoutColour = grouped;
  groupedWithoutColour.groupColor.reset();
  auto nullParent = grouped;
  // The text "null" counts as no parent, so the group colour that is still set has no effect.
  nullParent.parentid = QStringLiteral("null");
  const QSet<QString> picked{QStringLiteral("1")};

  struct Case {
    const char* name;
    SObjectWithOrderId table;
    QSet<QString> selection;
    std::pair<int, quint32> tile, area;
    bool flag;
  };
  // The picked table is also grouped: its border takes the selection's colour while the flag
  // stays. A group shows only when both parent and colour are present; otherwise the tile falls
  // back to its thin 1-wide border and the area to none at all.
  const std::vector<Case> cases{
      {"picked", grouped, picked, {3, 0xFF1A72DD}, {3, 0xFF1A72DD}, true},
      {"grouped", grouped, {}, {3, 0xFFF44336}, {3, 0xFFF44336}, true},
      {"grouped, no colour", groupedWithoutColour, {}, {1, 0xFF9DABB5}, {0, 0}, false},
      {"parent \"null\"", nullParent, {}, {1, 0xFF9DABB5}, {0, 0}, false},
      {"alone", tableDisplayTable(), {}, {1, 0xFF9DABB5}, {0, 0}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tableDisplayDrawn(velmarTileBorder(c.table, c.selection)), c.tile) << c.name;
    EXPECT_EQ(tableDisplayDrawn(velmarAreaBorder(c.table, c.selection)), c.area) << c.name;
    EXPECT_EQ(showsGroupFlag(c.table), c.flag) << c.name;
  }
  EXPECT_EQ(kGroupFlagSize, 20);
}

TEST(TableDisplayTest, GuestTexts) {
  // Seats are left out when they are "0", and the text is empty when both numbers are: 3 guests
  // without seats give "3", while 0 guests at 4 seats give "0/4".
  const std::vector<std::tuple<QString, QString, QString>> cases{
      {QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("2/4")},
      {QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("0/4")},
      {QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("3")},
      {QStringLiteral("0"), QStringLiteral("0"), QString()},
  };
  // QString compares null and empty as equal, so an empty expectation accepts either.
  for (const auto& [guests, seats, expected] : cases)
    EXPECT_EQ(tileGuestsText(guests, seats), expected) << guests.toStdString() << "/" << seats.toStdString();
  auto table = tableDisplayTable();
  table.guestcount = QStringLiteral("2");
  EXPECT_EQ(areaGuestsText(table), QStringLiteral("2/4"));
}

// A table's times follow the venue's forms: the time of today's order, the
// date of an older one; the elapsed time is the same under any form.
TEST(TableDisplayTest, TimeTextsByTheDayOfCreationInTheVenuesForms) {
  struct Case {
    std::optional<QString> created;
    QString tile, area, tile24, area24, elapsed;
  };
  // The tile shows the time whatever the day, while the area switches to the date once the order
  // is from an earlier day. Elapsed time is counted up to 14:30 and runs across midnight: from
  // 21:05 the day before it is 17h 25m. Both the space and the T between date and time are read,
  // and an unreadable or absent time gives empty texts.
  const std::vector<Case> cases{
      {QStringLiteral("2026-12-17 12:25:00"), "12:25 PM", "12:25 PM", "12:25", "12:25", "2h 5m"},
      {QStringLiteral("2026-12-17 13:31:00"), "01:31 PM", "01:31 PM", "13:31", "13:31", "0h 59m"},
      {QStringLiteral("2026-12-16 21:05:00"), "09:05 PM", "12/16/2026", "21:05", "16.12.2026", "17h 25m"},
      {QStringLiteral("2026-12-17T09:00:00"), "09:00 AM", "09:00 AM", "09:00", "09:00", "5h 30m"},
      {QStringLiteral("not a date"), "", "", "", "", ""},
      {std::nullopt, "", "", "", "", ""},
  };
  // The default form is the US one: month first and a 12-hour clock.
  const VenueDateTimeFormat us;
  const VenueDateTimeFormat european(QStringLiteral("dd.MM.yyyy"), QStringLiteral("HH:mm"));
  for (const auto& c : cases) {
    auto table = tableDisplayTable(QStringLiteral("7"));
    table.creationdt = c.created;
    const std::string name = c.created.value_or(QStringLiteral("<none>")).toStdString();
    EXPECT_EQ(tileTimeText(table, us), c.tile) << name;
    EXPECT_EQ(areaTimeText(table, kTableDisplayNow, us), c.area) << name;
    EXPECT_EQ(tileTimeText(table, european), c.tile24) << name;
    EXPECT_EQ(areaTimeText(table, kTableDisplayNow, european), c.area24) << name;
    EXPECT_EQ(vantorElapsedText(table, kTableDisplayNow), c.elapsed) << name;
  }
}

TEST(TableDisplayTest, VantorCaptionTexts) {
  // One word gives its first two letters, several give the first letters of the first and the last
  // word, so "Anna Maria Petrova" becomes AP. Extra spaces are ignored, and a blank name gives no
  // initials.
  const std::vector<std::pair<QString, QString>> initials{{QStringLiteral("anna"), QStringLiteral("AA")},
                                                          {QStringLiteral("Anna Maria Petrova"), QStringLiteral("AP")},
                                                          {QStringLiteral("  bob  lee "), QStringLiteral("BL")},
                                                          {QStringLiteral(" "), QString()},
                                                          {QString(), QString()}};
  for (const auto& [name, expected] : initials) EXPECT_EQ(vantorInitials(name), expected) << name.toStdString();
  EXPECT_EQ(vantorGuestsText(QStringLiteral("0")), QString());
  EXPECT_EQ(vantorGuestsText(QStringLiteral("3")), QStringLiteral("3"));

  // The total shows the configured mark and decimals, not a fixed dollar.
  MoneySettings saved = MoneySettings::current();
  MoneySettings::current().currencySymbol = QStringLiteral("₸");
  MoneySettings::current().decimalDigits = 0;
  auto table = tableDisplayTable(QStringLiteral("7"));
  table.orderTotal = QStringLiteral("1250.00");
  const QString total = vantorTotalText(table);
  // Restored as soon as the text is made, before anything is checked, so that other tests see the
  // settings they expect.
  MoneySettings::current() = saved;
  EXPECT_TRUE(total.contains(QStringLiteral("₸"))) << total.toStdString();
  EXPECT_FALSE(total.contains(QLatin1Char('$'))) << total.toStdString();
  // With no decimals "1250.00" loses its ".00", and the digits must stand together, without a
  // thousands separator.
  EXPECT_TRUE(total.contains(QStringLiteral("1250"))) << total.toStdString();
  EXPECT_FALSE(total.contains(QStringLiteral(".00"))) << total.toStdString();
  table.orderTotal.reset();
  EXPECT_EQ(vantorTotalText(table), QString());
}

TEST(TableDisplayTest, TheVelmarModelGathersEveryPart) {
  auto table = tableDisplayTable(QStringLiteral("7"), true);
  table.guestcount = QStringLiteral("2");
  table.creationdt = QStringLiteral("2026-12-17 12:25:00");
  table.parentid = QStringLiteral("5");
  table.groupColor = QStringLiteral("#FF2196F3");
  // The empty selection lets the group's colour reach the border; a pick would outrank it. The
  // values are those that the single functions give for an own table with unsent lines.
  const auto model = velmarModel(table, {kTableDisplayMe, {}, kTableDisplayNow, QStringLiteral("en")});
  EXPECT_EQ(tableDisplayArgb(model.areaColour), 0xFFF6AB32u);
  EXPECT_EQ(tableDisplayFillArgb(model.tileFill), 0xFFF6AB32u);
  EXPECT_EQ(tableDisplayDrawn(model.tileBorder), (std::pair<int, quint32>{3, 0xFF2196F3}));
  EXPECT_TRUE(model.groupFlag);
  EXPECT_EQ(model.groupColour, 0xFF2196F3u);
  EXPECT_EQ(model.tileGuests, QStringLiteral("2/4"));
  // Both times in the venue's form: the US one without settings.
  EXPECT_EQ(model.tileTime, QStringLiteral("12:25 PM"));
  EXPECT_EQ(model.areaTime, QStringLiteral("12:25 PM"));
}

TEST(TableDisplayTest, FloorPlanAndQuendaGridColoursFollowWhoseOrderTheTableHolds) {
  struct Case {
    const char* name;
    SObjectWithOrderId table;
    quint32 plan;
    quint32 grid;
  };
  // Plan and grid differ only for a free table, which is grey on the plan and white in the grid.
  const std::vector<Case> cases{
      {"free", tableDisplayTable(), 0xFFCFCFCF, 0xFFFFFFFF},
      {"own, all sent", tableDisplayTable(QStringLiteral("7")), 0xFFADD326, 0xFFADD326},
      {"own, unsent lines", tableDisplayTable(QStringLiteral("7"), true), 0xFFF6AB32, 0xFFF6AB32},
      {"a colleague's", tableDisplayTable(QStringLiteral("8")), 0xFF607D8B, 0xFF607D8B},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tableDisplayArgb(planColour(c.table, kTableDisplayMe), ThemeFamily::quenda), c.plan) << c.name;
    EXPECT_EQ(tableDisplayArgb(quendaGridFill(c.table, kTableDisplayMe), ThemeFamily::quenda), c.grid)
        << c.name;
  }
  SObjectWithOrderId picked = tableDisplayTable();
  // Compared first by role and then by the drawn colour, so a wrong choice of role can be told
  // from a wrong palette entry. Unpicked, the border has width 0 and a fully transparent colour.
  EXPECT_EQ(quendaBorder(picked, {QStringLiteral("1")}), (TableBorder{3, ColorRole::selected}));
  EXPECT_EQ(tableDisplayDrawn(quendaBorder(picked, {QStringLiteral("1")}), ThemeFamily::quenda),
            (std::pair<int, quint32>{3, 0xFF1A72DD}));
  EXPECT_EQ(tableDisplayDrawn(quendaBorder(picked, {}), ThemeFamily::quenda),
            (std::pair<int, quint32>{0, 0}));
}

TEST(TableDisplayTest, FloorPlanTextsNotesAndSizes) {
  // The plan shows a single number: the guests if there are any, else the seats. When neither
  // gives one, even with an empty capacity, the text is "0" and not blank.
  SObjectWithOrderId table = tableDisplayTable();
  EXPECT_EQ(planGuestsText(table), "4");  // no guests: the seats
  table.guestcount = QStringLiteral("2");
  EXPECT_EQ(planGuestsText(table), "2");
  table.guestcount = QStringLiteral("0");
  table.capacity = QStringLiteral("0");
  EXPECT_EQ(planGuestsText(table), "0");
  table.capacity = QString();
  EXPECT_EQ(planGuestsText(table), "0");

  // An empty note and the text "null" both mean that there is no note.
  for (const char* note : {"", "null"}) {
    table.note = QString::fromLatin1(note);
    EXPECT_FALSE(noteLabel(table).has_value()) << note;
  }
  table.note = QStringLiteral("By the window");
  EXPECT_EQ(noteLabel(table), std::optional<QString>("By the window"));

  // 100 is the last size with the small fixed texts. One step further the name and the note jump
  // to 20 and the scaled text follows the size: 101 × 0.17 = 17.17.
  EXPECT_EQ(planTextSizes(100), (PlanTextSizes{12, 12, 11}));
  const PlanTextSizes wide = planTextSizes(101);
  EXPECT_NEAR(wide.scaled, 17.17, 0.01);
  EXPECT_DOUBLE_EQ(wide.name, 20);
  EXPECT_DOUBLE_EQ(wide.note, 20);
}

TEST(TableDisplayTest, PlanGesturesAndWhereTheInfoPanelShows) {
  struct Case {
    bool merge;
    size_t orders;
    bool doubleTap;
    PlanTap tap;
  };
  // Merging is decided first and makes each tap a pick, whatever the orders or the double tap.
  // Otherwise two orders open the sheet on a single tap, while a double tap goes on to the table's
  // usual rule.
  const std::vector<Case> cases{
      {false, 0, false, PlanTap::tableRule},   {false, 1, false, PlanTap::tableRule},
      {false, 2, false, PlanTap::ordersSheet}, {false, 2, true, PlanTap::tableRule},
      {true, 2, false, PlanTap::mergePick},    {true, 0, true, PlanTap::mergePick},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planTap(c.merge, c.orders, c.doubleTap), c.tap) << c.merge << c.orders << c.doubleTap;
  }
  // The switch lies just above 750, so both sides of it are checked. With the first argument true
  // the result stays a dialog even at 1080.
  EXPECT_EQ(infoPresentation(false, 750), InfoPresentation::dialog);
  EXPECT_EQ(infoPresentation(false, 751), InfoPresentation::menu);
  EXPECT_EQ(infoPresentation(true, 1080), InfoPresentation::dialog);
}

TEST(TableDisplayTest, TheReadyBadgeSitsInsideARoundPlanTableAndBeyondEveryOtherTableAndTile) {
  // Without a type the table gets no plan object, which is how a table off the plan is made. The
  // owner is the same throughout, so the cases differ in readiness and shape alone.
  const auto table = [](bool ready, std::optional<ObjectType> type) {
    SObjectWithOrderId t = tableDisplayTable(kTableDisplayMe);
    t.isReady = ready;
    if (type) {
      IAreaObject object;
      object.objectType = *type;
      object.width = 100;
      object.height = 100;
      t.obj = object;
    }
    return t;
  };
  struct Case {
    const char* name;
    SObjectWithOrderId table;
    ReadyBadge plan;
    ReadyBadge grid;
    bool planNotifications;
  };
  // Shape matters on the plan alone: the grid puts the badge of a ready circle beyond the edge as
  // for the others. The notification badge depends on shape and not on readiness.
  const Case cases[] = {
      {"not ready", table(false, ObjectType::square), ReadyBadge::none, ReadyBadge::none, true},
      {"a ready square", table(true, ObjectType::square), ReadyBadge::beyond, ReadyBadge::beyond, true},
      {"a ready rhombus", table(true, ObjectType::rhombus), ReadyBadge::beyond, ReadyBadge::beyond, true},
      // A round table has no notification badge on the plan, and its ready
      // badge inside its edges.
      {"a ready circle", table(true, ObjectType::circle), ReadyBadge::inside, ReadyBadge::beyond, false},
      {"a circle not ready", table(false, ObjectType::circle), ReadyBadge::none, ReadyBadge::none, false},
      {"a ready table off the plan", table(true, std::nullopt), ReadyBadge::beyond, ReadyBadge::beyond, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(planReadyBadge(c.table), c.plan) << c.name;
    EXPECT_EQ(gridReadyBadge(c.table), c.grid) << c.name;
    EXPECT_EQ(planNotificationBadge(c.table), c.planNotifications) << c.name;
  }
}

TEST(TableDisplayTest, AnOrdersSheetEntryNamesTheOrderAndWhenItOpened) {
  // Loaded before the first entry is built, since the expected texts are English.
  AppLocalizations::instance().load(QStringLiteral("en"));
  DOrder order = DOrder::empty();
  order.idout = QStringLiteral("1042");
  order.creationdt = QStringLiteral("2026-12-17 17:08:00");
  // A date pattern of "0" and an empty time pattern both stand for the default US form, so 17:08
  // reads 05:08 PM.
  EXPECT_EQ(ordersSheetEntry(order, "0", "", "en"), "Order 1042, 12/17/2026 05:08 PM");
  EXPECT_EQ(ordersSheetEntry(order, "dd.MM.yyyy", "HH:mm", "en"), "Order 1042, 17.12.2026 17:08");
  // An unreadable time leaves its place empty, but the order's number and the separator remain.
  order.creationdt = QStringLiteral("not a time");
  EXPECT_EQ(ordersSheetEntry(order, "", "", "en"), "Order 1042, ");
}

TEST(TableDisplayTest, APlanTableShowsTheTimeOfTodaysOrderAndTheDateOfAnOlderOne) {
  struct Case {
    const char* name;
    std::optional<QString> created;
    QString dateFormat;
    QString timeFormat;
    QString shown;
  };
  // The calendar day decides, not the hours passed: 23:50 the day before is less than 15 hours ago
  // and still shows as a date. Either way the venue's pattern is used, and an empty or "0" pattern
  // falls back to the default.
  const std::vector<Case> cases{
      {"today, default pattern", QStringLiteral("2026-12-17 09:05:00"), "", "", "09:05 AM"},
      {"today, configured", QStringLiteral("2026-12-17 09:05:00"), "dd.MM.yyyy", "HH:mm", "09:05"},
      {"earlier, default pattern", QStringLiteral("2026-12-16 23:50:00"), "0", "", "12/16/2026"},
      {"earlier, configured", QStringLiteral("2026-12-16 23:50:00"), "dd.MM.yyyy", "HH:mm", "16.12.2026"},
      {"no time", std::nullopt, "", "", ""},
      {"not a time", QStringLiteral("soon"), "", "", ""},
  };
  for (const Case& c : cases) {
    SObjectWithOrderId table = tableDisplayTable(QStringLiteral("7"));
    table.creationdt = c.created;
    EXPECT_EQ(planTimeText(table, kTableDisplayNow, c.dateFormat, c.timeFormat, "en"), c.shown) << c.name;
  }
}
