#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/order_line.h"
#include "data/models/s_item.h"
#include "data/models/s_stop_list.h"
#include "domain/order/order_operation_ports.h"

class StopListWrites;
class GetLocalStopList;
class SyncTable;

struct StopListState {
  bool operator==(const StopListState&) const = default;
};

// The writes of the stop list: the stock sold by an order, what the
// stop-list editor chose for an item, and a voided line put back. It takes
// no events: callers await its operations. One instance serves the whole
// application.
class StopListBloc : public Bloc<std::variant<std::monostate>, StopListState>, public OrderStopList {
 public:
  struct Services {
    std::shared_ptr<GetLocalStopList> current;  // the item's current row
    std::shared_ptr<StopListWrites> rows;
    std::shared_ptr<SyncTable> syncTable;
    std::function<std::optional<QString>(const QString&)> preference;  // the device store
    std::function<std::optional<QString>()> openOrderIdout;  // the external id of the open order
    std::function<QString()> newId;
    std::function<void()> reloadMenu;  // the menu side reloads and the order recalculates
  };

  explicit StopListBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("StopListBloc"); }

  // The counted rows of the lines' items lowered by what the lines sell, one
  // per item in the order first met, not yet written; empty on an error.
  QCoro::Task<std::vector<SStopList>> onUpdateStopList(std::vector<TOrder> lines) override;
  // A quantity keeps the item on the list with that stock (never below 0);
  // none takes it off, or writes nothing when it has no row.
  QCoro::Task<> onSetStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock,
                              QString employeeId) override;
  // Adds a voided line's quantity back to its item's counted row. An item
  // that is not counted has nothing to put back.
  QCoro::Task<> onReturnToStopList(TOrder line);

 private:
  QCoro::Task<> setStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock, QString employeeId);
  QCoro::Task<> returnToStopList(TOrder line);

  Services services_;
};
