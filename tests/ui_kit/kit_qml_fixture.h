#pragma once

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

class FakeClock;

// Loads one piece of kit QML into an offscreen window for taps and checks.
class KitQmlFixture : public ::testing::Test {
 protected:
  // One engine serves a whole suite: making one per test is most of a test's cost.
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // `body` is QML after the imports of QtQuick and Velmar.UiKit.
  QQuickItem* load(const QByteArray& body);
  QQuickItem* find(const char* objectName) const;
  QList<QQuickItem*> findAll(const char* objectName) const;
  static QList<QQuickItem*> findAllIn(QQuickItem* under, const char* objectName);
  static QQuickItem* findIn(QQuickItem* under, const char* objectName) {
    const QList<QQuickItem*> all = findAllIn(under, objectName);
    return all.isEmpty() ? nullptr : all.first();
  }
  // Runs a frame, so positioners and text lay out what changed.
  void settle();
  static bool shown(QQuickItem* item) { return item && item->isVisible(); }
  // A press and release at the centre of `item` (or at `local` inside it).
  void tap(QQuickItem* item, QPointF local = QPointF(-1, -1));
  void press(QQuickItem* item);
  void release(QQuickItem* item);
  QPointF windowPoint(QQuickItem* item, QPointF local) const;

  std::unique_ptr<QQuickWindow> window;
  static inline std::unique_ptr<QQmlEngine> engine;
  std::unique_ptr<QQuickItem> root;
};

// The same in English on a fake clock that starts at 2026-04-02 08:30:15,
// for components that wait or stamp a time.
class KitClockQmlFixture : public KitQmlFixture {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::shared_ptr<FakeClock> clock;
};
