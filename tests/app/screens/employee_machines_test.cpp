#include <QTest>

#include <gtest/gtest.h>

#include "app/router/router_fixture.h"
#include "app/state/bloc_utils.h"
#include "data/sources/remote/session_reset.h"
#include "display/table_service/table_service_screens.h"

namespace {

class TableServiceRegistrationTest : public RouterFixture {
 protected:
  void SetUp() override {
    RouterFixture::SetUp();
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
  }
  void TearDown() override {
    BlocUtils::resetForTests();
    SessionReset::instance().resetForTests();
    RouterFixture::TearDown();
  }
};

TEST_F(TableServiceRegistrationTest, TheMachinesAreOneEachAndARejectedTokenEmptiesTheTables) {
  const std::shared_ptr<TablesBloc> tables = BlocUtils::field<TablesBloc>();
  ASSERT_TRUE(tables);
  EXPECT_TRUE(BlocUtils::field<MergeTablesBloc>());
  EXPECT_TRUE(BlocUtils::field<TransferOrderBloc>());
  EXPECT_TRUE(BlocUtils::field<ToGoMenuBloc>());
  EXPECT_TRUE(BlocUtils::field<NotificationsBloc>());
  router = makeRouter();
  EXPECT_EQ(BlocUtils::field<TablesBloc>(), tables);

  tables->add(TablesChangeTabIndexEvent{2});
  ASSERT_EQ(tables->state().status, TablesBlocStatus::completed);
  SessionReset::instance().sendResetEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return tables->state().status == TablesBlocStatus::initial; }, 2'000));
  EXPECT_EQ(tables->state().tabIndex, 2);
}

}  // namespace
