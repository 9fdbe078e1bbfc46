#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"

// One row of the local error log `z_logs`: the pretty-printed log entry in
// `desc`, uploaded by the table upload (`idlink` "0" until then).
struct ZLog {
  QString id;
  QString desc;
  std::optional<QString> ip;
  std::optional<QString> userid;
  std::optional<QString> usertype;
  QString idlink = QStringLiteral("0");
  std::optional<QString> date;  // "yyyy-MM-dd HH:mm:ss", local time
  QString markDeleted = QStringLiteral("0");

  static constexpr const char* table = "z_logs";

  // Throws std::invalid_argument when `idlink` is missing.
  static ZLog fromJson(const Json& row);
  // Keys: id, desc, ip, userid, usertype, idlink, mark_deleted, date; a
  // missing date is written as the clock's time now.
  Json toJson() const;

  bool operator==(const ZLog&) const = default;
};

using ZLogModel = ZLog;
