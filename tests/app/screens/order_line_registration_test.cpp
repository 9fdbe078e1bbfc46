#include <gtest/gtest.h>

#include "app/registry/register_order_services.h"
#include "app/router/router_fixture.h"
#include "app/state/bloc_utils.h"
#include "display/order/order_line_satellites.h"
#include "display/order/order_modifiers_bloc.h"
#include "display/order/order_reasons_bloc.h"
#include "domain/order/stop_list_bloc.h"
#include "domain/order/order_bloc.h"

namespace {

class OrderLineRegistrationTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
  }
  void TearDown() override {
    BlocUtils::resetForTests();
    RouterFixture::TearDown();
  }
};

TEST_F(OrderLineRegistrationTest, TheMachinesAreOneEachTheEngineWritesStockThroughTheStopListAndReasonsOutliveTheEmployee) {
  const std::shared_ptr<OrderReasonsBloc> reasons = BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device);
  const std::shared_ptr<StopListBloc> stopList = BlocUtils::field<StopListBloc>();
  const std::shared_ptr<OrderNoteBloc> notes = BlocUtils::field<OrderNoteBloc>();
  ASSERT_TRUE(reasons);
  ASSERT_TRUE(stopList);
  ASSERT_TRUE(notes);
  EXPECT_TRUE(BlocUtils::field<TOrderBloc>());
  EXPECT_TRUE(BlocUtils::field<OrderDetailItemBloc>());
  EXPECT_TRUE(BlocUtils::field<OrderModifiersBloc>());
  // A second registration (a new root view) keeps the machines.
  router = makeRouter();
  EXPECT_EQ(BlocUtils::field<StopListBloc>(), stopList);

  // The engine made for this employee lowers and returns stock through the
  // same stop-list machine the screens use.
  const OrderBlocDependencies dependencies = orderBlocDependencies();
  EXPECT_EQ(dependencies.stopList.get(), static_cast<OrderStopList*>(stopList.get()));

  BlocUtils::resetEmployeeState();
  EXPECT_NE(BlocUtils::field<StopListBloc>(), stopList);
  EXPECT_NE(BlocUtils::field<OrderNoteBloc>(), notes);
  EXPECT_EQ(BlocUtils::field<OrderReasonsBloc>(BlocUtils::Scope::device), reasons);
}

}  // namespace
