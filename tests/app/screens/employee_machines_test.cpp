#include <QTest>

#include <gtest/gtest.h>

#include "app/router/router_fixture.h"
#include "app/screens/employee_machines.h"
#include "app/screens/shell_screen_ports.h"
#include "app/state/bloc_utils.h"
#include "data/sources/remote/session_reset.h"
#include "display/printouts/printouts_screens.h"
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

// The notifications dialog drives the print jobs' machine before the print
// queue screen was ever opened, and the machine's actions from the dialog
// show the notifications loading and reload them.
TEST_F(TableServiceRegistrationTest,
       TheNotificationsDriveThePrintJobsMachineBeforeThePrintQueueScreenMadeIt) {
  ServiceRegistry& registry = ServiceRegistry::instance();
  ScreenPorts& ports = ShellScreenPorts::of(registry, *router);
  EXPECT_FALSE(ports.holds<PrintoutsBloc>());
  const std::shared_ptr<NotificationsBloc> notifications = BlocUtils::field<NotificationsBloc>();
  ASSERT_TRUE(notifications);

  // A row's action from the dialog reaches the machine, made at this first read.
  const TableServiceLinks links = tableServiceLinks(registry, *router);
  links.printout(QuendaNotificationsDialog::Reprint, QStringLiteral("job-1"));
  const std::shared_ptr<PrintoutsBloc> machine = keptPrintoutsMachine(ports);
  ASSERT_TRUE(machine);
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return machine->state().status != PrintoutsBlocStatus::initial; }, 2'000));
  // The print queue screen takes the same machine.
  EXPECT_EQ(ports.keep<PrintoutsBloc>(ScreenPorts::Scope::device)(nullptr), machine);

  // "Remove All" from the dialog shows the notifications loading first.
  ASSERT_NE(notifications->state().status, NotificationsBlocStateStatus::loading);
  machine->add(PrintoutsRemoveAllPrintoutsEvent{true});
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return notifications->state().status == NotificationsBlocStateStatus::loading; }, 2'000));

  // The reload goes to the notifications machine that is there, and makes none.
  BlocUtils::resetForTests();
  const PrintoutsMachineLinks reach = printoutsMachineLinks(ports);
  reach.reloadNotifications();
  reach.notificationsLoading();
  EXPECT_FALSE(ports.holds<NotificationsBloc>());
}

}  // namespace
