// The log screen over 1,000 error-log rows of about 2 KB each, loaded
// offscreen and scrolled from the first row to the last. Each step moves the
// list by one frame of a fast fling and renders a frame; the mean and the
// worst step are printed with the 99th percentile, and a step over 100 ms is
// named with where its time went. The limit: a bare ListView of as many rows
// showing the same texts' first lines, scrolled the same way. Run it pinned
// to two cores of its own:
//   taskset -c 2-3 bench/log_screen_bench
// Goal: the worst step under 16 ms; the ratio to the bare list is printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include "core/l10n/app_localizations.h"
#include "domain/navigation/navigator.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/logs/z_logs_fixture.h"
#include "scroll_to_end.h"
#include "ui_kit/qml_import_path.h"

namespace {

constexpr int kRows = 1000;
constexpr qreal kStepPx = 120;

class NoNavigation : public Navigator {
 public:
  QCoro::Task<bool> open(PageRouteInfo) override { co_return true; }
  QCoro::Task<bool> replace(PageRouteInfo) override { co_return true; }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo>) override { co_return true; }
  void pop() override {}
  void popUntilRouteWithName(const QString&) override {}
  void popUntilRoot() override {}
  QCoro::Task<> popToTableService() override { co_return; }
  QString currentName() const override { return {}; }
  bool isActive(const QString&) const override { return false; }
  QCoro::Task<> closed(QString) override { co_return; }
};

QString entryOfAbout2Kb(int n) {
  QString desc = QStringLiteral("{\n  \"className\": \"SyncTables\",\n  \"methodName\": \"pullOne\",\n  \"error\": \"");
  while (desc.size() < 1900) desc += QStringLiteral("HTTP 500 while pulling table s_items page %1; ").arg(n);
  desc += QStringLiteral("\",\n  \"stackTrace\": \"#0 SyncTables::pullOne\"\n}");
  return desc;
}

using LogScreenBench = ZLogsFixture;

ScrollTimes scrollBareLogRows() {
  QQuickView view;
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 800);
  QStringList texts;
  for (int i = 0; i < kRows; ++i) texts << entryOfAbout2Kb(i).left(120);
  QQmlComponent component(view.engine());
  component.setData(R"(
import QtQuick
ListView {
  property var texts
  objectName: "bare"
  model: texts
  delegate: Column {
    required property string modelData
    required property int index
    width: ListView.view.width
    Text { textFormat: Text.PlainText; text: "2024-05-01  #" + parent.index }
    Text { width: parent.width; textFormat: Text.PlainText; elide: Text.ElideRight; text: parent.modelData }
  }
})",
                    QUrl());
  std::unique_ptr<QObject> root(component.createWithInitialProperties({{QStringLiteral("texts"), texts}}));
  auto* list = qobject_cast<QQuickItem*>(root.get());
  EXPECT_NE(list, nullptr) << component.errorString().toStdString();
  if (!list) return {};
  list->setParentItem(view.contentItem());
  list->setSize(QSizeF(1280, 800));
  view.show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.grabWindow();
  return scrollToEnd(view, list, kStepPx);
}

}  // namespace

TEST_F(LogScreenBench, ScrollsThousandRowsEndToEnd) {
  for (int i = 0; i < kRows; ++i) {
    const QString date = QStringLiteral("2024-05-01 %1:%2:00")
                             .arg(i / 60 % 24, 2, 10, QLatin1Char('0'))
                             .arg(i % 60, 2, 10, QLatin1Char('0'));
    addLog(QString::number(i), date, i % 3 ? QStringLiteral("0") : QString(), entryOfAbout2Kb(i));
  }
  AppLocalizations::instance().load(QStringLiteral("en"));
  NoNavigation navigator;
  LogsController controller(std::make_shared<LogsBloc>(getLocalZLogs()), navigator);

  QElapsedTimer loading;
  loading.start();
  QQuickView view;
  addModuleImportPath(*view.engine());
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 800);
  view.setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue<QObject*>(&controller)}});
  view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Logs/LogsScreen.qml")));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  view.grabWindow();
  const qint64 loadMs = loading.elapsed();

  QQuickItem* list = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("logsList"));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->property("count").toInt(), kRows);

  const ScrollTimes times = scrollToEnd(view, list, kStepPx);
  ASSERT_FALSE(times.steps.empty());
  std::printf("log screen: %d rows loaded and first frame in %lld ms\n", kRows, static_cast<long long>(loadMs));
  times.print(kStepPx);
  std::printf("rows alive at most: %d of %d\n", times.mostDelegates, kRows);
  const ScrollTimes bare = scrollBareLogRows();
  std::printf("bare list of %d two-text rows (the limit):\n", kRows);
  bare.print(kStepPx);
  std::printf("log screen against the bare list: mean %.2f, worst %.2f\n", times.mean() / bare.mean(),
              times.worst() / bare.worst());
  EXPECT_LT(times.mostDelegates, kRows / 10);
  EXPECT_LT(times.worst(), 16.0);
}
