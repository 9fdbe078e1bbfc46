#pragma once

#include <memory>
#include <type_traits>

#include <qcoro/qcorotask.h>

#include "core/async/signal_wait.h"
#include "core/bloc/bloc_base.h"

// The state that answers an event a page sent its machine once `emitted`
// (the machine's emissions, counted by the page) stood at `before`: the
// first state after it that is no longer `pending`, or the state the
// machine closed with. The handler may have ended before the caller awaits:
// the count tells the answer from the state the event found. A machine may
// emit several times in one turn of the event loop: the wait wakes once for
// them and reads the newest state.
template <typename Machine, typename Pending>
QCoro::Task<std::decay_t<decltype(std::declval<Machine&>().state())>> blocAnswer(std::shared_ptr<Machine> machine,
                                                                                 std::shared_ptr<int> emitted,
                                                                                 int before, Pending pending) {
  while (true) {
    const bool answered = *emitted != before && !pending(machine->state());
    if (answered || machine->isClosed()) break;
    co_await signalWait(static_cast<BlocBase*>(machine.get()), &BlocBase::stateChanged);
  }
  co_return machine->state();
}
