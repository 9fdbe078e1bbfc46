#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

#include "data/models/order_line.h"

// The seat tabs of an order: the main lines of each tab under its index,
// the labels ("center" first when present, then the seats "1", "2", ... by
// number) at the same positions, and one amount per tab. A removed tab
// leaves a gap in the indexes.
struct SeatTabs {
  static inline const QString kCenter = QStringLiteral("center");

  std::map<int, std::vector<TOrder>> seatOrders;
  QStringList seatLabels;  // an ordered set: a label is held once
  std::vector<double> seatTotals;
  int tabCount = 0;  // the index the next new tab receives

  // One more tab under `tabCount`, replacing a list already there.
  void fill(const QString& label);
  // The tabs of a new order (`remote` false) or of a loaded one, whose
  // labels are already known and are only counted.
  void createTabs(int count, bool afterSubmit, bool remote);
  // Adds a seat (and the centre tab when there is none, moving every tab
  // up by one); returns the index of the new last tab.
  int addSeat();
  void clear();

  // The main lines of every tab in index order, each tab once.
  std::vector<TOrder> allOrders() const;
  std::vector<TOrder*> allOrderRefs();
  // Position of a label, 0 when it is not among the labels.
  int positionOf(const QString& label) const;

  // "center" first when present, the seats by integer value (a label that
  // is no number counts as 0).
  static QStringList ordered(QStringList labels);
  // `lines` in the order the order screen calculates them: tab by tab as
  // `ordered` places their labels, each tab's lines as they came. The order
  // discount's last cent then lands on the same line wherever the order is
  // calculated, and with it the same included taxes.
  static std::vector<TOrder> inTabOrder(std::vector<TOrder> lines);
};
