#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"

class ReportsRepository;

// The open, tip-pending and closed order counters, read in one report
// request from the back office.
class GetOrderTypeCount {
 public:
  struct Services {
    std::shared_ptr<ReportsRepository> reports;
    std::function<std::optional<QString>(const QString& key)> preference;
    std::function<std::optional<QString>()> signedInEmployeeId;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
  };

  struct Args {
    QString pointId;
    bool allEmployees = false;
    QString employeeId = QStringLiteral("0");
    QString idout;
    DOrderType orderType = DOrderType::allTypes;
    QString priceTypeId = QStringLiteral("0");
    QString tableId = QStringLiteral("0");
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    // The open count leaves out orders with nothing left to pay.
    bool owingOnly = false;
  };

  explicit GetOrderTypeCount(Services services) : services_(std::move(services)) {}

  // Open orders, closed orders whose card payment waits for a tip, orders
  // closed in the period; empty when a filter is not a plain number (nothing
  // is sent) or the answer has another form.
  QCoro::Task<std::vector<int>> handle(Args args);

 private:
  Services services_;
};
