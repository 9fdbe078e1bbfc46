/*
 * Runs bloc events under the handler's transformer. `dispatch` picks the policy and starts a
 * coroutine whose task it drops: QCoro tasks start eagerly and carry on detached. Each policy ends
 * in `executeScheduledRun`, and the counters on the shared handler are how separate runs learn of
 * each other.
 */
#include "core/bloc/bloc_scheduling.h"

#include <QCoreApplication>

#include <exception>
#include <utility>

#include "core/clock.h"
#include "core/errors/exception_utils.h"

namespace bloc_detail {
namespace {

using Kind = EventTransformer::Kind;

QCoro::Task<> executeScheduledRun(std::shared_ptr<CoreBase> core, std::shared_ptr<ScheduledHandler> handler,
                                  std::shared_ptr<const void> event, std::uint64_t generation) {
  ++handler->running;
  std::exception_ptr error;
  try {
    // `run` lives to the end of this block, so what `keep` holds outlasts the awaited task.
    ScheduledHandler::Run run = handler->start(handler, event.get(), generation);
    co_await std::move(run.task);
  } catch (...) {
    error = std::current_exception();
  }
  // Lowered before logging, so a droppable handler accepts events again while the log is awaited;
  // co_await is not allowed inside a catch.
  --handler->running;
  if (error) co_await ExceptionUtils::logRuntime(error, QString(), core->blocName, handler->name);
}

QCoro::Task<> drainScheduledQueue(std::shared_ptr<CoreBase> core, std::shared_ptr<ScheduledHandler> handler,
                                  std::shared_ptr<const void> first) {
  handler->busy = true;
  std::shared_ptr<const void> next = std::move(first);
  while (next) {
    // With B and C queued behind A, `next` becomes B, then C, then stays null, which ends the
    // loop.
    co_await executeScheduledRun(core, handler, std::exchange(next, nullptr), handler->generation);
    if (!handler->queue.empty()) {
      next = std::move(handler->queue.front());
      handler->queue.pop_front();
    }
  }
  handler->busy = false;
}

QCoro::Task<> debounceScheduledRun(std::shared_ptr<CoreBase> core, std::shared_ptr<ScheduledHandler> handler,
                                   std::shared_ptr<const void> event, std::uint64_t ticket) {
  co_await Clock::instance().sleep(handler->transformer.ms);
  // With 300 ms, events at 0 and 100 take tickets 1 and 2: the first wakes at 300, sees 2 and
  // stops; the second runs at 400.
  if (core->closed() || ticket != handler->ticket) co_return;
  // Bumped only after the wait, so an earlier run may still emit during the quiet period.
  const std::uint64_t generation = ++handler->generation;
  co_await executeScheduledRun(std::move(core), std::move(handler), std::move(event), generation);
}

}  // namespace

void dispatch(std::shared_ptr<CoreBase> core, std::shared_ptr<ScheduledHandler> handler,
              std::shared_ptr<const void> event) {
  switch (handler->transformer.kind) {
    case Kind::Concurrent:
      executeScheduledRun(std::move(core), handler, std::move(event), handler->generation);
      return;
    case Kind::Sequential:
      if (handler->busy) {
        handler->queue.push_back(std::move(event));
        return;
      }
      drainScheduledQueue(std::move(core), std::move(handler), std::move(event));
      return;
    case Kind::Droppable:
      if (handler->running > 0) return;
      executeScheduledRun(std::move(core), handler, std::move(event), handler->generation);
      return;
    case Kind::Restartable: {
      // The older run is not cancelled; it only loses the latest generation.
      const std::uint64_t generation = ++handler->generation;
      executeScheduledRun(std::move(core), std::move(handler), std::move(event), generation);
      return;
    }
    case Kind::Debounced: {
      const std::uint64_t ticket = ++handler->ticket;
      debounceScheduledRun(std::move(core), std::move(handler), std::move(event), ticket);
      return;
    }
  }
}

void releaseLater(std::shared_ptr<const void> held) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return;
  // The empty call exists for its capture, released when the event loop discards it.
  QMetaObject::invokeMethod(app, [held = std::move(held)] {}, Qt::QueuedConnection);
}

}  // namespace bloc_detail
