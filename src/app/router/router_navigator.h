#pragma once

#include "core/navigation/navigator.h"

class AppRouter;

// The router behind the screens' navigator: paths with their arguments as
// maps become the pages' typed records; a navigation that fails is logged
// like any other navigation from QML.
class RouterNavigator final : public Navigator {
 public:
  explicit RouterNavigator(AppRouter& router) : router_(router) {}

  void push(const QString& path, const QVariantMap& arguments = {}) override;
  void replaceAll(const QString& path, const QVariantMap& arguments = {}) override;
  void pop() override;

 private:
  AppRouter& router_;
};
