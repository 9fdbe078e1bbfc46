#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "data/sources/remote/reports_remote_source.h"
#include "support/temp_profile.h"

namespace {

OrderCountFilter plainFilter() {
  OrderCountFilter filter;
  filter.pointId = QStringLiteral("1");
  filter.cardTypeId = QStringLiteral("2");
  return filter;
}

// The report API takes query texts only: a value that could change what a
// query does never reaches one, whichever caller hands it in.
TEST(ReportsRemoteSourceTest, AValueThatIsNotAPlainNumberIsRefusedBeforeAnythingIsSent) {
  const struct {
    const char* name;
    std::function<void(OrderCountFilter&)> set;
  } cases[] = {
      {"point", [](OrderCountFilter& f) { f.pointId = QStringLiteral("1 OR 1=1"); }},
      {"card type", [](OrderCountFilter& f) { f.cardTypeId.clear(); }},
      {"employee", [](OrderCountFilter& f) { f.employeeId = QStringLiteral("7'"); }},
      {"table", [](OrderCountFilter& f) { f.tableId = QStringLiteral("-3"); }},
      {"payment type", [](OrderCountFilter& f) { f.priceTypeId = QStringLiteral("2;"); }},
      {"order number", [](OrderCountFilter& f) { f.idout = QStringLiteral("12a"); }},
      {"shift", [](OrderCountFilter& f) { f.shiftId = QString(); }},
  };
  ReportsRemoteSource source;
  for (const auto& c : cases) {
    OrderCountFilter filter = plainFilter();
    c.set(filter);
    EXPECT_THROW(run(source.getOrderCounts(filter)), std::invalid_argument) << c.name;
  }
  EXPECT_THROW(run(source.getShiftPaymentSums(QStringLiteral("31' OR '1'='1"))), std::invalid_argument);
}

}  // namespace
