#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "core/bloc/bloc_base.h"
#include "core/layout/app_interface.h"
#include "core/layout/edition/edition.h"
#include "domain/navigation/screen_routes.h"
#include "domain/rights/application_rights.h"
#include "domain/settings/setting_holders.h"

class AccessPinPort;
class Clock;
class DeviceUtils;
class EmployeeUtils;
class KitDialogHost;
class Navigator;
class SideDrawer;
class UiAppearance;

// What the shell hands every feature's registration, beside its route table:
// the few things of the shell a screen needs (navigator, dialog host, clock,
// the rights check through the access PIN, the edition, the side drawer, the
// setting holders, the shared message and snack bar) and, by type, the use
// cases and the application-wide state machines. A feature looks its use
// cases and machines up when a screen opens, never while it registers: the
// root view exists before start-up registers the use cases.
//
//   void registerLogsScreens(ScreenRoutes& routes, ScreenPorts& ports) {
//     ... [&ports] { return ports.use<GetLocalZLogs>(); } ...
//   }
//
// The shell's ports live as long as the route table they came with.
class ScreenPorts {
 public:
  // A machine of the signed-in employee is closed and forgotten when the
  // employee changes or signs out; one of the device survives.
  enum class Scope { employee, device };
  enum class SnackKind { refusal, success, warning };

  virtual ~ScreenPorts() = default;

  virtual Navigator& navigator() = 0;
  // The root view's dialog host; none while no root view is up.
  virtual KitDialogHost* dialogHost() = 0;
  std::function<KitDialogHost*()> dialogHostLookup() {
    return [this] { return dialogHost(); };
  }
  virtual Clock& clock() = 0;
  // Asks for every one of `rights` through the access PIN; true when the
  // signed-in employee holds them or a PIN that does was entered.
  virtual QCoro::Task<bool> allows(RightRefs rights) = 0;
  // The access-PIN check itself, for engines that take it.
  virtual AccessPinPort& accessPin() = 0;
  // The description of the edition the terminal shows now: which layout each
  // screen takes, its home, its menu. Screens ask it instead of comparing
  // the edition.
  virtual const Edition& edition() = 0;
  // The description of a stored edition (the one a setting names).
  virtual const Edition& editionOf(AppInterface id) = 0;
  EditionLookup editionLookup() {
    return [this]() -> const Edition& { return edition(); };
  }
  virtual UiAppearance& appearance() = 0;
  // The side drawer the root view lends; none before it exists.
  virtual SideDrawer* sideDrawer() = 0;
  // The process's setting holders, read at each call: a sign-in may replace them.
  virtual SettingHolders settings() = 0;
  virtual DeviceUtils& device() = 0;
  // The signed-in employee and their rights' holder.
  virtual const EmployeeUtils& signedIn() = 0;
  // The shell's ways back: to the employee PIN screen (no right holds until
  // the next PIN) and to the tables screen.
  virtual QCoro::Task<> popToAuthPin() = 0;
  virtual QCoro::Task<> popToTableService() = 0;
  // The shared message and snack bar of the root view; nothing without one.
  virtual void showMessage(const QString& title, const QString& text) = 0;
  virtual void showSnackBar(const QString& text, int milliseconds, SnackKind kind = SnackKind::refusal) = 0;

  // The registered use case or service of type T; throws std::logic_error
  // naming the type when none is.
  template <typename T>
  std::shared_ptr<T> use() const {
    return std::static_pointer_cast<T>(service(typeid(T)));
  }
  template <typename T>
  bool offers() const {
    return offersService(typeid(T));
  }

  // The application-wide machine of type T kept for `scope`, made at its
  // first read by the maker the shell or a feature registered for it.
  template <typename T>
  std::shared_ptr<T> machine(Scope scope = Scope::employee) {
    return std::static_pointer_cast<T>(heldMachine(typeid(T), scope, nullptr, closerOf<T>()));
  }
  // Whether the machine of type T is made and kept now.
  template <typename T>
  bool holds() const {
    return holdsMachine(typeid(T));
  }
  // Keeps a feature's own machine for `scope`: the one `make` builds when it
  // is first asked for (unless a maker is registered already), the kept one
  // after.
  template <typename T>
  MachineHolder<T> keep(Scope scope) {
    return [this, scope](std::function<std::shared_ptr<T>()> make) {
      Make erased;
      if (make) erased = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
      return std::static_pointer_cast<T>(heldMachine(typeid(T), scope, std::move(erased), closerOf<T>()));
    };
  }

 protected:
  using Make = std::function<std::shared_ptr<void>()>;
  using Close = std::function<void(const std::shared_ptr<void>&)>;

  virtual std::shared_ptr<void> service(const std::type_index& type) const = 0;
  virtual bool offersService(const std::type_index& type) const = 0;
  // `make`, when given and no maker of `type` is registered, becomes its maker.
  virtual std::shared_ptr<void> heldMachine(const std::type_index& type, Scope scope, Make make,
                                            Close close) = 0;
  virtual bool holdsMachine(const std::type_index& type) const = 0;

 private:
  // State machines are closed when their scope ends.
  template <typename T>
  static Close closerOf() {
    if constexpr (std::is_base_of_v<BlocBase, T>) {
      return [](const std::shared_ptr<void>& machine) { std::static_pointer_cast<T>(machine)->close(); };
    } else {
      return nullptr;
    }
  }
};
