// The items dashboard over 5,000 items in the terminal's real local
// database, offscreen at 1280x800: the time from the load event to the
// first rows drawn, one search keystroke to the redrawn list, and the list
// scrolled from the first row to the last, a frame per step. Run it from the
// build tree, pinned to two cores of its own:
//   taskset -c 2-3 bench/items_dashboard_bench
// Goals: first rows under 300 ms, a keystroke under 50 ms, the worst scroll
// step under 16 ms with rows made lazily.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/inventory/items/items_dashboard_controller.h"
#include "domain/catalogue/catalogue_list_fixture.h"
#include "domain/catalogue/items_list_bloc.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"

namespace {

constexpr int kItems = 5000;
constexpr int kCategories = 40;
constexpr qreal kStepPx = 120;

using ItemsDashboardBench = CatalogueListFixture;

}  // namespace

TEST_F(ItemsDashboardBench, FiveThousandItemsLoadSearchAndScroll) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  run(LocalDB::instance().rawQuery(QStringLiteral("BEGIN")));
  for (int c = 0; c < kCategories; ++c) {
    run(LocalDB::instance().rawQuery(
        QStringLiteral("INSERT INTO s_items (id, name, isgroup, parentid, mark_deleted, sortindex, price, product_type) "
                       "VALUES ('%1', 'Category %1', '1', '0', '0', '%1', '0', '0')")
            .arg(c + 1)));
  }
  for (int i = 0; i < kItems; ++i) {
    run(LocalDB::instance().rawQuery(
        QStringLiteral("INSERT INTO s_items (id, name, isgroup, parentid, mark_deleted, sortindex, price, product_type, "
                       "i_useInMenu) VALUES ('%1', 'ITEM NUMBER %1', '0', '%2', '0', '%1', '%3', '0', '1')")
            .arg(10000 + i)
            .arg(i % kCategories + 1)
            .arg(i % 7 == 0 ? -1 : 1 + i % 50)));
  }
  run(LocalDB::instance().rawQuery(QStringLiteral("COMMIT")));

  auto list = std::make_shared<ItemsListBloc>(ItemsListBloc::Services{
      items, std::make_shared<GetLocalSUnitMeaseruments>(catalogue), syncTable});
  ItemsDashboardController::Services s;
  s.items = list;
  std::unique_ptr<ItemsDashboardController> controller;  // outlives the view
  QQuickView view;
  addModuleImportPath(*view.engine());
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 800);

  QElapsedTimer loading;
  loading.start();
  controller = std::make_unique<ItemsDashboardController>(std::move(s));  // sends the load event
  view.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(controller.get())}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Inventory/items/ItemsDashboardScreen.qml")));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  QQuickItem* shownList = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("listRows"));
  ASSERT_NE(shownList, nullptr);
  // Spun by hand: a timed wait would add its polling period to the figure.
  while (shownList->property("count").toInt() < kItems) QCoreApplication::processEvents();
  view.grabWindow();
  const qint64 firstRowsMs = loading.elapsed();

  QElapsedTimer typing;
  typing.start();
  controller->search(QStringLiteral("number 14999"));
  while (shownList->property("count").toInt() != 1) QCoreApplication::processEvents();
  view.grabWindow();
  const double keystrokeMs = typing.nsecsElapsed() / 1e6;

  controller->search(QString());
  while (shownList->property("count").toInt() < kItems) QCoreApplication::processEvents();
  view.grabWindow();
  const ScrollTimes times = scrollToEnd(view, shownList, kStepPx);
  ASSERT_FALSE(times.steps.empty());

  std::printf("items dashboard: %d items, first rows drawn %lld ms after the load event\n", kItems,
              static_cast<long long>(firstRowsMs));
  std::printf("one search keystroke to the redrawn list: %.2f ms\n", keystrokeMs);
  times.print(kStepPx);
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, kItems);
  EXPECT_LT(firstRowsMs, 300);
  EXPECT_LT(keystrokeMs, 50.0);
  EXPECT_LT(times.mostDelegates, kItems / 10);
  EXPECT_LT(times.worst(), 16.0);
}
