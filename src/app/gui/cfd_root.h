#pragma once

#include <QString>

#include <memory>

class QQmlApplicationEngine;

// The one-screen application of a payment device's customer-facing display.
// It runs without the terminal's services or error zone, in the device's
// language.
class CfdRoot {
 public:
  CfdRoot();
  ~CfdRoot();

  // Shows the page of `routeName` ("cdf-valor" at start); throws
  // std::runtime_error when the QML root does not load.
  void show(const QString& routeName);
  QQmlApplicationEngine& engine() const { return *engine_; }

 private:
  std::unique_ptr<QQmlApplicationEngine> engine_;
};
