// The kiosk menu's product search over 5,000 items, made once for the menu
// and run on every keystroke
// of a 12-character barcode and of a name fragment, beside the bare limit:
// one case-blind pass over the same names with nothing else done. The goal
// is a worst keystroke under 5 ms; the program prints both and fails when
// the goal is missed.
#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "display/kiosk/engine/kiosk_setup.h"

namespace {

constexpr int kItems = 5'000;
constexpr double kGoalMs = 5;

std::vector<SItem> menuOfKioskSearch() {
  std::vector<SItem> items;
  items.reserve(kItems);
  for (int n = 0; n < kItems; ++n) {
    SItem item;
    item.id = QString::number(n);
    item.name = QStringLiteral("Menu item %1 with a longer name").arg(n);
    item.mainShtrih = QStringLiteral("4006%1").arg(n, 8, 10, QLatin1Char('0'));
    item.shtrih = {QStringLiteral("2%1").arg(n, 11, 10, QLatin1Char('0'))};
    items.push_back(std::move(item));
  }
  return items;
}

// The worst and the total of typing `text` key by key.
template <typename Search>
std::pair<double, double> typeIntoKioskSearch(const QString& text, Search search) {
  double worst = 0;
  double total = 0;
  for (int length = 1; length <= text.size(); ++length) {
    const QString typed = text.left(length);
    QElapsedTimer timer;
    timer.start();
    const size_t found = search(typed);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (found == size_t(-1)) std::puts("");  // keeps the result alive
    worst = std::max(worst, ms);
    total += ms;
  }
  return {worst, total};
}

}  // namespace

int main() {
  const std::vector<SItem> items = menuOfKioskSearch();
  // The menu screen makes its search once, when the menu arrives.
  const KioskSetup::ProductSearch search(items);
  const QString code = QStringLiteral("400600004321");
  const QString fragment = QStringLiteral("item 4321 wi");
  bool met = true;
  for (const QString& text : {code, fragment}) {
    double worst = 0;
    double bare = 0;
    for (int round = 0; round < 5; ++round) {
      const auto [w, t] =
          typeIntoKioskSearch(text, [&](const QString& typed) { return search.find(typed).size(); });
      const auto [bw, bt] = typeIntoKioskSearch(text, [&](const QString& typed) {
        return size_t(std::count_if(items.begin(), items.end(), [&](const SItem& item) {
          return item.name.contains(typed, Qt::CaseInsensitive);
        }));
      });
      worst = round == 0 ? w : std::min(worst, w);
      bare = round == 0 ? bw : std::min(bare, bw);
    }
    std::printf(
        "kiosk search \"%s\": worst keystroke %.3f ms, bare name pass %.3f ms, ratio %.2f (goal < %.0f ms)\n",
        qPrintable(text), worst, bare, bare > 0 ? worst / bare : 0.0, kGoalMs);
    met = met && worst < kGoalMs;
  }
  return met ? 0 : 1;
}
