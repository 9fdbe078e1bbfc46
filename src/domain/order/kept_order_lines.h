#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_header.h"
#include "data/models/order_line.h"

class KeptRecordsRepository;

// The lines of an order that a store could not get to the back office,
// with the header they were typed under.
struct KeptOrder {
  DOrder header;
  // False: the back office has never had the order (a create failed).
  bool stored = false;
  QStringList seatLabels;
  std::vector<TOrder> lines;  // main lines, each with its modifier lines
};

// Keeps such lines in the local database until a store goes through, so that
// neither leaving the order, a restart nor an outage loses them. One record
// per order; a new order is also found by its table and shift, since the
// floor plan knows no id for it, and a new quick order by its employee and
// shift.
class KeptOrderLines {
 public:
  explicit KeptOrderLines(std::shared_ptr<KeptRecordsRepository> records);

  // Replaces what was kept of the order; no lines: forgets the order.
  QCoro::Task<> keep(KeptOrder order);
  QCoro::Task<std::optional<KeptOrder>> ofOrder(QString orderId);
  // The newest kept order of the table in the shift that the back office
  // has never had.
  QCoro::Task<std::optional<KeptOrder>> newOrderOfTable(QString objectId, QString changeId);
  // The newest kept quick order of the employee in the shift that the back
  // office has never had.
  QCoro::Task<std::optional<KeptOrder>> newQuickOrderOf(QString employeeId, QString changeId);
  QCoro::Task<> drop(QString orderId);

 private:
  // The newest kept order of `scope` that the back office has never had.
  QCoro::Task<std::optional<KeptOrder>> newOrderIn(QString scope);

  std::shared_ptr<KeptRecordsRepository> source_;
};
