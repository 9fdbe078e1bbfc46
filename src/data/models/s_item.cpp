#include "data/models/s_item.h"

#include "data/models/column_row.h"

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
    "menuSortId",
};
constexpr size_t kSItemColumnCount = std::size(kSItemColumnNames);

// The slots of kSItemColumnNames, in its order.
enum SItemSlot : size_t {
  sItemId, sItemGuid, sItemIdout, sItemIdlink, sItemMarkDeleted,
  sItemSortindex, sItemName, sItemAlternativeName, sItemMeasurement, sItemDescription,
  sItemPrice, sItemIsservice, sItemUseInMenu, sItemLossCold, sItemLossHot,
  sItemCheckInEgais, sItemNeedMarking, sItemDtedit, sItemProductType, sItemLastinprice,
  sItemPicture, sItemIsgroup, sItemParentid, sItemArticul, sItemMainShtrih,
  sItemShtrih, sItemIPrinter, sItemNdsTypeId, sItemDiscount, sItemColorButton,
  sItemPLU, sItemWeight, sItemMenuItemId, sItemIsMenuItemDeleted, sItemTMenuItemId,
  sItemTempPrice, sItemCostPrice, sItemStockQuantity, sItemStopListId, sItemStopListMarkDeleted,
  sItemMenuSortId, sItemSlotCount
};
static_assert(sItemSlotCount == kSItemColumnCount);

// The columns of one JSON row by slot, found in one pass over the row:
// reading some forty columns would otherwise search the row once for each.
class SItemJsonCells {
 public:
  explicit SItemJsonCells(const Json& row) {
    if (!row.is_object()) return;
    const auto& slotByName = slotsOfSItemColumns();
    for (auto it = row.begin(); it != row.end(); ++it) {
      const auto slot = slotByName.find(it.key());
      if (slot != slotByName.end()) at_[slot->second] = &it.value();
    }
  }
  // As json::text and json::optText read a row.
  QString text(SItemSlot slot) const {
    return at_[slot] ? json::textForm(*at_[slot]) : QStringLiteral("null");
  }
  std::optional<QString> optText(SItemSlot slot) const {
    if (!at_[slot] || at_[slot]->is_null()) return std::nullopt;
    return json::textForm(*at_[slot]);
  }
  // Only a text or null may stand in the column.
  std::optional<QString> textOrNone(SItemSlot slot) const {
    const Json* value = at_[slot];
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string()) throwNotText(slot);
    return json::qs(value->get<std::string>());
  }
  [[noreturn]] static void throwNotText(SItemSlot slot) {
    throw std::invalid_argument("SItem: " + std::string(kSItemColumnNames[slot]) + " is not a text");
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

// The same reads from a statement's current row, the columns found by
// position once for the whole read; each column is asked of the statement
// once.
class SItemStatementCells {
 public:
  SItemStatementCells(const ColumnRow& row, const std::vector<int>& at) : row_(row), at_(at) {}
  QString text(SItemSlot slot) const {
    return at_[slot] < 0 ? QStringLiteral("null") : ColumnRow::textOf(row_.cell(at_[slot]));
  }
  std::optional<QString> optText(SItemSlot slot) const {
    if (at_[slot] < 0) return std::nullopt;
    const ColumnRow::Cell cell = row_.cell(at_[slot]);
    if (cell.kind == ColumnRow::Kind::null) return std::nullopt;
    return ColumnRow::textOf(cell);
  }
  std::optional<QString> textOrNone(SItemSlot slot) const {
    if (at_[slot] < 0) return std::nullopt;
    const ColumnRow::Cell cell = row_.cell(at_[slot]);
    switch (cell.kind) {
      case ColumnRow::Kind::null:
        return std::nullopt;
      case ColumnRow::Kind::text:
        return ColumnRow::textOf(cell);
      default:
        SItemJsonCells::throwNotText(slot);
    }
  }
  // The number its text form reads as once trimmed, as sItemNumber reads a
  // JSON row.
  std::optional<double> number(SItemSlot slot) const {
    if (at_[slot] < 0) return std::nullopt;
    return ColumnRow::numberOf(row_.cell(at_[slot]));
  }

 private:
  const ColumnRow& row_;
  const std::vector<int>& at_;
};

std::optional<double> sItemNumber(const SItemJsonCells& row, SItemSlot slot) {
  const auto value = row.optText(slot);
  if (!value) return std::nullopt;
  bool ok = false;
  const double number = value->trimmed().toDouble(&ok);
  if (!ok) return std::nullopt;
  return number;
}

std::optional<double> sItemNumber(const SItemStatementCells& row, SItemSlot slot) { return row.number(slot); }

template <typename Cells>
void sItemFill(SItem& s, const Cells& row) {
  s.id = row.text(sItemId);
  s.guid = row.text(sItemGuid);
  s.idout = row.text(sItemIdout);
  s.idlink = row.text(sItemIdlink);
  s.mark_deleted = row.text(sItemMarkDeleted);
  s.sortindex = row.text(sItemSortindex);
  s.name = row.text(sItemName);
  s.alternative_name = row.text(sItemAlternativeName);
  s.measurement = row.text(sItemMeasurement);
  s.description = row.text(sItemDescription);
  std::optional<double> price = sItemNumber(row, sItemPrice);
  // A category has no price of its own: the back office keeps none for a
  // category created without one. A price that is there and no number
  // stays unreadable. The text is looked at only when no number was read.
  if (!price) {
    const QString priceText = row.text(sItemPrice).trimmed();
    const bool noPrice = priceText.isEmpty() || priceText == QLatin1String("null");
    if (noPrice && row.text(sItemIsgroup) == QLatin1String("1")) price = 0;
  }
  if (!price) throw std::invalid_argument("SItem: price is not a number: " + utf8(row.text(sItemPrice)));
  s.price = *price;
  s.isservice = row.text(sItemIsservice);
  s.i_useInMenu = row.text(sItemUseInMenu);
  s.loss_cold = row.text(sItemLossCold);
  s.loss_hot = row.text(sItemLossHot);
  s.check_in_egais = row.text(sItemCheckInEgais);
  s.need_marking = row.text(sItemNeedMarking);
  s.dtedit = row.text(sItemDtedit);
  s.product_type = row.text(sItemProductType);
  s.lastinprice = row.text(sItemLastinprice);
  s.picture = row.textOrNone(sItemPicture);
  s.isgroup = row.text(sItemIsgroup);
  s.parentid = row.text(sItemParentid);
  s.articul = row.text(sItemArticul);
  s.mainShtrih = row.text(sItemMainShtrih);
  // A read that joins barcodes gives null for an item without any.
  if (const auto codes = row.optText(sItemShtrih)) s.shtrih = codes->split(QLatin1Char(','));
  s.i_printer = row.text(sItemIPrinter);
  s.nds_type_id = row.text(sItemNdsTypeId);
  if (const auto d = sItemNumber(row, sItemDiscount)) s.discount = static_cast<int>(*d);
  s.color_button = row.textOrNone(sItemColorButton);
  s.PLU = row.text(sItemPLU);
  s.weight = row.text(sItemWeight) == QLatin1String("1");
  s.menuItemId = row.optText(sItemMenuItemId);
  s.isMenuItemDeleted = row.text(sItemIsMenuItemDeleted);
  s.tMenuItemId = row.text(sItemTMenuItemId);
  if (const auto sort = sItemNumber(row, sItemMenuSortId)) s.menuSortId = static_cast<int>(*sort);
  s.temp_price = sItemNumber(row, sItemTempPrice);
  s.cost_price = sItemNumber(row, sItemCostPrice);
  if (const auto q = sItemNumber(row, sItemStockQuantity)) {
    s.stock_quantity = std::max(0, static_cast<int>(std::trunc(*q)));
  }
  s.s_stop_list_id = row.optText(sItemStopListId);
  s.s_stop_list_mark_deleted = row.text(sItemStopListMarkDeleted);
}

template <typename Cells>
SItem sItemFrom(const Cells& row) {
  SItem s;
  sItemFill(s, row);
  return s;
}

Json optionalTextSItem(const std::optional<QString>& value) { return value ? Json(utf8(*value)) : Json(); }

}  // namespace

const QString& SItem::modifierGroupGuid() {
  static const QString guid = QStringLiteral("Modifier-GUID-0000-0000-GROUP0000000");
  return guid;
}

SItem SItem::fromJson(const Json& json) { return sItemFrom(SItemJsonCells(json)); }

ColumnPositions SItem::columnsIn(const ColumnRow& row) {
  return row.positionsOf(kSItemColumnNames, kSItemColumnCount);
}

SItem SItem::fromColumns(const ColumnRow& row, const ColumnPositions& columns) {
  return sItemFrom(SItemStatementCells(row, columns));
}

void SItem::readColumns(const ColumnRow& row, const ColumnPositions& columns, SItem& into) {
  sItemFill(into, SItemStatementCells(row, columns));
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
