#pragma once

// Scrolls a list view of an offscreen window from its top to its end, one
// fast-fling frame at a time, timing each step (move, polish, sync, render).
// A step is timed as the window draws it on a screen, with what changed
// repainted only: a grab of the window would paint every item afresh into
// a new image and copy it, which costs more than the whole frame does.
// A step over 100 ms is named with the thread's own CPU time in it and the
// rows it made: a step whose CPU time is far below its time waited for the
// machine (the shared machine ran something else), not for the screen.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

struct ScrollTimes {
  std::vector<double> steps;  // milliseconds
  std::vector<double> cpu;    // the thread's CPU milliseconds in each step
  std::vector<int> madeRows;  // the rows each step brought into the list
  // Frames of the same window with nothing moved, taken in turns with the
  // steps when asked: what drawing the screenful costs without any row's work.
  std::vector<double> stillFrames;
  int mostDelegates = 0;

  static double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
  }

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
  // The most CPU time this thread spent in one step: the screen's own work
  // in its worst step, whatever the machine ran beside it.
  double worstCpu() const { return *std::max_element(cpu.begin(), cpu.end()); }
  // The slow steps (16 ms or more) whose CPU time on this thread was under
  // half their time: they waited for the machine.
  long slowStepsWaiting() const {
    long waiting = 0;
    for (size_t i = 0; i < steps.size(); ++i) waiting += steps[i] >= 16.0 && cpu[i] < steps[i] / 2 ? 1 : 0;
    return waiting;
  }
  void print(double stepPx) const {
    std::printf("scroll: %zu steps of %.0f px, mean %.2f ms, worst %.2f ms per step (goal: worst < 16 ms)\n",
                steps.size(), stepPx, mean(), worst());
    std::printf("99th percentile %.2f ms; %ld steps of 16 ms or more; the worst was step %ld\n",
                percentile99(), slowSteps(), worstIndex());
    std::printf("the most CPU time of this thread in one step %.2f ms; of the %ld slow steps, %ld spent under "
                "half their time on this thread's CPU (they waited for the machine)\n",
                worstCpu(), slowSteps(), slowStepsWaiting());
    std::vector<size_t> slowest(steps.size());
    std::iota(slowest.begin(), slowest.end(), size_t{0});
    const size_t shown = std::min<size_t>(5, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + static_cast<std::ptrdiff_t>(shown), slowest.end(),
                      [this](size_t a, size_t b) { return steps[a] > steps[b]; });
    std::printf("the slowest steps (step: time / this thread's CPU, rows made):");
    for (size_t i = 0; i < shown; ++i)
      std::printf(" %zu: %.1f / %.1f ms, %d;", slowest[i], steps[slowest[i]], cpu[slowest[i]], madeRows[slowest[i]]);
    std::printf("\n");
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] <= 100.0) continue;
      const bool machine = cpu[i] < steps[i] / 2;
      std::printf("stall at step %zu: %.1f ms, %.1f ms of it on this thread's CPU, %d rows made: %s\n", i, steps[i],
                  cpu[i], madeRows[i],
                  machine ? "the thread waited (the machine was busy elsewhere)" : "the screen's own work");
    }
  }
};

// Waits for the window's next frame and gives its time, from the delivery
// of its update request to the frame swapped: polish (which makes the rows
// coming into view), sync, render and flush, without the platform's wait
// for its update timer before it.
inline double nextFrameMs(QQuickWindow& window) {
  struct UpdateStart : QObject {
    QElapsedTimer timer;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::UpdateRequest && !timer.isValid()) timer.start();
      return false;
    }
  } start;
  window.installEventFilter(&start);
  double ms = -1;
  const QMetaObject::Connection swapped = QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
    if (start.timer.isValid() && ms < 0) ms = double(start.timer.nsecsElapsed()) / 1e6;
  });
  window.update();
  QElapsedTimer guard;
  guard.start();
  while (ms < 0 && guard.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  QObject::disconnect(swapped);
  window.removeEventFilter(&start);
  return ms;
}

// With `stillEvery`, every that many steps one frame with nothing moved is
// timed too (ScrollTimes::stillFrames).
inline ScrollTimes scrollToEnd(QQuickWindow& window, QQuickItem* list, double stepPx, int stillEvery = 0) {
  ScrollTimes times;
  QElapsedTimer step;
  QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
  while (!list->property("atYEnd").toBool()) {
    // The rows scrolled away go as the application's event loop lets them
    // go between frames; a loop spun by hand never deletes them, and the
    // script engine's heap grows with them until each collection stalls.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<QQuickItem*> before = content->childItems();
    std::sort(before.begin(), before.end());
    const double cpuStart = ScrollTimes::threadCpuMs();
    step.start();
    list->setProperty("contentY", list->property("contentY").toReal() + stepPx);
    const double moved = double(step.nsecsElapsed()) / 1e6;
    const double cpuMoved = ScrollTimes::threadCpuMs() - cpuStart;
    const double cpuBeforeFrame = ScrollTimes::threadCpuMs();
    const double frame = nextFrameMs(window);
    times.steps.push_back(moved + frame);
    times.cpu.push_back(cpuMoved + ScrollTimes::threadCpuMs() - cpuBeforeFrame);
    const QList<QQuickItem*> after = content->childItems();
    times.madeRows.push_back(static_cast<int>(std::count_if(after.begin(), after.end(), [&before](QQuickItem* item) {
      return !std::binary_search(before.begin(), before.end(), item);
    })));
    times.mostDelegates = std::max(times.mostDelegates, static_cast<int>(after.size()));
    if (stillEvery > 0 && times.steps.size() % static_cast<size_t>(stillEvery) == 0) {
      // The frame is drawn anew, with what changed repainted only: here nothing.
      list->update();
      times.stillFrames.push_back(nextFrameMs(window));
    }
  }
  return times;
}
