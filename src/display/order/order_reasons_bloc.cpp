/*
 * Loads the order screens' reasons and sends audit rows to the shared writer, showing both through
 * one state. Each handler copies the current state, changes its own fields and emits the copy, so
 * the fields it leaves alone carry over. After a wait the state is read again and the emitter
 * checked, because other events may have been handled meanwhile. An approver is handed to the
 * writer first and then shown in the state.
 */
#include "display/order/order_reasons_bloc.h"

#include <QPointer>

#include <exception>

#include "core/errors/exception_utils.h"
#include "domain/order/r_table_record_writer.h"
#include "domain/usecases/devices/reference_lists.h"

namespace {

const QString kOrderReasonsBlocClass = QStringLiteral("OrderReasonsBloc");

bool sameOrderReasonNotes(const std::vector<SNote>& a, const std::vector<SNote>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only these four fields decide whether two lists are the same; a note that differs in some
    // other field leaves the states equal.
    if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].itemid != b[i].itemid ||
        a[i].parentid != b[i].parentid) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool OrderReasonsState::operator==(const OrderReasonsState& other) const {
  return status == other.status && error == other.error && adminEmployeeId == other.adminEmployeeId &&
         sameOrderReasonNotes(notes, other.notes);
}

OrderReasonsBloc::OrderReasonsBloc(Services services, QObject* parent)
    : Bloc(OrderReasonsState{}, parent), services_(std::move(services)) {
  on<OrderReasonsLoadEvent>(&OrderReasonsBloc::loadCauses);
  on<OrderReasonCreateRTableDetail>(&OrderReasonsBloc::createRTableDetail);
  on<OrderReasonsSaveAdminEmployeeId>(&OrderReasonsBloc::saveAdminEmployeeId);
}

QCoro::Task<std::optional<QString>> OrderReasonsBloc::createRTableRecord(OrderReasonCreateRTableDetail request) {
  // The local handle keeps the writer alive through the wait, even if the bloc goes first.
  std::shared_ptr<RTableRecordWriter> writer = services_.writer;
  co_return co_await writer->createRTableRecord(std::move(request));
}

QCoro::Task<> OrderReasonsBloc::loadCauses(const OrderReasonsLoadEvent&, Emit& emitter) {
  OrderReasonsState loading = emitter.state();
  loading.status = OrderReasonsBlocStatus::loading;
  emitter(std::move(loading));
  std::shared_ptr<GetLocalNotes> notes = services_.notes;
  std::exception_ptr error;
  std::vector<SNote> loaded;
  try {
    loaded = co_await notes->handle();
  } catch (...) {
    // The exception is carried out of the handler because C++ allows no co_await inside a catch
    // block, and the logging below has to wait.
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kOrderReasonsBlocClass, QStringLiteral("_loadCauses"));
    if (!emitter.isActive()) co_return;
    OrderReasonsState failed = emitter.state();
    failed.status = OrderReasonsBlocStatus::failed;
    failed.error = ExceptionUtils::describe(error);
    emitter(std::move(failed));
    co_return;
  }
  if (!emitter.isActive()) co_return;
  // An error text from an earlier failure stays in the state; status tells whether the last load
  // succeeded.
  OrderReasonsState done = emitter.state();
  done.notes = std::move(loaded);
  done.status = OrderReasonsBlocStatus::competed;
  emitter(std::move(done));
}

QCoro::Task<> OrderReasonsBloc::createRTableDetail(const OrderReasonCreateRTableDetail& event, Emit& emitter) {
  OrderReasonsState loading = emitter.state();
  loading.status = OrderReasonsBlocStatus::loading;
  emitter(std::move(loading));
  std::shared_ptr<RTableRecordWriter> writer = services_.writer;
  const std::optional<QString> failure = co_await writer->createRTableRecord(event);
  if (!emitter.isActive()) co_return;
  OrderReasonsState next = emitter.state();
  // The writer has let go of the approver whatever the outcome.
  next.adminEmployeeId = writer->adminEmployeeId();
  next.status = failure ? OrderReasonsBlocStatus::failed : OrderReasonsBlocStatus::competed;
  if (failure) next.error = failure;
  emitter(std::move(next));
}

QCoro::Task<> OrderReasonsBloc::saveAdminEmployeeId(const OrderReasonsSaveAdminEmployeeId& event, Emit& emitter) {
  services_.writer->granted(event.employeeId);
  OrderReasonsState next = emitter.state();
  next.adminEmployeeId = event.employeeId;
  next.status = OrderReasonsBlocStatus::competed;
  emitter(std::move(next));
  co_return;
}
