#pragma once

// Scrolls a list view of an offscreen window from its top to its end, one
// fast-fling frame at a time, timing each step (move, polish, sync, render).
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

struct ScrollTimes {
  std::vector<double> steps;  // milliseconds
  int mostDelegates = 0;

  double mean() const { return std::accumulate(steps.begin(), steps.end(), 0.0) / double(steps.size()); }
  double worst() const { return *std::max_element(steps.begin(), steps.end()); }
  long worstIndex() const { return std::max_element(steps.begin(), steps.end()) - steps.begin(); }
  double percentile99() const {
    std::vector<double> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() * 99 / 100];
  }
  long slowSteps() const {
    return std::count_if(steps.begin(), steps.end(), [](double ms) { return ms >= 16.0; });
  }
  void print(double stepPx) const {
    std::printf("scroll: %zu steps of %.0f px, mean %.2f ms, worst %.2f ms per step (goal: worst < 16 ms)\n",
                steps.size(), stepPx, mean(), worst());
    std::printf("99th percentile %.2f ms; %ld steps of 16 ms or more; the worst was step %ld\n",
                percentile99(), slowSteps(), worstIndex());
  }
};

inline ScrollTimes scrollToEnd(QQuickWindow& window, QQuickItem* list, double stepPx) {
  ScrollTimes times;
  QElapsedTimer step;
  while (!list->property("atYEnd").toBool()) {
    step.start();
    list->setProperty("contentY", list->property("contentY").toReal() + stepPx);
    window.grabWindow();  // polishes (creates the rows coming into view), syncs and renders one frame
    times.steps.push_back(step.nsecsElapsed() / 1e6);
    QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
    times.mostDelegates = std::max(times.mostDelegates, static_cast<int>(content->childItems().size()));
  }
  return times;
}
