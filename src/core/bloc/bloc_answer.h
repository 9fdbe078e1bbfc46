#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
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

// The same answer, waited for at most `limit`: none when the machine has
// not answered by then (it goes on with the event on its own), or once
// `stop` is set (the operator stopped waiting; it is looked at every
// `kBlocAnswerStopLook`).
inline constexpr std::chrono::milliseconds kBlocAnswerStopLook{100};

template <typename Machine, typename Pending>
QCoro::Task<std::optional<std::decay_t<decltype(std::declval<Machine&>().state())>>> blocAnswerWithin(
    std::shared_ptr<Machine> machine, std::shared_ptr<int> emitted, int before, Pending pending,
    std::chrono::milliseconds limit, std::shared_ptr<const bool> stop = nullptr) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const bool answered = *emitted != before && !pending(machine->state());
    if (answered || machine->isClosed()) break;
    if (stop && *stop) co_return std::nullopt;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) co_return std::nullopt;
    if (stop) left = std::min(left, kBlocAnswerStopLook);
    co_await signalWait(static_cast<BlocBase*>(machine.get()), &BlocBase::stateChanged, left);
  }
  co_return machine->state();
}
