/*
 * Turns UpdateOrderArgs into the JSON body of an order update and sends it through the repository.
 * The header comes first, since it settles the order id that the cooking rows carry, then the
 * lines, then the optional parts. An unset part leaves its key out, while a set but empty list
 * goes out as an empty array; "t_order" is present either way. The optional line check sees the
 * finished lines just before the send.
 */
#include "domain/usecases/orders/update_remote_order.h"

#include "core/l10n/app_localizations.h"

#include "data/repositories/orders_repository.h"

namespace {

// An unset kitchenStateOf strips nothing, whereas an empty set strips both keys from every line. A
// line without an id is looked up by its empty id.
Json lineForm(const TOrder& line, const std::optional<QSet<QString>>& kitchenStateOf) {
  Json form = line.id.isEmpty() ? line.toJson() : line.toJsonWithID();
  if (kitchenStateOf && !kitchenStateOf->contains(line.id)) {
    form.erase("printed");
    form.erase("print_priority");
  }
  return form;
}

Json partialHeader(const UpdateOrderArgs& args) {
  Json header = Json::object();
  header["id"] = json::utf8(args.orderId.value_or(QString()));
  // A stamp wins over a reset, and a non-empty stop list forces a stamp. With none of these the
  // key is left out, which differs from sending null.
  const bool stamp = args.stampLastAction || (args.stopList && !args.stopList->empty());
  if (stamp) {
    header["last_action_dt"] = "now()";
  } else if (args.resetLastAction) {
    header["last_action_dt"] = nullptr;
  }
  if (args.clientid) header["clientid"] = json::utf8(*args.clientid);
  if (args.employeeid) header["employeeid"] = json::utf8(*args.employeeid);
  if (args.wpid) header["wpid"] = json::utf8(*args.wpid);
  if (args.objectid) header["objectid"] = json::utf8(*args.objectid);
  // The partial form carries the code as its decimal text.
  if (args.orderType) header["order_type"] = QString::number(DOrderTypes::code(*args.orderType)).toStdString();
  return header;
}

// The status row is wrapped in a line that holds just its id, so the line's other fields are not
// sent.
Json cookingChange(const CookingStatus& change, const QString& orderId) {
  Json row = Json::object();
  row["id"] = json::utf8(change.id);
  row["d_order_id"] = json::utf8(orderId);
  row["t_order_id"] = json::utf8(change.tOrderId);
  row["cooking_status"] = change.status;
  Json line = Json::object();
  line["id"] = json::utf8(change.tOrderId);
  line["t_order_cookingtime"] = Json::array();
  line["t_order_cookingtime"].push_back(std::move(row));
  return line;
}

// The sources exclude each other: cooking statuses win over ready-made maps, and maps over
// tOrders.
Json lines(const UpdateOrderArgs& args, const QString& orderId) {
  Json result = Json::array();
  if (args.cookingStatuses) {
    for (const CookingStatus& change : *args.cookingStatuses) result.push_back(cookingChange(change, orderId));
  } else if (args.tOrderMaps) {
    for (const Json& line : *args.tOrderMaps) result.push_back(line);
  } else if (args.tOrders) {
    for (const TOrder& line : *args.tOrders) result.push_back(lineForm(line, args.kitchenStateOf));
    // Modifiers follow after all the lines: A with modifier a, then B, go out as A, B, a.
    for (const TOrder& line : *args.tOrders) {
      for (const TOrder& modifier : line.modifiers) result.push_back(lineForm(modifier, args.kitchenStateOf));
    }
  }
  return result;
}

template <typename Record>
Json listOfUpdateRemoteOrder(const std::vector<Record>& records) {
  Json list = Json::array();
  for (const Record& record : records) list.push_back(record.toJson());
  return list;
}

Json mapsOfUpdateRemoteOrder(const std::vector<Json>& maps) {
  Json list = Json::array();
  for (const Json& map : maps) list.push_back(map);
  return list;
}

}  // namespace

UpdateRemoteOrder::UpdateRemoteOrder(std::shared_ptr<OrdersRepository> repository, LineCheck checkLine)
    : repository_(std::move(repository)), checkLine_(std::move(checkLine)) {}

Json UpdateRemoteOrder::changeSet(UpdateOrderArgs& args) {
  Json body = Json::object();
  QString orderId = args.orderId.value_or(QString());
  // A whole header wins over orderId, and the partial fields and stamp flags are then not read. A
  // non-empty stop list writes the stamp into the caller's args.
  if (args.dOrder) {
    orderId = args.dOrder->id;
    if (args.stopList && !args.stopList->empty()) args.dOrder->last_action_dt = QStringLiteral("now()");
    body["d_order"] = args.dOrder->toJson();
  } else if (args.orderId) {
    body["d_order"] = partialHeader(args);
  }
  body["t_order"] = lines(args, orderId);
  if (args.dOrderDeliveryMap) {
    body["d_order_delivery"] = *args.dOrderDeliveryMap;
  } else if (args.dOrderDelivery) {
    body["d_order_delivery"] = args.dOrderDelivery->toJson();
  }
  if (args.tOrderDiscounts) body["t_order_discount"] = listOfUpdateRemoteOrder(*args.tOrderDiscounts);
  if (args.taxMaps) body["t_order_tax"] = mapsOfUpdateRemoteOrder(*args.taxMaps);
  if (args.tOrderPriceTypes) body["t_order_price_type"] = listOfUpdateRemoteOrder(*args.tOrderPriceTypes);
  if (args.rTableDetails) body["r_table_details"] = mapsOfUpdateRemoteOrder(*args.rTableDetails);
  if (args.stopList) body["s_stop_list"] = listOfUpdateRemoteOrder(*args.stopList);
  return body;
}

QCoro::Task<std::optional<AOrder>> UpdateRemoteOrder::handle(UpdateOrderArgs args) {
  co_return (co_await send(std::move(args))).value;
}

QString UpdateRemoteOrder::failureText(const Outcome<AOrder>& outcome) {
  if (outcome.failure && !outcome.failure->trimmed().isEmpty()) return *outcome.failure;
  return AppLocalizations::instance().text(u"orderNotUpdated");
}

QCoro::Task<Outcome<AOrder>> UpdateRemoteOrder::send(UpdateOrderArgs args) {
  const bool inSync = args.inSync;
  Json body = changeSet(args);
  // Calling an empty std::function would throw, hence the test. An exception from the check itself
  // stops the send.
  if (checkLine_) {
    for (const Json& line : body["t_order"]) checkLine_(line);
  }
  co_return co_await repository_->newUpdateOrder(std::move(body), inSync);
}
