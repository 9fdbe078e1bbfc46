#pragma once

#include <QObject>

#include "display/screen_ports.h"

class AppRouter;
class ServiceRegistry;

// The ports of the terminal's shell: the route table's navigator, the root
// view's dialog host and interface state, the access PIN, the process's
// setting holders; use cases from `registry` and the application-wide
// machines from BlocUtils, looked up at each call. A child of the route
// table, which it lives as long as.
class ShellScreenPorts : public QObject, public ScreenPorts {
 public:
  ShellScreenPorts(ServiceRegistry& registry, AppRouter& router);

  // The ports of `router`, made with it at the first call.
  static ShellScreenPorts& of(ServiceRegistry& registry, AppRouter& router);

  Navigator& navigator() override;
  KitDialogHost* dialogHost() override;
  Clock& clock() override;
  QCoro::Task<bool> allows(RightRefs rights) override;
  AccessPinPort& accessPin() override;
  const Edition& edition() override;
  const Edition& editionOf(AppInterface id) override;
  UiAppearance& appearance() override;
  SideDrawer* sideDrawer() override;
  SettingHolders settings() override;
  DeviceUtils& device() override;
  const EmployeeUtils& signedIn() override;
  QCoro::Task<> popToAuthPin() override;
  QCoro::Task<> popToTableService() override;
  void showMessage(const QString& title, const QString& text) override;
  void showSnackBar(const QString& text, int milliseconds, SnackKind kind) override;

  AppRouter& router() { return router_; }

 protected:
  std::shared_ptr<void> service(const std::type_index& type) const override;
  bool offersService(const std::type_index& type) const override;
  std::shared_ptr<void> heldMachine(const std::type_index& type, Scope scope, Make make,
                                    Close close) override;
  bool holdsMachine(const std::type_index& type) const override;

 private:
  ServiceRegistry& registry_;
  AppRouter& router_;
};
