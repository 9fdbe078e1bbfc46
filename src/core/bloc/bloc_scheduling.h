#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"

namespace bloc_detail {

// The part of a bloc's shared core that scheduling reads.
struct CoreBase {
  explicit CoreBase(BlocBase* bloc) : owner(bloc) {}

  bool closed() const { return owner == nullptr; }

  BlocBase* owner;  // null once the bloc is closed or destroyed
  QString blocName;
};

// One registered handler as the scheduling sees it: the event it runs on is
// boxed and its type known only to `start`. Every bloc type shares the one
// compiled scheduler (bloc_scheduling.cpp): as templates, its coroutines were
// compiled again for each bloc type in every source that adds an event, the
// event variant moved through each of their frames.
struct ScheduledHandler : HandlerSlot {
  struct Run {
    std::shared_ptr<void> keep;  // what the run refers to (its emitter), released after the task
    QCoro::Task<> task;
  };
  // Starts one run on the boxed event; `self` is this handler.
  std::function<Run(const std::shared_ptr<const HandlerSlot>& self, const void* event,
                    std::uint64_t generation)>
      start;
  std::deque<std::shared_ptr<const void>> queue;  // sequential events waiting their turn
};

// Schedules one event for `handler` as its transformer says. A run holds the
// shared core and handler, never the bloc, so it may finish after the bloc is
// gone.
void dispatch(std::shared_ptr<CoreBase> core, std::shared_ptr<ScheduledHandler> handler,
              std::shared_ptr<const void> event);

// Lets go of `held` once the event loop is back (at once without one).
void releaseLater(std::shared_ptr<const void> held);

}  // namespace bloc_detail
