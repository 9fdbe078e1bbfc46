#include <QSet>
#include <QStringList>

#include "core/errors/logged.h"
#include "domain/order/kept_order_lines.h"
#include "domain/order/order_bloc.h"
#include "domain/order/seat_tabs.h"

// The lines a new order kept on this terminal before it was stored: a new
// order of the table or the employee's next quick order opens with them, and
// a stored order takes back those the back office never got.

QCoro::Task<bool> OrderBloc::restoreKeptNewOrder(const OrderEventLoaded& event) {
  const bool quick = event.dOrderType == DOrderType::quickOrder;
  const bool table = event.dOrderType == DOrderType::tableService && !event.objectId.isEmpty() &&
                     event.objectId != QStringLiteral("null");
  if (!d_.keptLines || (quick ? event.createNewQuickOrder.value_or(false) : !table)) co_return false;
  const QString shiftId = d_.session->preference(QStringLiteral("changeid")).value_or(QString());
  const QString employeeId = d_.session->employeeId().value_or(QString());
  const std::optional<KeptOrder> kept = co_await logged(
      QStringLiteral("OrderBloc"), QStringLiteral("restoreKeptNewOrder"), std::optional<KeptOrder>(), [&]() {
        return quick ? d_.keptLines->newQuickOrderOf(employeeId, shiftId)
                     : d_.keptLines->newOrderOfTable(event.objectId, shiftId);
      });
  if (!kept) co_return false;
  dOrder = kept->header;
  QStringList labels = SeatTabs::ordered(kept->seatLabels);
  if (labels.isEmpty()) labels << QStringLiteral("1");
  tabs.clear();
  for (const QString& label : labels) tabs.fill(label);
  for (const TOrder& line : kept->lines) {
    keptLineIds_.insert(line.id);
    tabs.seatOrders[tabs.positionOf(line.label)].push_back(line);
  }
  isChanged = true;
  co_return true;
}

QCoro::Task<> OrderBloc::mergeKeptLines() {
  if (!d_.keptLines) co_return;
  const QString orderId = dOrder.id;
  const std::optional<KeptOrder> kept =
      co_await logged(QStringLiteral("OrderBloc"), QStringLiteral("mergeKeptLines"),
                      std::optional<KeptOrder>(), [&]() { return d_.keptLines->ofOrder(orderId); });
  if (!kept) co_return;
  QSet<QString> onServer;
  for (const TOrder* line : tabs.allOrderRefs()) onServer.insert(line->id);
  bool merged = false;
  for (const TOrder& line : kept->lines) {
    // A line the back office already has went through after all: its stored
    // form wins, and it is never added twice.
    if (onServer.contains(line.id)) continue;
    TOrder back = line;
    // A seat the stored order no longer has: the line waits on the first one.
    if (!tabs.seatLabels.contains(back.label) && !tabs.seatLabels.isEmpty())
      back.label = tabs.seatLabels.front();
    keptLineIds_.insert(back.id);
    tabs.seatOrders[tabs.positionOf(back.label)].push_back(std::move(back));
    merged = true;
  }
  if (merged) {
    isChanged = true;
    co_return;
  }
  co_await logged(QStringLiteral("OrderBloc"), QStringLiteral("mergeKeptLines"),
                  [&]() { return d_.keptLines->drop(orderId); });
}
