#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"

// One shift (table `d_changes`); open until `dtclosed` is set.
struct DChange {
  QString id;
  QString idlink;
  QString employeeid;
  QString dtopen;
  std::optional<QString> dtclosed;
  bool closed = false;
  QString idautomated_point;
  QString idworkplace;
  QString packed_order_id;

  static constexpr const char* table = "d_changes";

  // Throws nlohmann's type_error when "dtclosed" holds a value that is not a text.
  static DChange fromJson(const Json& row);
};

// One clock event of an employee (table `d_urv_transactions`): "clockin" with
// state "1" and event "0", "clockout" with state "0" and event "1".
struct DURVTransaction {
  QString id;
  QString id_employee;
  QString name;
  QString dt;
  std::optional<QDateTime> dateTime;  // `dt` parsed; none when it does not parse
  QString roleid;
  QString state;
  QString event;

  static constexpr const char* table = "d_urv_transactions";

  static DURVTransaction fromJson(const Json& row);
};
