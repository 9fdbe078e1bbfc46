/*
 * Picks which report tabs appear and in what order, and gives each tab its label key and text
 * size. Nothing is kept between calls, so a changed setting shows only after the list is asked for
 * again.
 */
#include "display/reports/reports_tabs.h"

namespace ReportsTabs {

std::vector<ReportsTab> of(bool dualPricing, bool viewsLogOperations) {
  // These five are unconditional and come first, so their positions hold whichever flags are set;
  // the optional ones follow.
  std::vector<ReportsTab> tabs = {ReportsTab::currentStatus, ReportsTab::batchReport, ReportsTab::waiterReport,
                                  ReportsTab::salesOverview, ReportsTab::productSales};
  if (dualPricing) tabs.push_back(ReportsTab::dualPricing);
  if (viewsLogOperations) tabs.push_back(ReportsTab::logOperations);
  return tabs;
}

const char* labelKey(ReportsTab tab) {
  switch (tab) {
    case ReportsTab::currentStatus:
      return "reportsContentCurrentStatus";
    case ReportsTab::batchReport:
      return "reportsContentBatchReport";
    case ReportsTab::waiterReport:
      return "reportsContentWaiterReport";
    case ReportsTab::salesOverview:
      return "reportsSalesOverview";
    case ReportsTab::productSales:
      return "reportsContentProductSales";
    case ReportsTab::dualPricing:
      return "reportsContentDualPricingReport";
    case ReportsTab::logOperations:
      return "reportsContentLogOperations";
  }
  return "";
}

int labelSize(double screenWidth) { return screenWidth > 600 ? 16 : 12; }

}  // namespace ReportsTabs
