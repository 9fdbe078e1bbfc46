#include "domain/order/kept_order_lines.h"

#include "core/json/json.h"
#include "data/repositories/kept_records_repository.h"

namespace {

const QString kKeptOrderKind = QStringLiteral("order");

QString keptOrderScope(const QString& objectId, const QString& changeId) {
  if (objectId.isEmpty() || objectId == QLatin1String("0")) return {};
  return QStringLiteral("table:") + objectId + QStringLiteral("/shift:") + changeId;
}

QString keptQuickOrderScope(const QString& employeeId, const QString& changeId) {
  if (employeeId.isEmpty()) return {};
  return QStringLiteral("quick:") + employeeId + QStringLiteral("/shift:") + changeId;
}

QString keptScopeOf(const DOrder& header) {
  if (header.order_type == DOrderType::quickOrder) return keptQuickOrderScope(header.employeeid, header.changeid);
  return keptOrderScope(header.objectid, header.changeid);
}

// What the engine knows of a line beside its stored fields, which a line
// never stored cannot read again from the server.
Json keptWorking(const TOrder& line) {
  Json w = Json::object();
  w["isWeight"] = line.isWeight;
  w["isDiscountOn"] = line.isDiscountOn;
  w["isOriginalPrice"] = line.isOriginalPrice;
  w["priceAmount"] = line.priceAmount;
  if (line.parentItemId) w["parentItemId"] = json::utf8(*line.parentItemId);
  if (line.modifierId) w["modifierId"] = json::utf8(*line.modifierId);
  if (line.measurementName) w["measurementName"] = json::utf8(*line.measurementName);
  // The line's stored form leaves out what the page reads of its taxes: the
  // name on the chip, whether it is the default one (whose chip is hidden)
  // and the link to the item's tax. Kept in the same order as the taxes.
  Json taxes = Json::array();
  for (const TOrderTax& tax : line.t_order_tax) {
    Json t = Json::object();
    t["id"] = json::utf8(tax.id);
    if (tax.name) t["name"] = json::utf8(*tax.name);
    t["idlink"] = json::utf8(tax.idlink);
    t["isDefault"] = tax.isDefault;
    t["showTax"] = tax.showTax;
    taxes.push_back(std::move(t));
  }
  w["taxes"] = std::move(taxes);
  return w;
}

Json keptLine(const TOrder& line) {
  Json row = line.toJsonWithID();
  row["working"] = keptWorking(line);
  Json modifiers = Json::array();
  for (const TOrder& modifier : line.modifiers) modifiers.push_back(keptLine(modifier));
  row["modifiers"] = std::move(modifiers);
  return row;
}

TOrder lineOfKept(const Json& row) {
  TOrder line = TOrder::fromJson(row);
  const Json w = row.value("working", Json::object());
  line.isWeight = w.value("isWeight", false);
  line.isDiscountOn = w.value("isDiscountOn", false);
  line.isOriginalPrice = w.value("isOriginalPrice", true);
  line.priceAmount = w.value("priceAmount", 0.0);
  line.parentItemId = json::optText(w, "parentItemId");
  line.modifierId = json::optText(w, "modifierId");
  line.measurementName = json::optText(w, "measurementName");
  line.isDisabled = false;
  const Json taxes = w.value("taxes", Json::array());
  for (size_t i = 0; i < line.t_order_tax.size() && i < taxes.size(); ++i) {
    TOrderTax& tax = line.t_order_tax[i];
    const Json& t = taxes[i];
    if (!t.is_object() || json::text(t, "id") != tax.id) continue;
    tax.name = json::optText(t, "name");
    tax.idlink = json::text(t, "idlink");
    tax.isDefault = t.value("isDefault", false);
    tax.showTax = t.value("showTax", true);
  }
  for (const Json& modifier : row.value("modifiers", Json::array())) line.modifiers.push_back(lineOfKept(modifier));
  return line;
}

QString keptOrderBody(KeptOrder& order) {
  Json body = Json::object();
  body["stored"] = order.stored;
  body["d_order"] = order.header.toJson();
  Json labels = Json::array();
  for (const QString& label : order.seatLabels) labels.push_back(json::utf8(label));
  body["labels"] = std::move(labels);
  Json lines = Json::array();
  for (const TOrder& line : order.lines) lines.push_back(keptLine(line));
  body["lines"] = std::move(lines);
  return json::dump(body);
}

std::optional<KeptOrder> keptOrderOf(const QString& text) {
  const Json body = json::parseOrNull(text);
  if (!body.is_object() || !body.contains("d_order")) return std::nullopt;
  KeptOrder order;
  order.header = DOrder::fromJson(body["d_order"]);
  order.stored = body.value("stored", false);
  for (const Json& label : body.value("labels", Json::array())) order.seatLabels << json::textForm(label);
  for (const Json& line : body.value("lines", Json::array())) order.lines.push_back(lineOfKept(line));
  if (order.lines.empty()) return std::nullopt;
  return order;
}

}  // namespace

KeptOrderLines::KeptOrderLines(std::shared_ptr<KeptRecordsRepository> records) : source_(std::move(records)) {}

QCoro::Task<> KeptOrderLines::keep(KeptOrder order) {
  if (order.lines.empty()) {
    co_await drop(order.header.id);
    co_return;
  }
  KeptRecord record;
  record.kind = kKeptOrderKind;
  record.id = order.header.id;
  record.scope = order.stored ? QString() : keptScopeOf(order.header);
  record.body = keptOrderBody(order);
  co_await source_->keep(std::move(record));
}

QCoro::Task<std::optional<KeptOrder>> KeptOrderLines::ofOrder(QString orderId) {
  const std::optional<KeptRecord> record = co_await source_->ofId(kKeptOrderKind, orderId);
  if (!record) co_return std::nullopt;
  co_return keptOrderOf(record->body);
}

QCoro::Task<std::optional<KeptOrder>> KeptOrderLines::newOrderOfTable(QString objectId, QString changeId) {
  co_return co_await newOrderIn(keptOrderScope(objectId, changeId));
}

QCoro::Task<std::optional<KeptOrder>> KeptOrderLines::newQuickOrderOf(QString employeeId, QString changeId) {
  co_return co_await newOrderIn(keptQuickOrderScope(employeeId, changeId));
}

QCoro::Task<std::optional<KeptOrder>> KeptOrderLines::newOrderIn(QString scope) {
  if (scope.isEmpty()) co_return std::nullopt;
  const std::vector<KeptRecord> records = co_await source_->ofScope(kKeptOrderKind, scope);
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    std::optional<KeptOrder> order = keptOrderOf(record->body);
    if (order && !order->stored) co_return order;
  }
  co_return std::nullopt;
}

QCoro::Task<> KeptOrderLines::drop(QString orderId) {
  co_await source_->drop(kKeptOrderKind, orderId);
}
