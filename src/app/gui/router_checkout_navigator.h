#pragma once

#include "display/checkout/checkout_screen_ports.h"

class AppRouter;

// The route stack as the checkout screens leave it.
class RouterCheckoutNavigator final : public CheckoutNavigator {
 public:
  explicit RouterCheckoutNavigator(AppRouter& router) : router_(router) {}

  void push(const QString& path, const QVariantMap& arguments = {}) override;
  void replaceAll(const QString& path, const QVariantMap& arguments = {}) override;
  void popUntilRouteWithName(const QString& name) override;
  void popUntilRoot() override;
  QCoro::Task<> popToTableService() override;

 private:
  AppRouter& router_;
};
