#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/layout/edition/edition.h"
#include "data/models/s_location.h"
#include "data/models/s_types_payment.h"
#include "display/order/move_order_bloc.h"
#include "display/order/order_actions_menu.h"
#include "display/order/order_routes.h"
#include "domain/order/order_events.h"
#include "domain/order/order_reasons_writer.h"
#include "domain/order/order_states.h"

class AccessPinPort;
class EmployeePickerBloc;
class OrderBloc;
class OrderReasonsWriter;

// What the order engine answers to one event: true at its next loaded state,
// false at a failure. The engine outliving the wait is not assumed: its end
// answers false.
class OrderEngineAnswer : public QObject {
  Q_OBJECT

 public:
  static QCoro::Task<bool> after(std::shared_ptr<OrderBloc> engine, OrderEvent event);

 signals:
  void answered(bool taken);
};

// The dialogs and pages behind the entries of the order actions menu, over
// the engines they hand their results to.
namespace OrderActionsFlows {

struct Ports {
  std::shared_ptr<OrderBloc> order;
  KitDialogHostLookup dialogHost;
  std::shared_ptr<OrderReasonsWriter> reasons;
  std::shared_ptr<AccessPinPort> accessPin;
  // The back office's reasons, for the reason pickers.
  std::function<std::vector<SNote>()> reasonNotes;
  std::function<QString()> currencySymbol;
  // Opens the tables to pick a table, for moving lines or for a change of
  // table; `picked` runs only when a table was picked.
  std::function<void(bool movingLines, std::function<void(const SObjectWithOrderId&)> picked)> pickTable;
  std::function<void(MoveOrderEvent event)> move;
  std::function<std::shared_ptr<EmployeePickerBloc>()> employeePicker;
  std::function<void()> reloadTables;
  // The order's note, to the notes machine.
  std::function<void(const QString& note)> setOrderNote;
  std::function<void(const QString& text, int ms)> snack;
  // Opens the split page.
  std::function<void(OrderSplitRouteArgs args)> openSplit;
  // The operations log of an order.
  std::function<void(const QString& orderId)> logOperations;
  // The shown edition, which says how the waiter is changed.
  EditionLookup edition;
};

using Action = std::function<QCoro::Task<>(OrderLoaded state)>;

// The entries' actions; an entry whose port is missing is left out.
std::map<OrderActionsRules::OrderAction, Action> actions(Ports ports);

// The discounts dialog for the whole loaded order, or for one of its lines
// (the line tool bar's discount key); false without a window.
bool openOrderDiscounts(const Ports& ports, const OrderLoaded& state);
bool openLineDiscounts(const Ports& ports, const OrderLoaded& state, const TOrder& line);

// The order's auto-gratuity change row from the calculator's text (its "%"
// left out) and its percent-or-amount choice; `changeId` names the earlier
// change row it rewrites. The engine reads the change back from this row.
OrderReasonCreateRTableDetail autoGratuityChange(QString orderId, std::optional<QString> changeId, QString reason,
                                                 QString text, bool percent);

// A line's price: the access PIN of its right, the calculator from the plain
// price, the reason, then the change and its audit row.
QCoro::Task<> changePrice(Ports ports, TOrder line);

}  // namespace OrderActionsFlows
