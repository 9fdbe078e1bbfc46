#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "core/json/json.h"

// The dashboard figures of a period, texts as the server sends them.
struct DashboardParams {
  QString totalRevenue;
  QString totalNetSales;
  QString guests;
  QString avgGuest;
  QString orders;
  QString avgOrder;
  QString deliveries;
  QString gratuity;
  QString taxes;
  QString discounts;
  QString tips;

  // Label and value, in display order; revenue and net sales are not in it.
  std::vector<std::pair<QString, QString>> params() const;

  // The report row: a null value reads "0"; any value that is not text fails.
  static DashboardParams fromRow(const Json& row);
};
