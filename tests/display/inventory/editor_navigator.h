/*
 * Stands in for real navigation in tests: opened routes are kept in a list, pops are counted, and
 * the wait for a closed page polls that count until it changes.
 */
#pragma once

#include <QTimer>

#include <vector>

#include <qcoro/qcorotimer.h>

#include "domain/navigation/navigator.h"

// The page the editor closes: its answer waits for whoever opened it.
class EditorNavigator : public Navigator {
 public:
  int pops = 0;
  std::vector<PageRouteInfo> opened;
  QCoro::Task<bool> open(PageRouteInfo route) override {
    opened.push_back(std::move(route));
    co_return true;
  }
  QCoro::Task<bool> replace(PageRouteInfo) override { co_return true; }
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo>) override { co_return true; }
  void pop() override { ++pops; }
  void popUntilRouteWithName(const QString&) override {}
  void popUntilRoot() override {}
  QCoro::Task<> popToTableService() override { co_return; }
  QString currentName() const override { return QStringLiteral("AddItemRoute"); }
  bool isActive(const QString&) const override { return pops == 0; }
  QCoro::Task<> closed(QString) override {
    // The count is taken on entry, so a pop made before this call does not end the wait: entered
    // at 1, it lasts until the count is 2.
    const int before = pops;
    while (pops == before) {
      QTimer tick;
      tick.setSingleShot(true);
      tick.start(5);
      co_await tick;
    }
  }
};

