#include "data/models/z_log.h"

#include <stdexcept>

#include "core/clock.h"

using json::optText;
using json::text;
using json::utf8;

namespace {
Json nullableZLog(const std::optional<QString>& value) {
  return value ? Json(utf8(*value)) : Json();
}
}  // namespace

ZLog ZLog::fromJson(const Json& row) {
  ZLog log;
  log.id = text(row, "id");
  log.desc = text(row, "desc");
  log.ip = optText(row, "ip");
  log.userid = optText(row, "userid");
  log.usertype = optText(row, "usertype");
  const std::optional<QString> idlink = optText(row, "idlink");
  if (!idlink) throw std::invalid_argument("z_logs row without idlink");
  log.idlink = *idlink;
  log.date = optText(row, "date");
  log.markDeleted = text(row, "mark_deleted");
  return log;
}

Json ZLog::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["desc"] = utf8(desc);
  j["ip"] = nullableZLog(ip);
  j["userid"] = nullableZLog(userid);
  j["usertype"] = nullableZLog(usertype);
  j["idlink"] = utf8(idlink);
  j["mark_deleted"] = utf8(markDeleted);
  j["date"] = utf8(date.value_or(Clock::instance().nowText()));
  return j;
}
