#pragma once

#include <QPointer>

#include "display/screen_machine_makers.h"
#include "display/screen_ports.h"

class AppRouter;
class ServiceRegistry;

// The features' machine makers as factories of the registry, which
// BlocUtils makes the machines from.
class ShellMachineMakers : public ScreenMachineMakers {
 public:
  explicit ShellMachineMakers(ServiceRegistry& registry) : registry_(registry) {}

 protected:
  void offerMaker(const std::type_index& type, std::function<std::shared_ptr<void>()> make) override;

 private:
  ServiceRegistry& registry_;
};

// The ports that the machines of the registry's factories are made with.
// Those factories and the machines outlive a route table (a test registers
// the screens again over a fresh router, and the factory stays), so these
// ports live as long as the process and navigate on the route table
// registered last; everything else they reach is the shell's as the
// screens' ports reach it.
class ShellMachinePorts : public ScreenPorts {
 public:
  // The one of `registry`, following `router` from now on.
  static ShellMachinePorts& following(ServiceRegistry& registry, AppRouter& router);
  // The same, where it stands.
  static ShellMachinePorts& shared(ServiceRegistry& registry);

  // Throws std::logic_error while no route table is registered.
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

 protected:
  std::shared_ptr<void> service(const std::type_index& type) const override;
  bool offersService(const std::type_index& type) const override;
  std::shared_ptr<void> heldMachine(const std::type_index& type, Scope scope, Make make,
                                    Close close) override;
  bool holdsMachine(const std::type_index& type) const override;

 private:
  explicit ShellMachinePorts(ServiceRegistry& registry) : registry_(registry) {}

  ServiceRegistry& registry_;
  QPointer<AppRouter> router_;
};
