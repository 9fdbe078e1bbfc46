#pragma once

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "data/repositories/orders_repository.h"

class OrdersRepository;

// What an update of a stored order sends; every part is optional.
struct UpdateOrderArgs {
  std::optional<DOrder> dOrder;      // the whole header
  std::optional<QString> orderId;    // or only the id, with the changes below
  bool stampLastAction = false;      // "last_action_dt" "now()"
  bool resetLastAction = false;      // "last_action_dt" null
  std::optional<QString> clientid;
  std::optional<QString> employeeid;
  std::optional<QString> wpid;
  std::optional<QString> objectid;
  std::optional<DOrderType> orderType;
  std::optional<std::vector<CookingStatus>> cookingStatuses;
  std::optional<std::vector<Json>> tOrderMaps;
  std::optional<std::vector<TOrder>> tOrders;  // each followed later by its modifiers
  // When set, only the lines (and modifiers) named here carry their kitchen
  // state ("printed", "print_priority"); every other line of `tOrders` keeps
  // the state the server has. A writer whose copy of the lines may be older
  // than the kitchen's last run names only the lines it changed.
  std::optional<QSet<QString>> kitchenStateOf;
  std::optional<Json> dOrderDeliveryMap;
  std::optional<DOrderDelivery> dOrderDelivery;
  std::optional<std::vector<TOrderDiscounts>> tOrderDiscounts;
  std::optional<std::vector<Json>> taxMaps;
  std::optional<std::vector<TOrderPriceType>> tOrderPriceTypes;
  std::optional<std::vector<Json>> rTableDetails;
  std::optional<std::vector<SStopList>> stopList;
  bool inSync = false;
};

// Sends the changes of a stored order through "/updateOrder"; the saved
// order, or none when the request failed (logged by the source).
class UpdateRemoteOrder {
 public:
  // Sees every outgoing "t_order" element before it is sent; it only
  // reports, so the body goes out the same with or without it.
  using LineCheck = std::function<void(const Json& line)>;

  explicit UpdateRemoteOrder(std::shared_ptr<OrdersRepository> repository, LineCheck checkLine = {});

  QCoro::Task<std::optional<AOrder>> handle(UpdateOrderArgs args);
  // The same send, with the failure text when it did not store the order:
  // which server gave no answer and why, or the server's own words.
  QCoro::Task<Outcome<AOrder>> send(UpdateOrderArgs args);
  // What a user reads of a send that did not store the order: its failure,
  // else "Order is not updated!" in the user's language.
  static QString failureText(const Outcome<AOrder>& outcome);

  // The body of "/updateOrder".
  static Json changeSet(UpdateOrderArgs& args);

 private:
  std::shared_ptr<OrdersRepository> repository_;
  LineCheck checkLine_;
};
