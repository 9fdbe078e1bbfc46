#include "data/models/s_item.h"

#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

using json::utf8;

namespace {

// The columns an item is read from.
constexpr std::string_view kSItemColumnNames[] = {
    "id",          "guid",           "idout",        "idlink",         "mark_deleted",
    "sortindex",   "name",           "alternative_name", "measurement", "description",
    "price",       "isservice",      "i_useInMenu",  "loss_cold",      "loss_hot",
    "check_in_egais", "need_marking", "dtedit",      "product_type",   "lastinprice",
    "picture",     "isgroup",        "parentid",     "articul",        "mainShtrih",
    "shtrih",      "i_printer",      "nds_type_id",  "discount",       "color_button",
    "PLU",         "weight",         "menuItemId",   "isMenuItemDeleted", "tMenuItemId",
    "temp_price",  "cost_price",     "stock_quantity", "s_stop_list_id", "s_stop_list_mark_deleted",
};
constexpr size_t kSItemColumnCount = std::size(kSItemColumnNames);

// The columns of one row by name, found in one pass over the row: reading
// some forty columns would otherwise search the row once for each.
class SItemColumns {
 public:
  explicit SItemColumns(const Json& row) {
    if (!row.is_object()) return;
    const auto& slotByName = slotsOfSItemColumns();
    for (auto it = row.begin(); it != row.end(); ++it) {
      const auto slot = slotByName.find(it.key());
      if (slot != slotByName.end()) at_[slot->second] = &it.value();
    }
  }
  // The column's value; none when the row lacks it.
  const Json* find(std::string_view key) const {
    const auto& slotByName = slotsOfSItemColumns();
    const auto slot = slotByName.find(key);
    return slot == slotByName.end() ? nullptr : at_[slot->second];
  }

 private:
  static const std::unordered_map<std::string_view, size_t>& slotsOfSItemColumns() {
    static const std::unordered_map<std::string_view, size_t> slotByName = [] {
      std::unordered_map<std::string_view, size_t> made;
      for (size_t i = 0; i < kSItemColumnCount; ++i) made.emplace(kSItemColumnNames[i], i);
      return made;
    }();
    return slotByName;
  }

  std::array<const Json*, kSItemColumnCount> at_{};
};

// As json::text and json::optText read a row.
QString sItemText(const SItemColumns& row, std::string_view key) {
  const Json* value = row.find(key);
  return value ? json::textForm(*value) : QStringLiteral("null");
}

std::optional<QString> sItemOptText(const SItemColumns& row, std::string_view key) {
  const Json* value = row.find(key);
  if (!value || value->is_null()) return std::nullopt;
  return json::textForm(*value);
}

std::optional<double> tryParse(const SItemColumns& row, const char* key) {
  const auto value = sItemOptText(row, key);
  if (!value) return std::nullopt;
  bool ok = false;
  const double number = value->trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

// Only a text or null may stand in these columns.
std::optional<QString> textOrNone(const SItemColumns& row, const char* key) {
  const Json* value = row.find(key);
  if (!value || value->is_null()) return std::nullopt;
  if (!value->is_string()) throw std::invalid_argument(std::string("SItem: ") + key + " is not a text");
  return json::qs(value->get<std::string>());
}

Json optionalTextSItem(const std::optional<QString>& value) { return value ? Json(utf8(*value)) : Json(); }

}  // namespace

const QString& SItem::modifierGroupGuid() {
  static const QString guid = QStringLiteral("Modifier-GUID-0000-0000-GROUP0000000");
  return guid;
}

SItem SItem::fromJson(const Json& json) {
  const SItemColumns row(json);
  SItem s;
  s.id = sItemText(row, "id");
  s.guid = sItemText(row, "guid");
  s.idout = sItemText(row, "idout");
  s.idlink = sItemText(row, "idlink");
  s.mark_deleted = sItemText(row, "mark_deleted");
  s.sortindex = sItemText(row, "sortindex");
  s.name = sItemText(row, "name");
  s.alternative_name = sItemText(row, "alternative_name");
  s.measurement = sItemText(row, "measurement");
  s.description = sItemText(row, "description");
  bool ok = false;
  s.price = sItemText(row, "price").trimmed().toDouble(&ok);
  if (!ok) throw std::invalid_argument("SItem: price is not a number: " + utf8(sItemText(row, "price")));
  s.isservice = sItemText(row, "isservice");
  s.i_useInMenu = sItemText(row, "i_useInMenu");
  s.loss_cold = sItemText(row, "loss_cold");
  s.loss_hot = sItemText(row, "loss_hot");
  s.check_in_egais = sItemText(row, "check_in_egais");
  s.need_marking = sItemText(row, "need_marking");
  s.dtedit = sItemText(row, "dtedit");
  s.product_type = sItemText(row, "product_type");
  s.lastinprice = sItemText(row, "lastinprice");
  s.picture = textOrNone(row, "picture");
  s.isgroup = sItemText(row, "isgroup");
  s.parentid = sItemText(row, "parentid");
  s.articul = sItemText(row, "articul");
  s.mainShtrih = sItemText(row, "mainShtrih");
  // A read that joins barcodes gives null for an item without any.
  if (const auto codes = sItemOptText(row, "shtrih")) s.shtrih = codes->split(QLatin1Char(','));
  s.i_printer = sItemText(row, "i_printer");
  s.nds_type_id = sItemText(row, "nds_type_id");
  if (const auto d = tryParse(row, "discount")) s.discount = static_cast<int>(*d);
  s.color_button = textOrNone(row, "color_button");
  s.PLU = sItemText(row, "PLU");
  s.weight = sItemText(row, "weight") == QLatin1String("1");
  s.menuItemId = sItemOptText(row, "menuItemId");
  s.isMenuItemDeleted = sItemText(row, "isMenuItemDeleted");
  s.tMenuItemId = sItemText(row, "tMenuItemId");
  s.temp_price = tryParse(row, "temp_price");
  s.cost_price = tryParse(row, "cost_price");
  if (const auto q = tryParse(row, "stock_quantity")) s.stock_quantity = std::max(0, static_cast<int>(std::trunc(*q)));
  s.s_stop_list_id = sItemOptText(row, "s_stop_list_id");
  s.s_stop_list_mark_deleted = sItemText(row, "s_stop_list_mark_deleted");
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
