#pragma once

#include "domain/navigation/navigator.h"

class AppRouter;

// The router behind the screens' navigator.
class RouterNavigator final : public Navigator {
 public:
  explicit RouterNavigator(AppRouter& router) : router_(router) {}

  QCoro::Task<bool> open(PageRouteInfo route) override;
  QCoro::Task<bool> replace(PageRouteInfo route) override;
  QCoro::Task<bool> openStack(std::vector<PageRouteInfo> routes) override;
  void pop() override;
  void popUntilRouteWithName(const QString& name) override;
  void popUntilRoot() override;
  QCoro::Task<> popToTableService() override;
  QString currentName() const override;
  bool isActive(const QString& name) const override;
  bool opensScreen(const QString& name) const override;
  QCoro::Task<> closed(QString name) override;

 private:
  AppRouter& router_;
};
