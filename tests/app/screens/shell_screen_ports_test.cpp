#include <gtest/gtest.h>

#include <stdexcept>

#include "app/registry/service_registry.h"
#include "app/router/app_router.h"
#include "app/screens/shell_screen_ports.h"
#include "app/state/bloc_utils.h"
#include "domain/navigation/drawer_order_bloc.h"
#include "domain/order/transfer_order_bloc.h"

namespace {

// A use case the tests register by type.
struct PortsProbeService {
  int answer = 42;
};

class ShellScreenPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ServiceRegistry::instance().resetForTests();
    BlocUtils::resetForTests();
    BlocUtils::setCreator([](const std::type_index& type) { return ServiceRegistry::instance().get(type); });
  }
  void TearDown() override {
    BlocUtils::resetForTests();
    ServiceRegistry::instance().resetForTests();
  }

  AppRouter router{[] { return VelmarLayout::large; }};
  ScreenPorts& ports = ShellScreenPorts::of(ServiceRegistry::instance(), router);
};

TEST_F(ShellScreenPortsTest, AUseCaseIsLookedUpByItsTypeWhenAsked) {
  EXPECT_FALSE(ports.offers<PortsProbeService>());
  EXPECT_THROW(ports.use<PortsProbeService>(), std::logic_error);
  // Registered after the ports were made, as start-up registers after the root view.
  ServiceRegistry::instance().registerSingleton(std::make_shared<PortsProbeService>());
  ASSERT_TRUE(ports.offers<PortsProbeService>());
  EXPECT_EQ(ports.use<PortsProbeService>()->answer, 42);
  EXPECT_EQ(&ShellScreenPorts::of(ServiceRegistry::instance(), router), &ports);
}

// A feature's machine is made once by its first maker and kept for its
// scope: the employee's go with a sign-out, closed; the device's stay.
TEST_F(ShellScreenPortsTest, AKeptMachineIsMadeOnceAndLivesAsLongAsItsScope) {
  struct Case {
    ScreenPorts::Scope scope;
    bool survivesSignOut;
  };
  for (const Case c : {Case{ScreenPorts::Scope::employee, false}, Case{ScreenPorts::Scope::device, true}}) {
    BlocUtils::resetForTests();
    ServiceRegistry::instance().resetForTests();
    int made = 0;
    const auto make = [&made] {
      ++made;
      return std::make_shared<TransferOrderBloc>();
    };
    EXPECT_FALSE(ports.holds<TransferOrderBloc>());
    const std::shared_ptr<TransferOrderBloc> first = ports.keep<TransferOrderBloc>(c.scope)(make);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(ports.holds<TransferOrderBloc>());
    EXPECT_EQ(ports.keep<TransferOrderBloc>(c.scope)(make), first);
    EXPECT_EQ(ports.machine<TransferOrderBloc>(c.scope), first);
    EXPECT_EQ(made, 1);

    BlocUtils::resetEmployeeState();
    EXPECT_EQ(first->isClosed(), !c.survivesSignOut);
    const std::shared_ptr<TransferOrderBloc> after = ports.keep<TransferOrderBloc>(c.scope)(make);
    EXPECT_EQ(after == first, c.survivesSignOut);
    // The maker registered at the first keep makes the next one: no second registration.
    EXPECT_EQ(made, c.survivesSignOut ? 1 : 2);
  }
}

TEST_F(ShellScreenPortsTest, AnAppWideMachineComesFromTheMakerTheShellRegistered) {
  ServiceRegistry::instance().registerFactory<DrawerOrderBloc>(
      [] { return std::make_shared<DrawerOrderBloc>(); });
  const std::shared_ptr<DrawerOrderBloc> shared = ports.machine<DrawerOrderBloc>(ScreenPorts::Scope::device);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(BlocUtils::field<DrawerOrderBloc>(BlocUtils::Scope::device), shared);
  // A feature's own maker does not replace the shell's.
  EXPECT_EQ(ports.keep<DrawerOrderBloc>(ScreenPorts::Scope::device)(
                [] { return std::shared_ptr<DrawerOrderBloc>(); }),
            shared);
}

}  // namespace
