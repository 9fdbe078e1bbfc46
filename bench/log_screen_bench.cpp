// The log screen over 1,000 error-log rows of about 2 KB each, loaded
// offscreen and scrolled from the first row to the last. Each step moves the
// list by one frame of a fast fling and renders a frame; the mean and the
// worst step are printed (goal: worst under 16 ms).
#include <QCoreApplication>
#include <QElapsedTimer>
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
#include "core/navigation/navigator.h"
#include "display/logs/logs_bloc.h"
#include "display/logs/logs_controller.h"
#include "display/logs/z_logs_fixture.h"
#include "ui_kit/qml_import_path.h"

namespace {

constexpr int kRows = 1000;
constexpr qreal kStepPx = 120;

class NoNavigation : public Navigator {
 public:
  void push(const QString&, const QVariantMap&) override {}
  void replaceAll(const QString&, const QVariantMap&) override {}
  void pop() override {}
};

QString entryOfAbout2Kb(int n) {
  QString desc = QStringLiteral("{\n  \"className\": \"SyncTables\",\n  \"methodName\": \"pullOne\",\n  \"error\": \"");
  while (desc.size() < 1900) desc += QStringLiteral("HTTP 500 while pulling table s_items page %1; ").arg(n);
  desc += QStringLiteral("\",\n  \"stackTrace\": \"#0 SyncTables::pullOne\"\n}");
  return desc;
}

using LogScreenBench = ZLogsFixture;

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

  std::vector<double> steps;
  int mostDelegates = 0;
  QElapsedTimer step;
  while (!list->property("atYEnd").toBool()) {
    step.start();
    list->setProperty("contentY", list->property("contentY").toReal() + kStepPx);
    view.grabWindow();  // polishes (creates the rows coming into view), syncs and renders one frame
    steps.push_back(step.nsecsElapsed() / 1e6);
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    mostDelegates = std::max(mostDelegates, static_cast<int>(content->childItems().size()));
  }
  ASSERT_FALSE(steps.empty());
  const double mean = std::accumulate(steps.begin(), steps.end(), 0.0) / static_cast<double>(steps.size());
  const auto worstStep = std::max_element(steps.begin(), steps.end());
  const double worst = *worstStep;
  std::vector<double> sorted = steps;
  std::sort(sorted.begin(), sorted.end());
  const double p99 = sorted[sorted.size() * 99 / 100];
  const auto slow = std::count_if(steps.begin(), steps.end(), [](double ms) { return ms >= 16.0; });
  std::printf("log screen: %d rows loaded and first frame in %lld ms\n", kRows, static_cast<long long>(loadMs));
  std::printf("scroll: %zu steps of %.0f px, mean %.2f ms, worst %.2f ms per step (goal: worst < 16 ms)\n",
              steps.size(), kStepPx, mean, worst);
  std::printf("99th percentile %.2f ms; %td steps of 16 ms or more; the worst was step %td\n", p99, slow,
              worstStep - steps.begin());
  std::printf("rows alive at most: %d of %d\n", mostDelegates, kRows);
  EXPECT_LT(mostDelegates, kRows / 10);
}
