#include <QTest>

#include <gtest/gtest.h>

#include "app/registry/service_registry.h"
#include "domain/receipts/custom_receipt_bloc.h"
#include "support/registered_terminal.h"

namespace {

using CustomReceiptBlocTest = RegisteredTerminal;

// A screen may send the custom receipts their events before they do
// anything: every event is taken (a machine without a handler would throw
// at the sender) and the one state stays, on a fresh machine per request.
TEST_F(CustomReceiptBlocTest, EachRequestMakesAFreshMachineThatTakesEveryEventAndStaysInitial) {
  const std::shared_ptr<CustomReceiptBloc> first = sl<CustomReceiptBloc>();
  const std::shared_ptr<CustomReceiptBloc> second = sl<CustomReceiptBloc>();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());

  int emitted = 0;
  Subscription following = first->onState([&](const CustomReceiptState&) { ++emitted; });
  EXPECT_NO_THROW(first->add(CustomReceiptEvent{}));
  EXPECT_NO_THROW(first->add(CustomReceiptEvent{}));
  QTest::qWait(10);
  EXPECT_EQ(emitted, 0);
  EXPECT_TRUE(std::holds_alternative<CustomReceiptInitial>(first->state()));

  first->close();
  EXPECT_NO_THROW(first->add(CustomReceiptEvent{}));
}

}  // namespace
