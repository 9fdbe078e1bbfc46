// The kiosk's full menu load (menus, options, tips, sales point, the root
// with its descent, every item with the stop list) and a tap on a top
// category of the menu page (descending two levels, until the grid's model
// holds the category's items), on a catalogue of 5,000 items in 200
// categories on three levels in a real SQLite file, each beside the bare
// sqlite3 reads of the same rows (every column of every row). The goals are
// a full load under 300 ms and a tap under 30 ms, and each within 1.5 times
// its bare reads (medians of the runs); the program fails when one misses.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"
#include "core/money/price_format.h"
#include "core/paths.h"
#include "data/db/local_db.h"
#include "data/sources/local/catalogue_statements.h"
#include "data/sources/local/local_indexes.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/screens/kiosk_menu_controller.h"
#include "display/kiosk/screens/kiosk_screen_rules.h"
#include "domain/order/order_math.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/settings/get_local_settings.h"

namespace {

// Fills a temporary database with a three-level catalogue, then times the kiosk's menu state
// machine and menu page against plain sqlite3 statements on the same file. One bloc serves both
// halves: it is loaded kRuns times directly, then handed to the page controller, whose taps move
// its selected categories. Those selections tell the bare side which three grids to read after
// each tap. Waiting is done by spinning the event loop until a state or signal arrives, so
// watchers are attached before the action that triggers them. The setup order in main matters:
// schema, indexes, rows, services, then the bloc.
constexpr int kItems = 5'000;
constexpr int kTop = 10;
constexpr int kSecond = 40;  // four under each top category
constexpr int kThird = 150;  // under the second level, holding the items
constexpr double kFullGoalMs = 300;
constexpr double kTapGoalMs = 30;
constexpr double kBareRatioGoal = 1.5;
constexpr int kRuns = 5;
constexpr int kTaps = 21;

// Every value is text, numbers and flags included. If a key is repeated, the last value wins.
Json benchRow(std::initializer_list<std::pair<const char*, std::string>> values) {
  Json r = Json::object();
  for (const auto& [key, value] : values) r[key] = value;
  return r;
}

// Reads a JSON array whose entries carry one SQL statement each under "request", and runs them in
// file order. It must come before fillCatalogue, which inserts into these tables.
void createSchema() {
  QFile file(QStringLiteral(VELMAR_DEMO_SCHEMA));
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("schema fixture missing");
  const Json schema = Json::parse(file.readAll().toStdString());
  for (const Json& statement : schema) {
    QCoro::waitFor(
        LocalDB::instance().rawUpdate(QString::fromStdString(statement["request"].get<std::string>())));
  }
}

// Level 2, number 7 gives "k2_7". The leading letter keeps category ids apart from the purely
// numeric item ids in the same table.
std::string categoryId(int level, int n) {
  return "k" + std::to_string(level) + "_" + std::to_string(n);
}

void fillCatalogue() {
  Rows items;
  auto category = [&](int level, int n, const std::string& parent) {
    items.push_back(benchRow({{"id", categoryId(level, n)},
                              {"isgroup", "1"},
                              {"parentid", parent},
                              {"name", "Category " + std::to_string(level) + "." + std::to_string(n)},
                              {"mark_deleted", "0"},
                              {"i_useInMenu", "1"},
                              {"price", "0"},
                              {"sortindex", std::to_string(n)}}));
  };
  for (int n = 0; n < kTop; ++n) category(1, n, "0");
  // The remainder picks the parent, so k2_13 hangs under k1_3. In the same way k3_50 hangs under
  // k2_10, and that under k1_0.
  for (int n = 0; n < kSecond; ++n) category(2, n, categoryId(1, n % kTop));
  for (int n = 0; n < kThird; ++n) category(3, n, categoryId(2, n % kSecond));
  Rows stops;
  for (int i = 0; i < kItems; ++i) {
    const std::string id = std::to_string(100000 + i);
    items.push_back(benchRow({{"id", id},
                              {"isgroup", "0"},
                              {"parentid", categoryId(3, i % kThird)},
                              {"name", "Item " + std::to_string(i)},
                              {"mark_deleted", "0"},
                              {"i_useInMenu", "1"},
                              {"price", std::to_string(1 + i % 40) + ".5"},
                              {"sortindex", std::to_string(i % 7)},
                              {"product_type", "0"}}));
    // Stops 100 items. Since 50 divides 150, they all fall in k3_0, k3_50 and k3_100 and fill
    // those three completely, and all three lie under k1_0. The other roots keep every item, which
    // the choice of taps in main relies on; changing 50 or kThird alters this.
    if (i % 50 == 0) {
      stops.push_back(benchRow({{"id", id},
                                {"apid", "0"},
                                {"menu_item_id", id},
                                {"mark_deleted", "0"},
                                {"stock_quantity", "0"},
                                {"dtedit", "2026-01-10 09:00:00"}}));
    }
  }
  LocalDB& db = LocalDB::instance();
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_items"), items));
  QCoro::waitFor(db.insertManyBatch(QStringLiteral("s_stop_list"), stops));
  // The point's id "0" is the one the stop rows carry in apid.
  QCoro::waitFor(db.insertManyBatch(
      QStringLiteral("s_automated_point"),
      {benchRow({{"id", "0"}, {"name", "Bench point"}, {"askCount", "0"}, {"mark_deleted", "0"}})}));
}

// Sorts its own copy, so the caller's order is kept. The list must not be empty. With an odd count
// the result is the true middle: index 2 of 5 loads, index 10 of 21 taps.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Every column of every row of `sql` with `values` bound, in milliseconds.
double bareMs(sqlite3* db, const char* sql, const std::vector<std::string>& values) {
  sqlite3_stmt* stmt = nullptr;
  // Preparing happens before the timer starts, so the bare figure covers binding and stepping but
  // not compiling the SQL.
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  QElapsedTimer timer;
  timer.start();
  for (size_t i = 0; i < values.size(); ++i) {
    // SQLite numbers its parameters from 1, hence i + 1. SQLITE_TRANSIENT makes it take its own
    // copy of the text.
    sqlite3_bind_text(stmt, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                      SQLITE_TRANSIENT);
  }
  const int columns = sqlite3_column_count(stmt);
  size_t bytes = 0;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    // Asking for the byte count makes SQLite fetch each column's value, so that rows are really
    // read and not just stepped over. A NULL adds nothing to the sum.
    for (int c = 0; c < columns; ++c) bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, c));
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  sqlite3_finalize(stmt);
  if (bytes == 0) std::printf("no rows read by %s\n", sql);
  return ms;
}

// The values go to the placeholders of the grid statement by position, so their number and order
// must match its SQL. The category is bound twice and the current local time three times. Category
// "0" stands for the root, as it is the parent of the top categories.
std::vector<std::string> gridArgs(const std::string& category) {
  const std::string now =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
  return {"0", category, "0", now, now, now, category};
}

// Takes its use cases from the service registry, so registerServices must have run.
KioskMenuSelectedBloc::Services kioskServices() {
  KioskMenuSelectedBloc::Services s;
  s.sItemOperations = sl<SItemOperations>();
  s.getLocalModifiers = sl<GetLocalModifiers>();
  s.taxesAndFeesOperations = sl<TaxesAndFeesOperations>();
  s.getLocalSettings = sl<GetLocalSettings>();
  s.getLocalSItemsRecommends = sl<GetLocalSItemsRecommends>();
  s.getLocalTips = sl<GetLocalTips>();
  s.getLocalMenus = sl<GetLocalMenus>();
  s.orderMath = sl<OrderMath>();
  int n = 0;
  // The counter lives inside the lambda, starting with id "1"; a copy of the function counts on by
  // itself from the value it had when copied.
  s.newId = [n]() mutable { return QString::number(++n); };
  s.preference = [](const QString&) -> std::optional<QString> { return QStringLiteral("0"); };
  return s;
}

// The time from sending `event` to the menu state it ends in.
double loadMs(KioskMenuSelectedBloc& bloc, KioskMenuLoadEvent event) {
  bool loaded = false;
  // The flag stays set once a final state has been seen, even if another state follows before the
  // loop looks at it. A failure state ends the wait too, so a failed load does not spin for ever.
  // The callback refers to locals of this call.
  Subscription watch = bloc.onState([&](const KioskMenuState& state) {
    loaded = loaded || state.is<KioskMenuLoadedState>() || state.is<KioskMenuFailureState>();
  });
  QElapsedTimer timer;
  timer.start();
  bloc.add(std::move(event));
  while (!loaded) QCoreApplication::processEvents();
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The time from a tap on the root category `root` of the page to its grid's
// model holding the items the descent ends on; the rows shown in `shown`.
double tapMs(KioskMenuController& page, const SItem& root, int& shown) {
  // The page shows root names in the form rootCategoryName gives them, so the search compares with
  // that form and accepts only level 0 rows. The tap takes the row's position in this list.
  const std::vector<KioskCategoryRow>& rows = page.categoryRows();
  const QString name = KioskScreenRules::rootCategoryName(root.name);
  const auto row = std::find_if(rows.begin(), rows.end(), [&](const KioskCategoryRow& r) {
    return r.level == 0 && r.name == name;
  });
  if (row == rows.end()) throw std::runtime_error("category row missing");
  bool shownNow = false;
  // Connected before the tap, so a signal sent from within tapCategory is caught as well. The wait
  // has no time limit: a tap that never leads to menuChanged would hang here.
  const QMetaObject::Connection watch = QObject::connect(&page, &KioskMenuController::menuChanged, [&] {
    shownNow = true;
  });
  QElapsedTimer timer;
  timer.start();
  page.tapCategory(static_cast<int>(row - rows.begin()));
  while (!shownNow) QCoreApplication::processEvents();
  const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  // The lambda writes to a local of this call, so it must be gone before the function returns; the
  // controller lives on and will signal again.
  QObject::disconnect(watch);
  shown = static_cast<int>(page.productRows().size());
  return ms;
}

// Stops the program with a message when one of the three levels was left unselected, since the
// bare reads need all of them.
std::string idOf(const std::optional<SItem>& category) {
  if (!category) throw std::runtime_error("the descent stopped short");
  return category->id.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
  QTemporaryDir dir;
  // Must come before init, so that the database is made in the temporary folder, which is removed
  // when main ends.
  Paths::setDocumentsDirOverride(dir.path());
  QCoro::waitFor(LocalDB::instance().init(QStringLiteral("bench")));
  createSchema();
  QCoro::waitFor(LocalIndexes::ensure(LocalDB::instance()));
  fillCatalogue();
  registerServices();
  KioskMenuSelectedBloc bloc(kioskServices());

  sqlite3* db = nullptr;
  // A second, read-only connection to the file the application's own connection has open, so the
  // bare reads see the same rows.
  sqlite3_open_v2(LocalDB::instance().openPath().toStdString().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  const char* grid = CatalogueStatements::menuGrid();
  const std::string top = categoryId(1, 0);
  const std::string second = categoryId(2, 0);
  const std::string third = categoryId(3, 0);

  std::vector<double> full, fullBare;
  for (int run = 0; run < kRuns; ++run) {
    KioskMenuLoadEvent init;
    init.isInit = true;
    full.push_back(loadMs(bloc, init));
    // The bare side reads the whole item and stop tables, then the grid of the root and of k1_0,
    // k2_0 and k3_0, one for each step of the descent.
    fullBare.push_back(bareMs(db, "SELECT * FROM s_items", {}) + bareMs(db, "SELECT * FROM s_stop_list", {}) +
                       bareMs(db, grid, gridArgs("0")) + bareMs(db, grid, gridArgs(top)) +
                       bareMs(db, grid, gridArgs(second)) + bareMs(db, grid, gridArgs(third)));
  }

  // The menu page over the same machine, as the application holds it; its
  // opening loads the whole menu once more.
  const std::shared_ptr<KioskMenuSelectedBloc> shared(&bloc, [](KioskMenuSelectedBloc*) {});
  KioskMenuController::Services pageServices;
  // The shared pointer's deleter does nothing because the bloc is a local of main. The page is
  // declared after the bloc and so is destroyed before it.
  pageServices.bloc = shared;
  pageServices.itemOperations = sl<SItemOperations>();
  pageServices.workplaceLanguage = []() -> QCoro::Task<QString> { co_return QStringLiteral("en"); };
  pageServices.formatPrice = [](double price) { return PriceFormat::formatPriceText(price, 2); };
  KioskMenuController page(std::move(pageServices), QString());
  while (page.status() != KioskMenuController::Status::Menu || page.categoryRows().empty())
    QCoreApplication::processEvents();
  // The first root's items are all on the stop list: the taps go to two
  // others, in turn, so that each one changes the grid.
  const std::vector<SItem> roots =
      QCoro::waitFor(sl<SItemOperations>()->getCatalogsById(QString::fromStdString(categoryId(1, 1))));
  const std::vector<SItem> otherRoots =
      QCoro::waitFor(sl<SItemOperations>()->getCatalogsById(QString::fromStdString(categoryId(1, 2))));

  std::vector<double> tap, tapBare;
  int fewestShown = kItems;
  for (int run = 0; run < kTaps; ++run) {
    // Even runs tap k1_1 and odd runs k1_2. Tapping the same root twice running might leave the
    // grid unchanged, and tapMs waits for a change.
    const SItem& root = run % 2 == 0 ? roots.front() : otherRoots.front();
    int shown = 0;
    tap.push_back(tapMs(page, root, shown));
    fewestShown = std::min(fewestShown, shown);
    // Read after the tap, when the bloc's selections name the path just descended. The bare side
    // thus reads the grids of those three categories and not a fixed set.
    tapBare.push_back(bareMs(db, grid, gridArgs(idOf(bloc.selectedCategory))) +
                      bareMs(db, grid, gridArgs(idOf(bloc.selectedInnerCategory))) +
                      bareMs(db, grid, gridArgs(idOf(bloc.selectedInnerInnerCategory))));
  }
  sqlite3_close(db);

  bool missed = false;
  const auto report = [&](const char* what, double ms, double bare, double goal) {
    const double ratio = ms / bare;
    // Both limits must hold: 280 ms against 200 ms bare is a ratio of 1.4 and passes, while 280 ms
    // against 150 ms is about 1.87 and misses. One miss is remembered over later reports.
    const bool ok = ms < goal && ratio <= kBareRatioGoal;
    missed = missed || !ok;
    std::printf("%-10s %8.2f ms (bare reads %6.2f ms, %.2fx, goal <= %.1fx), goal under %.0f ms  %s\n", what, ms,
                bare, ratio, kBareRatioGoal, goal, ok ? "met" : "MISSED");
  };
  report("full load", median(full), median(fullBare), kFullGoalMs);
  report("tap", median(tap), median(tapBare), kTapGoalMs);
  std::printf("tiles in the grid after a tap: at least %d\n", fewestShown);
  // An empty grid would be quick to show and could meet the time goal, so it counts as a miss of
  // its own.
  if (fewestShown == 0) {
    std::printf("a tap left the grid empty\n");
    missed = true;
  }
  return missed ? 1 : 0;
}
