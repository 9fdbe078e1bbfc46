// The access-type permission form over a tree of 40 groups with 600
// accesses, loaded offscreen: a header tap until the group's rows are drawn
// anew, and the copy of the tree that a save hands on. Run it from the
// build tree:
//   bench/partner_access_type_form_bench
// Goals (median of 21): a header tap under 16 ms; a save's copy under 5 ms.
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core/l10n/app_localizations.h"
#include "display/partner_portal/access_types/access_type_form_model.h"
#include "display/screen_window.h"

namespace {

PartnerAccessGroups benchTree() {
  PartnerAccessGroups groups;
  qint64 next = 1;
  for (int g = 0; g < 40; ++g) {
    std::vector<PartnerAccessValue> values;
    for (int a = 0; a < 15; ++a, ++next) {
      values.push_back({next, QStringLiteral("Permission %1").arg(next), QStringLiteral("key.%1").arg(next), a % 3 == 0});
    }
    groups.push_back(PartnerAccessGroup{g + 1, QStringLiteral("Group %1").arg(g + 1), {}}.updatedAccesses(values));
  }
  return groups;
}

double medianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

TEST(PartnerAccessTypeFormBenchmark, AHeaderTapAndASavesCopyOfFortyGroups) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  PartnerAccessTypeFormModel form(QStringLiteral("Managers"), benchTree());
  // The form as a page binds it: the page's own QML over the model.
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/PartnerPortal/access_types/PartnerAccessTypeForm.qml",
                      QStringLiteral("form"), &form, QSize(1024, 1600));
  ASSERT_TRUE(window.loaded());
  QQuickItem* header = window.item(QStringLiteral("accessGroupCheck0"));
  ASSERT_NE(header, nullptr);

  std::vector<double> taps;
  for (int i = 0; i < 21; ++i) {
    QElapsedTimer timer;
    timer.start();
    form.tapHeader(0);
    QCoreApplication::processEvents();
    taps.push_back(timer.nsecsElapsed() / 1e6);
  }
  std::vector<double> copies;
  size_t kept = 0;
  for (int i = 0; i < 21; ++i) {
    QElapsedTimer timer;
    timer.start();
    const PartnerAccessTypeFormResult saved = form.submit();
    copies.push_back(timer.nsecsElapsed() / 1e6);
    kept += saved.groups.size();
  }
  const double tap = medianOf(taps);
  const double copy = medianOf(copies);
  std::printf("header tap to the redrawn group: %.3f ms (goal under 16 ms)\n", tap);
  std::printf("a save's copy of 40 groups, 600 accesses: %.3f ms (goal under 5 ms); %zu groups\n", copy, kept / 21);
  EXPECT_LT(tap, 16.0);
  EXPECT_LT(copy, 5.0);
}

}  // namespace
