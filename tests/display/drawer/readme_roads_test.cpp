#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "display/drawer/dravon_home/dravon_home_tiles.h"
#include "display/drawer/drawer_entries.h"
#include "display/drawer/vantor_menu_screen/vantor_menu_tiles.h"
#include "display/drawer/yorv/yorv_drawer.h"
#include "display/table_service/quenda/quenda_tables_rules.h"
#include "domain/rights/application_rights.h"

// The README's table of roads is what a newcomer follows from the sign-in to
// each screen. Each road it names must be one that edition's menus offer, to
// the same page as the row's other roads, hidden without the row's right
// where rights show or hide it; a "—" must be an edition that offers no
// road to that page.

namespace {

using Rights = ApplicationRights;

// One road as the README writes it: "drawer: Employees", "Options: Items",
// "tile: Tips", "home: Inventory > Modifiers" (what follows " > " is a tab
// of the page the road opens, left to the page).
struct OfferedRoad {
  QString road;
  QString route;  // the page's route class; empty where the menu opens it in place
};

// The view flags of every right but `without`, for one look at the menus.
class RoadRights {
 public:
  explicit RoadRights(const ApplicationRightModel* without, bool none = false) {
    Rights::resetRights();
    if (none) return;
    for (ApplicationRightModel* right : Rights::values()) right->view = right != without;
  }
  ~RoadRights() { Rights::resetRights(); }
};

std::vector<OfferedRoad> velmarRoads() {
  DrawerEntryConditions conditions;
  conditions.atWorkplace = true;
  std::vector<OfferedRoad> roads;
  for (const DrawerEntry& entry : DrawerEntryRules::employeeLayout(conditions).entries) {
    const QString title = entry.titleKey.isEmpty() ? entry.title : AppLocalizations::instance().format(entry.titleKey);
    roads.push_back({QStringLiteral("drawer: ") + title, entry.route ? entry.route->name : QString()});
  }
  return roads;
}

std::vector<OfferedRoad> quendaRoads() {
  using namespace QuendaTablesRules;
  const HasRight has = liveRights();
  std::vector<OfferedRoad> roads;
  auto add = [&roads](const QString& menu, const MenuEntry& entry) {
    roads.push_back({menu + AppLocalizations::instance().format(entry.labelKey), pageOf(entry.action)});
  };
  // The upright sheet and the landscape panel list the same places.
  for (const MenuEntry& entry : optionsSheet(has)) add(QStringLiteral("Options: "), entry);
  for (const MenuColumn& column : optionsPanel(has)) {
    for (const MenuEntry& entry : column.entries) add(QStringLiteral("Options: "), entry);
  }
  for (const MenuEntry& entry : actionsSheet(has)) add(QStringLiteral("Actions: "), entry);
  return roads;
}

std::vector<OfferedRoad> tovelRoads() {
  VantorMenuConditions conditions;
  conditions.atWorkplace = true;
  conditions.customerScreenOffered = true;
  std::vector<OfferedRoad> roads;
  for (const VantorMenuTile& tile : VantorMenuRules::modeTiles(conditions)) {
    roads.push_back({QStringLiteral("tile: ") + VantorMenuRules::titleOf(tile), tile.route ? tile.route->name : QString()});
  }
  return roads;
}

std::vector<OfferedRoad> yorvRoads() {
  std::vector<OfferedRoad> roads;
  for (const DravonMainButtonData& tile : DravonHomeTiles::dravonMainButtonsMap()) {
    roads.push_back({QStringLiteral("home: ") + AppLocalizations::instance().format(tile.labelKey), tile.route().name});
  }
  // The drawer of the tables and the floor-plan editor, and of every other page.
  for (const bool dining : {false, true}) {
    YorvDrawerController::Facts facts;
    facts.dining = dining;
    facts.customerScreenOffered = true;
    YorvDrawerController::readRights(facts);
    YorvDrawerController drawer(facts, {});
    QAbstractItemModel* rows = drawer.entries();
    const int titleRole = rows->roleNames().key("title", -1);
    for (int i = 0; i < rows->rowCount(); ++i) {
      const YorvDrawerController::Entry entry = drawer.shownEntries()[size_t(i)];
      roads.push_back({QStringLiteral("drawer: ") + rows->data(rows->index(i, 0), titleRole).toString(),
                       YorvDrawerController::routeName(entry)});
    }
  }
  return roads;
}

using RoadsOf = std::vector<OfferedRoad> (*)();
const RoadsOf kEditionRoads[] = {velmarRoads, quendaRoads, tovelRoads, yorvRoads};
const char* const kEditionNames[] = {"Velmar", "Quenda", "Tovel", "Yorv"};

const OfferedRoad* findRoad(const std::vector<OfferedRoad>& roads, const QString& road) {
  for (const OfferedRoad& offered : roads) {
    if (offered.road == road) return &offered;
  }
  return nullptr;
}

const ApplicationRightModel* rightNamed(const QString& name) {
  for (const ApplicationRightModel* right : Rights::values()) {
    if (right->rightname == name) return right;
  }
  return nullptr;
}

// One row of the table: the screen, each edition's cell, the right.
struct RoadRow {
  QString screen;
  QStringList cells;  // four, in the editions' order
  QString right;
};

// The table under the README's "Where each screen is" heading.
std::vector<RoadRow> readmeRoadRows(const QString& readme) {
  std::vector<RoadRow> rows;
  bool inSection = false;
  for (const QString& line : readme.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("#"))) {
      inSection = line.contains(QLatin1String("Where each screen is"));
      continue;
    }
    if (!inSection || !line.startsWith(QLatin1Char('|'))) continue;
    QStringList cells = line.split(QLatin1Char('|'));
    cells = cells.mid(1, cells.size() - 2);
    for (QString& cell : cells) cell = cell.trimmed();
    if (cells.size() != 6 || cells[0] == QLatin1String("screen") || cells[0].startsWith(QLatin1String("---"))) continue;
    QString right = cells[5];
    right.remove(QLatin1Char('`'));
    rows.push_back({cells[0], cells.mid(1, 4), right});
  }
  return rows;
}

QString theReadme() {
  // This file lies at tests/display/drawer/ of the checkout.
  QDir dir = QFileInfo(QStringLiteral(__FILE__)).absoluteDir();
  for (int up = 0; up < 3; ++up) dir.cdUp();
  QFile file(dir.filePath(QStringLiteral("README.md")));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// What is wrong with a row, one finding a line; empty when the code offers
// every road as written.
QStringList roadFindings(const RoadRow& row) {
  QStringList findings;
  const ApplicationRightModel* right = nullptr;
  if (row.right != QStringLiteral("—")) {
    right = rightNamed(row.right);
    if (!right) findings << row.screen + QStringLiteral(": no right ") + row.right;
  }
  QSet<QString> pages;
  std::vector<std::vector<OfferedRoad>> granted;
  for (const RoadsOf roadsOf : kEditionRoads) {
    RoadRights all(nullptr);
    granted.push_back(roadsOf());
  }
  for (int e = 0; e < 4; ++e) {
    const QString cell = row.cells[e];
    if (cell == QStringLiteral("—")) continue;
    for (QString road : cell.split(QStringLiteral("; "))) {
      road = road.section(QStringLiteral(" > "), 0, 0);
      const OfferedRoad* offered = findRoad(granted[size_t(e)], road);
      const QString where = row.screen + QStringLiteral(", ") + QLatin1String(kEditionNames[e]) +
                            QStringLiteral(" \"") + road + QStringLiteral("\": ");
      if (!offered) {
        findings << where + QStringLiteral("the edition offers no such road");
        continue;
      }
      if (!offered->route.isEmpty()) pages.insert(offered->route);
      std::vector<OfferedRoad> bare;
      {
        RoadRights none(nullptr, true);
        bare = kEditionRoads[e]();
      }
      // A road that the rights show or hide goes with the row's right.
      if (right && !findRoad(bare, road)) {
        RoadRights withoutIt(right);
        if (findRoad(kEditionRoads[e](), road)) findings << where + QStringLiteral("shown without ") + row.right;
      }
    }
  }
  for (int e = 0; e < 4; ++e) {
    if (row.cells[e] != QStringLiteral("—")) continue;
    for (const OfferedRoad& offered : granted[size_t(e)]) {
      if (!offered.route.isEmpty() && pages.contains(offered.route))
        findings << row.screen + QStringLiteral(", ") + QLatin1String(kEditionNames[e]) + QStringLiteral(": \"—\" but \"") +
                        offered.road + QStringLiteral("\" opens it");
    }
  }
  return findings;
}

class ReadmeRoadsTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
  void TearDown() override { Rights::resetRights(); }
};

TEST_F(ReadmeRoadsTest, EveryRoadOfTheTableIsOneTheEditionOffers) {
  const std::vector<RoadRow> rows = readmeRoadRows(theReadme());
  ASSERT_GE(rows.size(), 15u) << "the README's table of roads was not found";
  for (const RoadRow& row : rows) {
    const QStringList findings = roadFindings(row);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(QLatin1Char('\n')).toStdString();
  }
}

TEST_F(ReadmeRoadsTest, ARowThatNamesARoadTheCodeDoesNotOfferFails) {
  const struct {
    const char* what;
    RoadRow row;
  } planted[] = {
      {"a drawer entry Velmar has not", {"Employees", {"drawer: Staff", "—", "—", "—"}, "s_employee"}},
      {"a Quenda road in the wrong menu", {"Employees", {"—", "Actions: Employees", "—", "—"}, "s_employee"}},
      {"a tile under another title", {"Tips", {"—", "—", "tile: Tipping", "—"}, "s_tips"}},
      {"the wrong right", {"Employees", {"drawer: Employees", "—", "—", "—"}, "s_tips"}},
      {"a right that does not exist", {"Employees", {"drawer: Employees", "—", "—", "—"}, "s_staff"}},
      {"a dash where the edition has a road", {"Tips", {"drawer: Tips", "—", "—", "—"}, "s_tips"}},
  };
  for (const auto& c : planted) EXPECT_FALSE(roadFindings(c.row).isEmpty()) << c.what;
  // And a row as it should be passes.
  EXPECT_EQ(roadFindings({"Tips", {"drawer: Tips", "Options: Tips", "tile: Tips", "drawer: Tips"}, "s_tips"}),
            QStringList());
}

}  // namespace
