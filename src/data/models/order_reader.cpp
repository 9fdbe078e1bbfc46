#include "data/models/order_reader.h"

#include "core/checks/system_data_checker.h"

namespace {

template <typename Record>
std::vector<Record> readList(const Json& object, const char* key) {
  std::vector<Record> records;
  const auto it = object.find(key);
  if (it == object.end() || !it->is_array()) return records;
  records.reserve(it->size());
  for (const Json& row : *it) records.push_back(Record::fromJson(row));
  return records;
}

}  // namespace

std::optional<AOrder> OrderReader::read(const Json& object, const Options& options) {
  if (!object.is_object() || !object.contains("d_order")) return std::nullopt;
  AOrder order;
  order.tOrderTaxes = readList<TOrderTax>(object, "t_order_tax");
  if (const auto lines = object.find("t_order"); lines != object.end() && lines->is_array()) {
    order.tOrders.reserve(lines->size());
    for (const Json& line : *lines) {
      if (options.registerLines) {
        SystemDataChecker::instance().orderInUpdateChecker().addOrderToCache(DtoCheckOrderInUpdate::fromJson(line));
      }
      order.tOrders.push_back(TOrder::fromJson(line));
    }
  }
  order.tOrderPriceTypes = readList<TOrderPriceType>(object, "t_order_price_type");
  order.rTableDetails = readList<RTableDetail>(object, "r_table_details");
  order.tOrderDiscounts = readList<TOrderDiscounts>(object, "t_order_discount");
  if (options.readDelivery) {
    const auto delivery = object.find("d_order_delivery");
    if (delivery != object.end() && !delivery->is_array() && !delivery->is_null()) {
      order.dOrderDelivery = DOrderDelivery::fromJson(*delivery);
    }
  }
  order.dOrder = DOrder::fromJson(object["d_order"]);
  return order;
}
