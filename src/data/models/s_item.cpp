#include "data/models/s_item.h"

#include <cmath>
#include <stdexcept>

using json::optText;
using json::text;
using json::utf8;

namespace {

std::optional<double> tryParse(const Json& row, const char* key) {
  const auto value = optText(row, key);
  if (!value) return std::nullopt;
  bool ok = false;
  const double number = value->trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

// Only a text or null may stand in these columns.
std::optional<QString> textOrNone(const Json& row, const char* key) {
  auto it = row.find(key);
  if (it == row.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw std::invalid_argument(std::string("SItem: ") + key + " is not a text");
  return json::qs(it->get<std::string>());
}

Json optionalTextSItem(const std::optional<QString>& value) { return value ? Json(utf8(*value)) : Json(); }

}  // namespace

const QString& SItem::modifierGroupGuid() {
  static const QString guid = QStringLiteral("Modifier-GUID-0000-0000-GROUP0000000");
  return guid;
}

SItem SItem::fromJson(const Json& row) {
  SItem s;
  s.id = text(row, "id");
  s.guid = text(row, "guid");
  s.idout = text(row, "idout");
  s.idlink = text(row, "idlink");
  s.mark_deleted = text(row, "mark_deleted");
  s.sortindex = text(row, "sortindex");
  s.name = text(row, "name");
  s.alternative_name = text(row, "alternative_name");
  s.measurement = text(row, "measurement");
  s.description = text(row, "description");
  bool ok = false;
  s.price = text(row, "price").trimmed().toDouble(&ok);
  if (!ok) throw std::invalid_argument("SItem: price is not a number: " + utf8(text(row, "price")));
  s.isservice = text(row, "isservice");
  s.i_useInMenu = text(row, "i_useInMenu");
  s.loss_cold = text(row, "loss_cold");
  s.loss_hot = text(row, "loss_hot");
  s.check_in_egais = text(row, "check_in_egais");
  s.need_marking = text(row, "need_marking");
  s.dtedit = text(row, "dtedit");
  s.product_type = text(row, "product_type");
  s.lastinprice = text(row, "lastinprice");
  s.picture = textOrNone(row, "picture");
  s.isgroup = text(row, "isgroup");
  s.parentid = text(row, "parentid");
  s.articul = text(row, "articul");
  s.mainShtrih = text(row, "mainShtrih");
  // A read that joins barcodes gives null for an item without any.
  if (const auto codes = optText(row, "shtrih")) s.shtrih = codes->split(QLatin1Char(','));
  s.i_printer = text(row, "i_printer");
  s.nds_type_id = text(row, "nds_type_id");
  if (const auto d = tryParse(row, "discount")) s.discount = static_cast<int>(*d);
  s.color_button = textOrNone(row, "color_button");
  s.PLU = text(row, "PLU");
  s.weight = text(row, "weight") == QLatin1String("1");
  s.menuItemId = optText(row, "menuItemId");
  s.isMenuItemDeleted = text(row, "isMenuItemDeleted");
  s.tMenuItemId = text(row, "tMenuItemId");
  s.temp_price = tryParse(row, "temp_price");
  s.cost_price = tryParse(row, "cost_price");
  if (const auto q = tryParse(row, "stock_quantity")) s.stock_quantity = std::max(0, static_cast<int>(std::trunc(*q)));
  s.s_stop_list_id = optText(row, "s_stop_list_id");
  s.s_stop_list_mark_deleted = text(row, "s_stop_list_mark_deleted");
  return s;
}

Json SItem::toJson() const {
  Json j = Json::object();
  j["id"] = utf8(id);
  j["idout"] = utf8(idout);
  j["idlink"] = utf8(idlink);
  j["guid"] = utf8(guid);
  j["mark_deleted"] = utf8(mark_deleted);
  j["name"] = utf8(name);
  j["alternative_name"] = utf8(alternative_name);
  j["measurement"] = utf8(measurement);
  j["description"] = utf8(description);
  j["price"] = price;
  j["isservice"] = utf8(isservice);
  j["i_useInMenu"] = utf8(i_useInMenu);
  j["loss_cold"] = utf8(loss_cold);
  j["loss_hot"] = utf8(loss_hot);
  j["check_in_egais"] = utf8(check_in_egais);
  j["need_marking"] = utf8(need_marking);
  j["dtedit"] = utf8(dtedit);
  j["weight"] = weight ? "1" : "0";
  j["product_type"] = utf8(product_type);
  j["lastinprice"] = utf8(lastinprice);
  j["picture"] = optionalTextSItem(picture);
  j["isgroup"] = utf8(isgroup);
  j["parentid"] = utf8(parentid);
  j["articul"] = utf8(articul);
  j["mainShtrih"] = utf8(mainShtrih);
  j["i_printer"] = utf8(i_printer);
  j["nds_type_id"] = utf8(nds_type_id);
  j["color_button"] = optionalTextSItem(color_button);
  j["discount"] = discount ? Json(*discount) : Json();
  j["sortindex"] = utf8(sortindex);
  j["cost_price"] = cost_price ? Json(*cost_price) : Json();
  return j;
}

SItem SItem::empty(const QString& name, const QString& id, const QString& description) {
  SItem s;
  s.name = name;
  s.id = id;
  s.description = description;
  s.idout = QStringLiteral("0");
  s.mark_deleted = QStringLiteral("0");
  s.isgroup = QStringLiteral("1");
  s.price = 0;
  s.cost_price = 0.0;
  return s;
}

bool SItem::isNotAvailableStockQuantity() const {
  return stock_quantity && *stock_quantity <= 0 && s_stop_list_mark_deleted == QLatin1String("0") &&
         s_stop_list_id && !s_stop_list_id->isEmpty();
}
