#include <gtest/gtest.h>

#include "core/bloc/bloc.h"
#include "app/registry/service_registry.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/rights_fixture.h"
#include "app/state/bloc_utils.h"
#include "app/state/employee_session.h"
#include "core/utils/employee_utils.h"

namespace {

struct Open {};
using ProbeEvent = std::variant<Open>;
struct ProbeState {
  bool operator==(const ProbeState&) const = default;
};

// Stand-ins for an employee's order and for the device's interface state.
class OrderProbe : public Bloc<ProbeEvent, ProbeState> {
 public:
  OrderProbe() : Bloc(ProbeState{}) {}
};
class InterfaceProbe : public Bloc<ProbeEvent, ProbeState> {
 public:
  InterfaceProbe() : Bloc(ProbeState{}) {}
};

class BlocUtilsTest : public RightsFixture {
 protected:
  void SetUp() override {
    RightsFixture::SetUp();
    BlocUtils::resetForTests();
    EmployeeUtils::instance().reset();
    ServiceRegistry::instance().registerFactory<OrderProbe>([this] {
      ++created;
      return std::make_shared<OrderProbe>();
    });
    ServiceRegistry::instance().registerFactory<InterfaceProbe>(
        [] { return std::make_shared<InterfaceProbe>(); });
  }
  void TearDown() override {
    BlocUtils::resetForTests();
    EmployeeUtils::instance().reset();
    RightsFixture::TearDown();
  }

  static std::shared_ptr<OrderProbe> order() { return BlocUtils::field<OrderProbe>(); }
  static std::shared_ptr<InterfaceProbe> ui() {
    return BlocUtils::field<InterfaceProbe>(BlocUtils::Scope::device);
  }

  int created = 0;
};

TEST_F(BlocUtilsTest, OneInstanceTakenAtItsFirstRead) {
  EXPECT_FALSE(BlocUtils::isHeld<OrderProbe>());
  EXPECT_EQ(created, 0);
  const auto first = order();
  EXPECT_EQ(order(), first);
  EXPECT_EQ(created, 1);
  EXPECT_NE(sl<OrderProbe>(), first);  // a registry lookup gives a screen its own
}

TEST_F(BlocUtilsTest, AnotherEmployeeOrSignOutStartsFromFreshMachines) {
  role("1");
  link("7", "1");
  grant("1", ApplicationRights::posOrderRefundPayment, "11000");

  run(EmployeeSession::pinAccepted(QStringLiteral("7")));
  EXPECT_TRUE(ApplicationRights::posOrderRefundPayment.edit);
  const auto firstOrder = order();
  const auto device = ui();

  // The same employee back after the PIN screen keeps the open order.
  run(EmployeeSession::pinAccepted(QStringLiteral("7")));
  EXPECT_EQ(order(), firstOrder);
  EXPECT_FALSE(firstOrder->isClosed());

  run(EmployeeSession::pinAccepted(QStringLiteral("8")));
  EXPECT_TRUE(firstOrder->isClosed());
  EXPECT_NE(order(), firstOrder);
  EXPECT_EQ(ui(), device);
  EXPECT_FALSE(device->isClosed());
  EXPECT_FALSE(ApplicationRights::posOrderRefundPayment.edit);
  EXPECT_EQ(EmployeeUtils::instance().employeeId(), QStringLiteral("8"));

  const auto secondOrder = order();
  const int generation = BlocUtils::generation();
  EmployeeSession::signedOut();
  EXPECT_TRUE(secondOrder->isClosed());
  EXPECT_GT(BlocUtils::generation(), generation);
  EXPECT_FALSE(EmployeeUtils::instance().employeeId().has_value());
  EXPECT_EQ(ui(), device);
}

TEST_F(BlocUtilsTest, RightsResetAtSignInAndReloadedAfterASync) {
  role("1");
  link("7", "1");
  employee("7", "x");
  grant("1", ApplicationRights::posInterfaceKds, "10000");
  run(EmployeeSession::pinAccepted(QStringLiteral("7")));
  EXPECT_EQ(json::text(EmployeeUtils::instance().employee(), "fio"), "Employee 7");
  EXPECT_TRUE(ApplicationRights::posInterfaceKds.view);
  EXPECT_FALSE(ApplicationRights::posInterfaceKds.edit);

  grant("1", ApplicationRights::posInterfaceKds, "01000");  // changed in the back office, then pulled
  run(EmployeeSession::reloadRights());
  EXPECT_TRUE(ApplicationRights::posInterfaceKds.edit);

  EmployeeSession::signInStarted();
  EXPECT_FALSE(ApplicationRights::posInterfaceKds.view || ApplicationRights::posInterfaceKds.edit);
}

}  // namespace
