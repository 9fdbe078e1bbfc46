#include "data/models/print_queue.h"

#include <stdexcept>

namespace {

// The raw value of a key that must be text when present.
std::optional<QString> rawText(const Json& row, const char* key) {
  const auto it = row.find(key);
  if (it == row.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string(key) + " must be a text");
  return json::qs(it->get<std::string>());
}

Json textOr(const std::optional<QString>& value, Json fallback) {
  return value ? Json(json::utf8(*value)) : std::move(fallback);
}

}  // namespace

PrintQueue PrintQueue::fromJson(const Json& row) {
  PrintQueue q;
  q.id = json::text(row, "id");
  q.startPrintDt = json::text(row, "start_print_dt");
  q.printDataImg = rawText(row, "print_data_img");
  q.printDataText = rawText(row, "print_data_text");
  q.deviceSn = json::text(row, "device_sn");
  q.wpId = json::text(row, "wp_id");
  q.drawerNeedOpen = json::text(row, "drawer_need_open");
  q.printedDt = json::text(row, "printed_dt");
  q.attemptCount = json::text(row, "attempt_count");
  q.lastResult = json::text(row, "last_result");
  q.documentType = json::text(row, "document_type");
  q.documentNumber = json::text(row, "document_number");
  q.markDeleted = json::text(row, "mark_deleted");
  q.printerId = rawText(row, "printer_id");
  q.isPrintServer = rawText(row, "is_print_server");
  return q;
}

Json PrintQueue::toJson() const {
  Json j = Json::object();
  j["id"] = json::utf8(id);
  j["start_print_dt"] = json::utf8(startPrintDt);
  j["print_data_img"] = textOr(printDataImg, Json());
  j["print_data_text"] = textOr(printDataText, Json());
  j["device_sn"] = json::utf8(deviceSn);
  j["wp_id"] = json::utf8(wpId);
  j["drawer_need_open"] = textOr(drawerNeedOpen, 0);
  if (printedDt && *printedDt != QLatin1String("null")) j["printed_dt"] = json::utf8(*printedDt);
  j["attempt_count"] = textOr(attemptCount, 0);
  j["last_result"] = json::utf8(lastResult);
  j["document_type"] = json::utf8(documentType);
  j["document_number"] = json::utf8(documentNumber);
  j["mark_deleted"] = textOr(markDeleted, "0");
  j["printer_id"] = textOr(printerId, "0");
  j["is_print_server"] = textOr(isPrintServer, "1");
  return j;
}

PrintQueueConfig PrintQueueConfig::fromJson(const Json& object) {
  PrintQueueConfig c;
  const auto read = [&](const char* key, QString& field) {
    if (const auto value = rawText(object, key)) field = *value;
  };
  read("this_wp_print_queue", c.thisWpPrintQueue);
  read("time_queue", c.timeQueue);
  read("print_debug", c.printDebug);
  rawText(object, "print_preview");
  return c;
}
