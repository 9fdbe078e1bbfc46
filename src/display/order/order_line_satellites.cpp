/*
 * Writes notes and quantity raises into the current order and fetches an item's pictures. A note
 * handler asks for the access PIN first, then fetches the engine, writes into its order in place,
 * marks it changed and queues a reload. A raise needs no PIN here and leaves the quantity itself
 * to the engine. Note and raise failures are logged, while a failed picture read is answered with
 * an empty set.
 */
#include "display/order/order_line_satellites.h"

#include <cmath>
#include <exception>

#include "core/errors/exception_utils.h"
#include "core/errors/exceptions.h"
#include "domain/order/order_bloc.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/catalogue/s_item_operations.h"

namespace {

const QString kOrderNoteBlocClass = QStringLiteral("OrderNoteBloc");
const QString kTOrderBlocClass = QStringLiteral("TOrderBloc");

// Replaces the modifiers' own notes as well, so an empty note clears the line and its modifiers
// together.
void writeLineNote(TOrder& line, const QString& note) {
  line.note = note;
  for (TOrder& modifier : line.modifiers) modifier.note = note;
}

}  // namespace

OrderNoteBloc::OrderNoteBloc(Services services, QObject* parent)
    : Bloc(OrderNoteState{}, parent), services_(std::move(services)) {
  on<EventSetDOrderNote>(&OrderNoteBloc::onSetDOrderNote);
  on<EventSetTOrderNote>(&OrderNoteBloc::onSetTOrderNote);
}

QCoro::Task<bool> OrderNoteBloc::mayWriteNote() {
  // The local copy keeps the port alive in the coroutine frame while the dialog is open.
  std::shared_ptr<AccessPinPort> pin = services_.accessPin;
  co_return co_await pin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::posOrderNote});
}

QCoro::Task<> OrderNoteBloc::onSetDOrderNote(const EventSetDOrderNote& event, Emit& emitter) {
  // A coroutine does not extend the life of a reference parameter, so the event is copied before
  // the first wait.
  const EventSetDOrderNote request = event;
  const bool granted = co_await mayWriteNote();
  if (!granted || !emitter.isActive()) co_return;
  std::exception_ptr error;
  try {
    // Fetched after the PIN dialog, so the note goes to the order open now and not to one from
    // before the wait.
    OrderBloc* engine = services_.engine ? services_.engine() : nullptr;
    if (!engine) throw RuntimeException(QStringLiteral("No order is open"), kOrderNoteBlocClass, "_onSetDOrderNote");
    if (request.setNoteForAllTOrders) {
      // This branch leaves the header's own note as it was.
      for (auto& [index, lines] : engine->tabs.seatOrders) {
        for (TOrder& line : lines) writeLineNote(line, request.note);
      }
    } else {
      engine->dOrder.note = request.note;
    }
    engine->isChanged = true;
    engine->add(OrderEventReloaded{});
  } catch (...) {
    // C++ forbids co_await inside a catch block, so the exception is kept and logged below.
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kOrderNoteBlocClass, "_onSetDOrderNote");
}

QCoro::Task<> OrderNoteBloc::onSetTOrderNote(const EventSetTOrderNote& event, Emit& emitter) {
  const EventSetTOrderNote request = event;
  const bool granted = co_await mayWriteNote();
  if (!granted || !emitter.isActive()) co_return;
  std::exception_ptr error;
  try {
    OrderBloc* engine = services_.engine ? services_.engine() : nullptr;
    // No engine and an unknown id both end as a null line and raise the same exception.
    TOrder* line = engine ? engine->getTOrder(request.tOrderId) : nullptr;
    if (!line) {
      throw RuntimeException(QStringLiteral("No line %1 in the order").arg(request.tOrderId), kOrderNoteBlocClass,
                             "_onSetTOrderNote");
    }
    writeLineNote(*line, request.note);
    // A stored line's new note exists only here until the order is saved
    // again, so the order counts as changed and leaving it asks to save.
    engine->isChanged = true;
    engine->add(OrderEventReloaded{});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kOrderNoteBlocClass, "_onSetTOrderNote");
}

TOrderBloc::TOrderBloc(Services services, QObject* parent)
    : Bloc(TOrderState{}, parent), services_(std::move(services)) {
  on<TOrderIncremented>(&TOrderBloc::onTOrderIncremented);
}

// An unknown line ends the raise quietly. The step is rounded for the stock figure only: with 5 in
// stock a step of 2 leaves 3, and a step of 0.4 rounds to 0 and leaves 5, while the engine gets
// the step unrounded.
QCoro::Task<> TOrderBloc::onTOrderIncremented(const TOrderIncremented& event, Emit&) {
  std::exception_ptr error;
  try {
    OrderBloc* engine = services_.engine ? services_.engine() : nullptr;
    TOrder* line = engine ? engine->getTOrder(event.tOrderId) : nullptr;
    if (!line) co_return;
    // The stock carried on the line follows the raise; the engine's reload
    // reads it again from the item's stock.
    if (line->stockQuantity && *line->stockQuantity > 0) *line->stockQuantity -= std::round(event.step);
    engine->incrementTOrder(event.tOrderId, event.step);
  } catch (...) {
    error = std::current_exception();
  }
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), kTOrderBlocClass, "_onTOrderIncremented");
}

OrderDetailItemBloc::OrderDetailItemBloc(std::shared_ptr<SItemOperations> items, QObject* parent)
    : Bloc(OrderDetailItemState{}, parent), items_(std::move(items)) {
  on<OrderGetItemPicture>(&OrderDetailItemBloc::onOrderGetItemPicture);
}

QCoro::Task<> OrderDetailItemBloc::onOrderGetItemPicture(const OrderGetItemPicture& event, Emit& emitter) {
  std::shared_ptr<SItemOperations> items = items_;
  SPictures pictures;
  try {
    pictures = co_await items->getPicturesByItemId(event.itemId);
  } catch (...) {
    // A failed read still leads to a state with gotPicture true, so a waiting view gets its
    // answer.
    pictures = SPictures{};
  }
  if (!emitter.isActive()) co_return;
  emitter(OrderDetailItemState{true, std::move(pictures)});
}
