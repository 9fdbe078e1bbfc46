#pragma once

#include "core/navigation/navigator.h"

class AppRouter;

// Navigation for screens, on the application's router.
class RouterNavigator : public Navigator {
 public:
  explicit RouterNavigator(AppRouter& router) : router_(router) {}

  void push(const QString& path, const QVariantMap& arguments = {}) override;
  void replaceAll(const QString& path, const QVariantMap& arguments = {}) override;
  void pop() override;

 private:
  AppRouter& router_;
};
