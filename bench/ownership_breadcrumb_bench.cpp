// The ownership breadcrumb of a search hit with a chain of 20 owners, laid
// out in rows from wide enough for all to narrower than the direct owner,
// beside the bare limit: one pass that adds up the same widths. The goal is a
// layout under 1 ms; the program prints both and fails when it is missed.
#include <QElapsedTimer>
#include <QSizeF>

#include <cstdio>
#include <vector>

#include "display/partner_portal/breadcrumb_layout.h"

int main() {
  constexpr int kOwners = 20;
  constexpr double kGoalMs = 1;
  std::vector<QSizeF> crumbs;
  for (int i = 0; i < kOwners; ++i) {
    crumbs.emplace_back(60 + (i * 7) % 40, 18);
    if (i + 1 < kOwners) crumbs.emplace_back(20, 20);
  }
  crumbs.emplace_back(12, 16);

  const std::vector<qreal> widths = {2000, 800, 321, 200, 90, 40};
  double worst = 0;
  double bareWorst = 0;
  size_t shown = 0;
  for (qreal width : widths) {
    QElapsedTimer timer;
    timer.start();
    const BreadcrumbPlacement placed = layoutBreadcrumb(crumbs, width);
    worst = std::max(worst, timer.nsecsElapsed() / 1e6);
    shown += placed.shown.size();

    timer.restart();
    qreal sum = 0;
    for (const QSizeF& crumb : crumbs) sum += crumb.width();
    bareWorst = std::max(bareWorst, timer.nsecsElapsed() / 1e6);
    if (sum < 0) std::puts("");
  }
  std::printf("breadcrumb of %d owners: one pass over the widths %.4f ms, layout %.4f ms (worst of %zu widths, goal %.0f ms)\n",
              kOwners, bareWorst, worst, widths.size(), kGoalMs);
  return shown > 0 && worst < kGoalMs ? 0 : 1;
}
