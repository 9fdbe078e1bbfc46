/*
 * Holds an item's modifiers together with the chosen seat and quantity. The handlers that change
 * something copy the current state, alter their own fields and emit the copy, so the other choices
 * carry over. Loading and seat selection can fail, and both report through fail, which logs the
 * error and emits a failed state.
 */
#include "display/order/order_modifiers_bloc.h"

#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"

namespace {

const QString kOrderModifiersBlocClass = QStringLiteral("OrderModifiersBloc");
const QString kSeatCaptionPrefix = QStringLiteral("Seat ");

}  // namespace

OrderModifiersBloc::OrderModifiersBloc(Services services, QObject* parent)
    : Bloc(OrderModifiersState{}, parent), services_(std::move(services)) {
  on<OrderModifiersGetModifiers>(&OrderModifiersBloc::getModifiers);
  on<OrderModifiersSelectSeat>(&OrderModifiersBloc::selectSeat);
  on<OrderModifiersSelectQuantity>(&OrderModifiersBloc::selectQuantity);
  on<OrderModifiersDispose>(&OrderModifiersBloc::dispose);
  on<OrderModifiersChangeItemSeat>(&OrderModifiersBloc::changeItemSeat);
}

// Turns a caption into an index in the labels. "Seat 3" loses its five-character prefix, and with
// the labels 1, 2, 3 the remaining "3" gives 2. A label not in the list gives -1, "center" keeps
// the position passed in, and a caption shorter than the prefix throws.
int OrderModifiersBloc::seatPosition(const QString& caption, int position, const QStringList& labels) {
  if (caption == QLatin1String("center")) return position;
  if (caption.size() < kSeatCaptionPrefix.size()) {
    throw RuntimeException(QStringLiteral("The seat caption \"%1\" names no seat").arg(caption),
                           kOrderModifiersBlocClass, QStringLiteral("_selectSeat"));
  }
  return static_cast<int>(labels.indexOf(caption.mid(kSeatCaptionPrefix.size())));
}

QCoro::Task<> OrderModifiersBloc::fail(std::exception_ptr error, const char* method, Emit& emitter) {
  co_await ExceptionUtils::logRuntime(error, QString(), kOrderModifiersBlocClass, QLatin1String(method));
  if (!emitter.isActive()) co_return;
  // Read after the log call, so changes made during that wait are kept in the failed state.
  OrderModifiersState failed = emitter.state();
  failed.status = OrderModifiersBlocStatus::failed;
  failed.error = ExceptionUtils::describe(error);
  emitter(std::move(failed));
}

QCoro::Task<> OrderModifiersBloc::getModifiers(const OrderModifiersGetModifiers& event, Emit& emitter) {
  // Both the event and the reader are copied into the frame, since the read below may suspend.
  const OrderModifiersGetModifiers request = event;
  std::shared_ptr<GetLocalModifiers> reader = services_.modifiers;
  std::vector<SModifier> modifiers;
  std::exception_ptr error;
  try {
    // A custom item skips the read and completes with an empty list.
    if (!request.isCustomItem) modifiers = co_await reader->getModifiersByItemId(request.itemId, request.parentId);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await fail(error, "_getModifiers", emitter);
    co_return;
  }
  if (!emitter.isActive()) co_return;
  OrderModifiersState next = emitter.state();
  next.status = OrderModifiersBlocStatus::completed;
  next.modifiers = std::move(modifiers);
  // A fresh list starts with no quantity chosen, while the seat stays selected.
  next.selectedQuantity = 0;
  next.error.reset();
  emitter(std::move(next));
}

QCoro::Task<> OrderModifiersBloc::selectSeat(const OrderModifiersSelectSeat& event, Emit& emitter) {
  std::exception_ptr error;
  int seat = 0;
  try {
    seat = seatPosition(event.caption, event.seat, services_.seatLabels ? services_.seatLabels() : QStringList());
  } catch (...) {
    // Kept for later because fail has to be awaited, which a catch block does not allow.
    error = std::current_exception();
  }
  if (error) {
    co_await fail(error, "_selectSeat", emitter);
    co_return;
  }
  OrderModifiersState next = emitter.state();
  next.selectedSeat = seat;
  next.selectedSeatName = event.caption;
  next.error.reset();
  emitter(std::move(next));
}

QCoro::Task<> OrderModifiersBloc::selectQuantity(const OrderModifiersSelectQuantity& event, Emit& emitter) {
  OrderModifiersState next = emitter.state();
  next.selectedQuantity = event.quantity;
  next.error.reset();
  emitter(std::move(next));
  // Nothing is awaited here; this statement is what makes the function a coroutine that yields a
  // Task.
  co_return;
}

QCoro::Task<> OrderModifiersBloc::dispose(const OrderModifiersDispose&, Emit& emitter) {
  OrderModifiersState next = emitter.state();
  // Only the status and the error go back; modifiers, seat and quantity remain in the state.
  next.status = OrderModifiersBlocStatus::initial;
  next.error.reset();
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> OrderModifiersBloc::changeItemSeat(const OrderModifiersChangeItemSeat&, Emit&) { co_return; }
