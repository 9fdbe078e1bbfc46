/*
 * Sets the prices of chosen order lines and their modifiers to 0, and puts them back later. Giving
 * away first tests for fixed discounts, then writes an audit row holding the old prices, and only
 * then clears them. Undoing looks for that audit row among the order's details and falls back on
 * catalogue prices when there is none. The two checkout paths end in store, which recalculates the
 * order, refreshes its tax rows and sends it; the in-memory path stops after the prices are
 * cleared.
 */
#include "domain/order/compliment_operations_impl.h"

#include <cmath>

#include "domain/order/order_math.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_rows.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/orders/update_remote_r_table_details.h"

namespace {

const QString kCompliment = QStringLiteral("compliment");

// Any amount other than zero counts, a negative one or NaN included, whereas the check on a line
// asks for an amount above 0.
bool hasOrderAmount(const DOrder& header) {
  return header.discountamount != 0 || std::isnan(header.discountamount);
}

// Goes through the text form so that a price kept as a number and one kept as a string are read
// the same way; null gives 0.
double priceOf(const Json& value) {
  if (value.is_null()) return 0;
  return json::toDouble(json::textForm(value), 0);
}

// The newest of the line's compliment rows that no undo has used yet.
RTableDetail* newestLiveCompliment(std::vector<RTableDetail>& details, const QString& lineId) {
  // Points into `details` itself, so the caller can mark the row as used; it is valid only while
  // the vector is not resized. Times are compared as text, where "now()" sorts after a date
  // because letters follow digits. On equal times the later row in the list wins.
  RTableDetail* newest = nullptr;
  for (RTableDetail& detail : details) {
    if (detail.key_name != kCompliment || detail.table_row_id != lineId || detail.mark_deleted != "0")
      continue;
    // "now()" is a row not stamped by the server yet, so the newest.
    if (!newest || detail.dtedit >= newest->dtedit) newest = &detail;
  }
  return newest;
}

}  // namespace

// Must run before the prices are cleared, since it reads them from the line and its modifiers.
void ComplimentOperationsImpl::postCompliment(const QString& reason, const TOrder& line) {
  const QString price = json::doubleText(line.price);
  Json modifiers = Json::array();
  for (const TOrder& modifier : line.modifiers) {
    // restorePrices looks up these same two keys, so they have to change together.
    modifiers.push_back(Json{{"t_order.id", json::utf8(modifier.id)}, {"t_order.price", modifier.price}});
  }
  postRTableRecord(d_.reasons,
                     {.type = RTableDetailType::compliment,
                      .rowId = line.id,
                      .reason = reason + QStringLiteral(" (previous price: ") + price + QLatin1Char(')'),
                      .modifiers = std::move(modifiers),
                      .price = price});
}

QCoro::Task<bool> ComplimentOperationsImpl::complimentTOrder(QString reason, const DOrder& header,
                                                             Refusal lineDiscount, Refusal orderDiscount,
                                                             TOrder& line) {
  // The line is tested before the order, so at most one of the two callbacks runs. An empty
  // callback is skipped, and the refusal still answers false.
  if (line.discountamount > 0) {
    if (lineDiscount) lineDiscount();
    co_return false;
  }
  if (hasOrderAmount(header)) {
    if (orderDiscount) orderDiscount();
    co_return false;
  }
  // The audit row takes the old prices, so this comes before the assignments below.
  postCompliment(reason, line);
  line.price = 0;
  for (TOrder& modifier : line.modifiers) modifier.price = 0;
  co_return true;
}

// Shared end of both checkout paths. It takes its arguments by reference across several awaits, so
// the caller has to keep them alive until the task is done, as both callers do by awaiting it.
QCoro::Task<std::optional<AOrder>> ComplimentOperationsImpl::store(DOrder& header,
                                                                   std::vector<TOrderTax>& orderTaxes,
                                                                   const std::vector<RTableDetail>& details,
                                                                   std::vector<TOrder>& lines,
                                                                   bool onlyPositive) {
  OrderMath::CalcArgs args;
  // The calculation gets the caller's own vector, not a copy.
  args.tOrders = &lines;
  args.autogratuityDetails = OrderRows::autoGratuityChange(details);
  const CalculateOrderModel model = co_await d_.orderMath->calc(header, args);
  // These three steps carry the calculation's results into orderTaxes, so they must come after
  // calc and before wireForm turns the rows into what is sent.
  OrderRows::mergeTaxesOnFees(model, orderTaxes);
  OrderRows::refreshAutoGratuity(model, orderTaxes);
  OrderRows::refreshPaymentFee(model, orderTaxes, d_.newId);
  UpdateOrderArgs update;
  update.dOrder = header;
  std::vector<TOrder> sent;
  for (const TOrder& line : lines) {
    // Lines left out here have still taken part in the calculation. With onlyPositive and
    // quantities 2, 0 and -1, the calculation sees three lines and only the first is sent.
    if (!onlyPositive || line.quantity > 0) sent.push_back(line);
  }
  update.tOrders = std::move(sent);
  update.taxMaps = OrderRows::wireForm(orderTaxes);
  co_return co_await d_.updateRemoteOrder->handle(std::move(update));
}

QCoro::Task<bool> ComplimentOperationsImpl::complimentAndUpdateOrder(
    QString reason, DOrder header, std::vector<TOrderTax>& orderTaxes, Refusal lineDiscount,
    Refusal orderDiscount, const std::vector<RTableDetail>& details, std::vector<TOrder> lines) {
  std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
  // Checks every selected line before anything is written, so one discounted line refuses the
  // whole request with no audit row posted and no price changed.
  for (const TOrder& line : grouped) {
    if (line.isSelected && line.discountamount > 0) {
      if (lineDiscount) lineDiscount();
      co_return false;
    }
  }
  if (hasOrderAmount(header)) {
    if (orderDiscount) orderDiscount();
    co_return false;
  }
  // Audit rows for the whole selection are posted while the old prices are still in place; the
  // next loop clears them.
  for (const TOrder& line : grouped) {
    if (line.isSelected) postCompliment(reason, line);
  }
  for (TOrder& line : grouped) {
    if (!line.isSelected) continue;
    line.price = 0;
    for (TOrder& modifier : line.modifiers) modifier.price = 0;
  }
  // With nothing selected the order is still recalculated and stored. An empty answer from the
  // update becomes false.
  const std::optional<AOrder> stored = co_await store(header, orderTaxes, details, grouped, true);
  co_return stored.has_value();
}

// Takes the old prices from the audit row if a live one exists, else from the catalogue. The two
// sources are not mixed: once a row is found, whatever it lacks becomes 0.
QCoro::Task<> ComplimentOperationsImpl::restorePrices(TOrder& line, std::vector<RTableDetail>& details) {
  if (RTableDetail* row = newestLiveCompliment(details, line.id)) {
    const Json value = json::parseOrNull(row->key_value);
    // A value that is not an object, or has no price in it, gives 0.
    line.price = value.is_object() && value.contains("price") ? priceOf(value["price"]) : 0;
    // Marked in memory as well as remotely, so a later undo with the same `details` does not pick
    // this row again.
    row->mark_deleted = QStringLiteral("1");
    Json deleted = Json::object();
    deleted["mark_deleted"] = "1";
    co_await d_.updateRemoteRTableDetails->handle(std::move(deleted), row->id);
    const Json listed = value.is_object() && value.contains("modifiers") ? value["modifiers"] : Json::array();
    for (TOrder& modifier : line.modifiers) {
      // Starts from 0, so a modifier that the audit row does not list ends up free. The first
      // entry with a matching id decides.
      modifier.price = 0;
      if (!listed.is_array()) continue;
      for (const Json& entry : listed) {
        if (entry.is_object() && entry.contains("t_order.id") &&
            json::textForm(entry["t_order.id"]) == modifier.id) {
          modifier.price = entry.contains("t_order.price") ? priceOf(entry["t_order.price"]) : 0;
          break;
        }
      }
    }
    co_return;
  }
  // Uses the price the item has in the catalogue now, which may differ from the one it was sold
  // at; an item that is not found costs 0.
  auto catalogue = [&](TOrder& target) -> QCoro::Task<> {
    const std::optional<SItem> item = co_await d_.sItemOperations->getItemById(target.itemid);
    target.price = item ? item->price : 0;
  };
  co_await catalogue(line);
  for (TOrder& modifier : line.modifiers) co_await catalogue(modifier);
}

QCoro::Task<> ComplimentOperationsImpl::removeCompliment(DOrder header, std::vector<TOrderTax>& orderTaxes,
                                                         const std::vector<TOrder>& shown,
                                                         std::vector<RTableDetail>& details,
                                                         std::vector<TOrder> lines) {
  std::vector<TOrder> grouped = OrderRows::linesWithModifiers(lines);
  for (TOrder& line : grouped) {
    // The selection is read from `shown` and matched by id; the flags on `lines` themselves play
    // no part here.
    const bool chosen = std::any_of(shown.begin(), shown.end(),
                                    [&](const TOrder& s) { return s.id == line.id && s.isSelected; });
    if (!chosen) continue;
    postRTableRecord(d_.reasons, {.type = RTableDetailType::removeCompliment,
                                    .rowId = line.id,
                                    .reason = QStringLiteral("Remove compliment"),
                                    .isPercent = false});
    // Awaited line by line, because each call may mark a row in the shared `details`.
    co_await restorePrices(line, details);
  }
  // Passes false, so lines with a quantity of 0 or less are sent too.
  co_await store(header, orderTaxes, details, grouped, false);
}
