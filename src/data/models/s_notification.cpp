/*
 * Reads and writes notifications by walking one table that pairs each column with its field, so
 * both directions cover the same columns. It also builds a notification from a failed print job,
 * which has no row of its own here.
 */
#include "data/models/s_notification.h"

namespace {

struct Column {
  const char* key;
  std::optional<QString> SNotification::*field;
};

// A new field of SNotification needs an entry here, or it is neither read nor written.
const Column kColumns[] = {
    {"id", &SNotification::id},
    {"idout", &SNotification::idout},
    {"idlink", &SNotification::idlink},
    {"parentid", &SNotification::parentid},
    {"isgroup", &SNotification::isgroup},
    {"name", &SNotification::name},
    {"from_ap_id", &SNotification::fromApId},
    {"to_ap_id", &SNotification::toApId},
    {"from_wp_id", &SNotification::fromWpId},
    {"to_wp_id", &SNotification::toWpId},
    {"from_employee_id", &SNotification::fromEmployeeId},
    {"to_employee_id", &SNotification::toEmployeeId},
    {"msg", &SNotification::msg},
    {"dt", &SNotification::dt},
    {"mark_deleted", &SNotification::markDeleted},
    {"dtedit", &SNotification::dtedit},
    {"table_name", &SNotification::tableName},
    {"table_row_id", &SNotification::tableRowId},
};

}  // namespace

SNotification SNotification::fromJson(const Json& row) {
  SNotification n;
  // Every field is set, even for a missing column, so absent fields occur only in records built in
  // code.
  for (const Column& c : kColumns) n.*c.field = json::text(row, c.key);
  return n;
}

Json SNotification::toJson() const {
  Json j = Json::object();
  for (const Column& c : kColumns) {
    const auto& value = this->*c.field;
    j[c.key] = value ? Json(json::utf8(*value)) : Json();
  }
  return j;
}

// The job is copied whole next to the three texts taken from it. The other fields, id included,
// stay absent, and toJson would write them as null.
SNotificationFailedPrintouts SNotificationFailedPrintouts::fromPrintJob(const PrintQueue& job) {
  SNotificationFailedPrintouts n;
  n.name = job.lastResult;
  n.msg = job.documentType;
  n.dt = job.startPrintDt;
  n.printJob = job;
  return n;
}
