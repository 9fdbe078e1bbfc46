#pragma once

#include <vector>

// The reports screen's tabs, in the order the screen shows them.
enum class ReportsTab {
  currentStatus,
  batchReport,
  waiterReport,
  salesOverview,
  productSales,
  dualPricing,
  logOperations,
};

namespace ReportsTabs {

// The dual pricing report only where the sales point prices for cash
// apart; the operations log only for whoever may view it.
std::vector<ReportsTab> of(bool dualPricing, bool viewsLogOperations);
// The message key of a tab's label.
const char* labelKey(ReportsTab tab);
// Labels of 16 points on screens wider than 600, else 12.
int labelSize(double screenWidth);

}  // namespace ReportsTabs
