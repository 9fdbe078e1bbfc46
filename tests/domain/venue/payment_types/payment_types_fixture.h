#pragma once

#include <gtest/gtest.h>

#include "domain/usecases/devices/reference_lists.h"
#include "domain/venue/employees/employees_fixture.h"
#include "domain/venue/payment_types/payment_types_blocs.h"

// The payment types of the demo venue: Cash (1), Card (2) and Gift card (3);
// its one sales point, Demo Bistro, takes Cash as its cash payment and Card
// as its card payment.
class PaymentTypesMachinesTest : public EmployeesTest {
 protected:
  void SetUp() override {
    EmployeesTest::SetUp();
    account->putRows("s_types_of_payment",
                     Json::array({Json{{"id", "8"}, {"name", "Unmarked"}, {"mark_deleted", nullptr}},
                                  Json{{"id", "9"}, {"name", "Old voucher"}, {"mark_deleted", "1"}}}));
    for (const char* table : {"s_types_of_payment", "s_automated_point"})
      run(sl<SyncTable>()->handle(QLatin1String(table)));
    server.clearRequests();
  }
  // The names the list machine reads, as the section lists them.
  QStringList listed() {
    TypesOfPaymentsListBloc list(sl<TypesOfPaymentsOperations>());
    list.add(RecordListLoad{});
    spinUntil([&] { return list.state().status != RecordListStatus::loading; });
    QStringList names;
    for (const STypesPayment& type : list.state().records) names << type.name;
    return names;
  }
};
