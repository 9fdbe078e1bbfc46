#include <gtest/gtest.h>

#include "app/registry/order_operation_ports.h"
#include "domain/rights/application_rights.h"
#include "domain/rights/rights_fixture.h"

namespace {

using Rights = ApplicationRights;

class AccessPinOrderRightsGateTest : public RightsFixture {};

// A PIN grant is the granting employee's own rights, for one operation only.
TEST_F(AccessPinOrderRightsGateTest,
       TheSignedInRightOrOneFreshPinGrantOfAnEmployeeHoldingItLetsTheOperationRun) {
  role("1");
  link("7", "1");
  grant("1", Rights::posOrderAllowChangeDiscount, "01000");
  role("2");
  link("8", "2");
  grant("2", Rights::posOrderAllowChangeDiscount, "10000");  // sees it, may not use it
  const ApplicationRightModel& right = Rights::posOrderAllowChangeDiscount;
  AccessPinOrderRightsGate gate;

  EXPECT_FALSE(run(gate.allows(right)));
  gate.granted("7");
  EXPECT_TRUE(run(gate.allows(right)));
  EXPECT_FALSE(run(gate.allows(right)));
  gate.granted("8");
  EXPECT_FALSE(run(gate.allows(right)));
  gate.granted("");  // the settings password names nobody
  EXPECT_FALSE(run(gate.allows(right)));
  gate.granted("7");
  EXPECT_FALSE(run(gate.allows(Rights::posOrderTaxExempt)));  // the grant was for another right

  Rights::posOrderAllowChangeDiscount.edit = true;
  EXPECT_TRUE(run(gate.allows(right)));
}

}  // namespace
