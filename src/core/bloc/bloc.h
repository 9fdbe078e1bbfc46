#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "core/bloc/bloc_scheduling.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"

namespace bloc_detail {

// Listeners owned by their Subscription: the list keeps only weak
// references, so dropping the handle is all it takes to unsubscribe.
template <typename T>
class ListenerList {
 public:
  using Listener = std::function<void(const T&)>;

  Subscription add(Listener listener) {
    auto owned = std::make_shared<Listener>(std::move(listener));
    listeners_.push_back(owned);
    return Subscription(std::move(owned));
  }

  // Calls the listeners in registration order while `proceed()` holds.
  template <typename Proceed>
  void notify(const T& value, Proceed proceed) {
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    const auto snapshot = listeners_;  // listeners may subscribe or cancel while called
    for (const auto& weak : snapshot) {
      if (!proceed()) return;
      if (auto listener = weak.lock()) (*listener)(value);
    }
  }

 private:
  std::vector<std::weak_ptr<Listener>> listeners_;
};

// Everything a running handler may reach. Handlers share it, so a handler
// that resumes after its bloc was destroyed finds it intact, sees the bloc
// closed and changes nothing.
template <typename State, typename Effect>
struct Core : CoreBase {
  Core(State initial, BlocBase* bloc)
      : CoreBase(bloc), current(std::make_shared<const State>(std::move(initial))) {}

  void setState(State next) {
    if constexpr (std::equality_comparable<State>) {
      if (next == *current) return;
    }
    // The listeners read this snapshot: one that emits again swaps in a newer
    // state and leaves the snapshot intact. States are handed on, never copied.
    const std::shared_ptr<const State> delivered = std::make_shared<const State>(std::move(next));
    std::shared_ptr<const State> released = std::exchange(previous, std::move(current));
    current = delivered;
    const std::uint64_t mine = ++version;
    Q_EMIT owner->stateChanged();
    // A listener that emitted a newer state has had it delivered to everyone
    // already; going on with this one would leave the others on a stale state.
    stateListeners.notify(*delivered, [&] { return version == mine && !closed(); });
    // The state two emissions back goes once the event loop is back: a large
    // one (an order of many lines) freed here would hold up the listeners
    // and the frame that shows the change.
    if (released.use_count() == 1) releaseLater(std::move(released));
  }

  void deliver(const Effect& effect) {
    Q_EMIT owner->effectEmitted();
    effectListeners.notify(effect, [&] { return !closed(); });
  }

  // Replaced whole at every emission. The one before stays alive until the
  // next, so a handler may still read what it read before it emitted once;
  // a reference kept across two emissions is not valid.
  std::shared_ptr<const State> current;
  std::shared_ptr<const State> previous;
  std::uint64_t version = 0;
  ListenerList<State> stateListeners;
  ListenerList<Effect> effectListeners;
};

template <typename E, typename Variant>
struct AlternativeIndex;

template <typename E, typename... Ts>
struct AlternativeIndex<E, std::variant<Ts...>> {
  static_assert((std::size_t(std::is_same_v<E, Ts>) + ...) == 1,
                "the event type must be exactly one alternative of the bloc's event variant");
  static constexpr std::size_t value = [] {
    std::size_t index = 0;
    (void)((std::is_same_v<E, Ts> ? false : (++index, true)) && ...);
    return index;
  }();
};

// The type of the variant's alternative at an index, for the message of an
// event nobody handles (a table, where std::visit would instantiate a
// function per alternative in every source that adds an event).
template <typename Variant>
struct AlternativeTypes;

template <typename... Ts>
struct AlternativeTypes<std::variant<Ts...>> {
  static const std::type_info& at(std::size_t index) {
    static const std::type_info* const types[] = {&typeid(Ts)...};
    return *types[index];
  }
};

}  // namespace bloc_detail

// What a handler emits through. It belongs to one run of a handler and goes
// inactive when the bloc closes or a newer run of a restartable or debounced
// handler supersedes it; emits of an inactive emitter are ignored.
template <typename State, typename Effect = std::monostate>
class Emitter {
 public:
  Emitter(std::shared_ptr<bloc_detail::Core<State, Effect>> core,
          std::shared_ptr<const bloc_detail::HandlerSlot> slot, std::uint64_t generation)
      : core_(std::move(core)), slot_(std::move(slot)), generation_(generation) {}
  Emitter(const Emitter&) = delete;
  Emitter& operator=(const Emitter&) = delete;

  bool isActive() const { return !core_->closed() && generation_ == slot_->generation; }
  void operator()(State next) {
    if (isActive()) core_->setState(std::move(next));
  }
  void effect(const Effect& effect) {
    if (isActive()) core_->deliver(effect);
  }
  // The bloc's current state, reachable without touching the bloc.
  const State& state() const { return *core_->current; }

 private:
  std::shared_ptr<bloc_detail::Core<State, Effect>> core_;
  std::shared_ptr<const bloc_detail::HandlerSlot> slot_;
  std::uint64_t generation_;
};

// A state machine: typed events in (alternatives of the variant `Event`),
// immutable states out, one handler per event type, one-shot effects.
//
// Handlers are coroutines. They may outlive the bloc while suspended: after
// each co_await a handler checks emitter.isActive() before it touches its bloc's
// members, and reads the current state through emitter.state().
template <typename Event, typename State, typename Effect = std::monostate>
class Bloc : public BlocBase {
 public:
  using Emit = Emitter<State, Effect>;

  explicit Bloc(State initial, QObject* parent = nullptr)
      : BlocBase(parent),
        core_(std::make_shared<Core>(std::move(initial), this)),
        handlers_(std::variant_size_v<Event>) {}
  ~Bloc() override { close(); }

  const State& state() const { return *core_->current; }
  // The current state kept alive for as long as the caller holds it: a
  // listener that keeps parts of a large state reads them here, not copies.
  std::shared_ptr<const State> stateHandle() const { return core_->current; }

  // Throws std::logic_error when no handler was registered for the event's
  // type; an event that arrives after close() is ignored.
  void add(Event event) {
    const auto& handler = handlers_[event.index()];
    if (!handler) {
      const QString type = typeName(bloc_detail::AlternativeTypes<Event>::at(event.index()));
      throw std::logic_error(QStringLiteral("%1 has no handler for %2: register one with on<%2>()")
                                 .arg(name(), type)
                                 .toStdString());
    }
    if (isClosed()) return;
    if (core_->blocName.isEmpty()) core_->blocName = name();
    // Boxed: the scheduler is compiled once for every bloc type
    // (bloc_scheduling.cpp) and never sees the variant.
    bloc_detail::dispatch(core_, handler, std::make_shared<const Event>(std::move(event)));
  }
  void close() override {
    core_->owner = nullptr;
    for (const auto& handler : handlers_) {
      if (handler) handler->queue.clear();
    }
  }
  bool isClosed() const override { return core_->closed(); }
  // No handler runs or waits: the services its handlers reach may go.
  bool isIdle() const {
    for (const auto& handler : handlers_) {
      if (handler && (handler->running > 0 || handler->busy)) return false;
    }
    return true;
  }

  Subscription onState(std::function<void(const State&)> listener) {
    return core_->stateListeners.add(std::move(listener));
  }
  Subscription onEffect(std::function<void(const Effect&)> listener) {
    return core_->effectListeners.add(std::move(listener));
  }

 protected:
  // `handler(const E&, Emit&)` returns QCoro::Task<>. It is kept alive while
  // any of its runs is suspended, so a coroutine lambda's captures are safe.
  template <typename E, typename Fn>
  void on(Fn handler, EventTransformer transformer = concurrent()) {
    auto& slot = handlers_[bloc_detail::AlternativeIndex<E, Event>::value];
    if (slot) {
      throw std::logic_error(QStringLiteral("%1 registers a second handler for %2")
                                 .arg(name(), typeName(typeid(E)))
                                 .toStdString());
    }
    slot = std::make_shared<bloc_detail::ScheduledHandler>();
    slot->transformer = transformer;
    slot->name = typeName(typeid(E));
    // The emitter lives on the heap for as long as the run: the handler's
    // coroutine frame refers to it.
    slot->start = [core = core_, handler = std::move(handler)](
                      const std::shared_ptr<const bloc_detail::HandlerSlot>& self, const void* event,
                      std::uint64_t generation) {
      auto emitter = std::make_shared<Emit>(core, self, generation);
      QCoro::Task<> task = std::invoke(handler, std::get<E>(*static_cast<const Event*>(event)), *emitter);
      return bloc_detail::ScheduledHandler::Run{std::move(emitter), std::move(task)};
    };
  }

  template <typename E, typename Derived>
  void on(QCoro::Task<> (Derived::*handler)(const E&, Emit&), EventTransformer transformer = concurrent()) {
    Derived* self = static_cast<Derived*>(this);
    on<E>([self, handler](const E& event, Emit& emitter) { return (self->*handler)(event, emitter); },
          transformer);
  }

 private:
  using Core = bloc_detail::Core<State, Effect>;

  std::shared_ptr<Core> core_;
  std::vector<std::shared_ptr<bloc_detail::ScheduledHandler>> handlers_;  // by the event's alternative index
};
