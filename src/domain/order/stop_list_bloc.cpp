/*
 * Keeps the stop list's stock figures in step with sales, returns and the operator's own settings.
 * A sale yields changed rows for the caller and writes nothing here, while setting and returning
 * stock update the stored row and then start the table's sync. The handlers catch and log
 * failures, so a caller sees an empty result or nothing at all. Services are copied into the
 * coroutine before the first await, so later steps do not depend on the member.
 */
#include "domain/order/stop_list_bloc.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/errors/exception_utils.h"
#include "domain/usecases/catalogue/catalogue_writes.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/sync/sync_table.h"

namespace {

const QString kStopListBlocClass = QStringLiteral("StopListBloc");
const QString kStopListTable = QStringLiteral("s_stop_list");

// Without a stock, the field is written as an explicit JSON null, which clears the stored figure
// instead of leaving it as it was.
Json stopListChange(const char* markDeleted, std::optional<double> stock) {
  Json values = Json::object();
  values["mark_deleted"] = markDeleted;
  values["stock_quantity"] = stock ? Json(*stock) : Json();
  return values;
}

}  // namespace

StopListBloc::StopListBloc(Services services, QObject* parent)
    : Bloc(StopListState{}, parent), services_(std::move(services)) {}

QCoro::Task<std::vector<SStopList>> StopListBloc::onUpdateStopList(std::vector<TOrder> lines) {
  std::shared_ptr<GetLocalStopList> current = services_.current;
  std::vector<SStopList> kept;
  std::exception_ptr error;
  try {
    for (const TOrder& line : lines) {
      std::optional<SStopList> row = co_await current->handle(line.itemid);
      // Items without a row or without a count are unlimited, so a sale changes nothing for them.
      if (!row || !row->stock_quantity) continue;
      const auto same = std::find_if(kept.begin(), kept.end(),
                                     [&](const SStopList& held) { return held.menu_item_id == row->menu_item_id; });
      // Several lines can sell the same item, and each read returns the same stored stock. Merging
      // them into one row keeps the later change from overwriting the earlier: stock 3 with two
      // lines of 2 gives a change of -4 and a stock of -1.
      if (same != kept.end()) {
        same->quantityChange -= line.quantity;
        continue;
      }
      row->quantityChange = -line.quantity;
      row->dtedit = QStringLiteral("now()");
      kept.push_back(std::move(*row));
    }
    // A sale may bring the stock below 0: the row stays on the list and the
    // menu reads it as out of stock.
    for (SStopList& row : kept) row.stock_quantity = *row.stock_quantity + row.quantityChange;
  } catch (...) {
    error = std::current_exception();
  }
  if (!error) co_return kept;
  co_await ExceptionUtils::logRuntime(error, QString(), kStopListBlocClass, QStringLiteral("_onUpdateStopList"));
  co_return std::vector<SStopList>{};
}

QCoro::Task<> StopListBloc::onSetStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock,
                                          QString employeeId) {
  std::exception_ptr error;
  try {
    co_await setStopList(std::move(rowId), std::move(item), stock, std::move(employeeId));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kStopListBlocClass, QStringLiteral("_onSetStopList"));
}

// A missing count means the item is no longer limited. A row that exists is then marked deleted,
// while a given count marks it live again, so one row is reused. Errors pass to onSetStopList, and
// a failed write skips the sync.
QCoro::Task<> StopListBloc::setStopList(std::optional<QString> rowId, SItem item, std::optional<int> stock,
                                        QString employeeId) {
  Services s = services_;
  // A count is never stored below 0: 0 already reads as out of stock.
  const std::optional<double> count = stock ? std::optional<double>(std::max(*stock, 0)) : std::nullopt;
  if (!rowId) {
    // "In Stock" for an item that was never on the list: nothing to write.
    if (!count) co_return;
    SStopList row;
    row.id = s.newId ? s.newId() : QString();
    const std::optional<QString> idout = s.openOrderIdout ? s.openOrderIdout() : std::nullopt;
    // The column takes the text "null" when there is no open order, not an empty string.
    row.idout = idout && !idout->isEmpty() ? *idout : QStringLiteral("null");
    row.employeeid = employeeId;
    row.apid = s.preference(QStringLiteral("apid")).value_or(QString());
    row.menu_item_id = item.id;
    row.parent_itemid = item.parentid;
    row.stock_quantity = count;
    row.dtedit = QStringLiteral("now()");
    row.mark_deleted = QStringLiteral("0");
    row.is_group = QStringLiteral("0");
    for (QString* day : {&row.mon, &row.tue, &row.wed, &row.thu, &row.fri, &row.sat, &row.sun}) {
      *day = QStringLiteral("0");
    }
    row.source = QStringLiteral("VelmarPOS");
    co_await s.rows->create(std::move(row));
  } else if (!count) {
    co_await s.rows->update(stopListChange("1", std::nullopt), *rowId);
  } else {
    co_await s.rows->update(stopListChange("0", count), *rowId);
  }
  // Runs after the write so that the sync finds the new values.
  co_await s.syncTable->handle(kStopListTable);
}

QCoro::Task<> StopListBloc::onReturnToStopList(TOrder line) {
  std::exception_ptr error;
  try {
    co_await returnToStopList(std::move(line));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kStopListBlocClass, QStringLiteral("_onReturnToStopList"));
  }
}

// Adds a returned line back to the stored stock. An item that is not on the list or has no count
// is left alone, without sync or menu reload.
QCoro::Task<> StopListBloc::returnToStopList(TOrder line) {
  Services s = services_;
  std::optional<SStopList> row = co_await s.current->handle(line.itemid);
  if (!row || !row->stock_quantity) co_return;
  // The sign of the quantity is ignored, since a returned line may carry a negative one: stock 3
  // and quantity -2 give 5.
  const double stock = *row->stock_quantity + std::abs(line.quantity);
  co_await s.rows->update(stopListChange("0", stock), row->id);
  co_await s.syncTable->handle(kStopListTable);
  // The reload comes last, so the menu is refreshed after the new stock has been stored; the
  // callback is optional.
  if (s.reloadMenu) s.reloadMenu();
}
