#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// The stop-list state of one item at one sales point: a live row with
// quantity 0 is out of stock, a quantity above 0 is what is still for sale.
struct SStopList {
  QString id;
  QString idout;
  QString employeeid;
  QString apid;
  QString menu_item_id;
  QString dtedit;
  QString mark_deleted;
  QString is_group;
  QString parent_itemid;
  QString mon;
  QString tue;
  QString wed;
  QString thu;
  QString fri;
  QString sat;
  QString sun;
  QString source;
  std::optional<double> stock_quantity;  // none: not tracked
  double quantityChange = 0;             // in memory only

  static constexpr const char* table = "s_stop_list";

  static SStopList fromJson(const Json& row);
  Json toJson() const;
  bool operator==(const SStopList&) const = default;
};
