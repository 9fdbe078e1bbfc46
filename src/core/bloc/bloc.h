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
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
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
struct Core {
  Core(State initial, BlocBase* bloc) : current(std::make_shared<const State>(std::move(initial))), owner(bloc) {}

  bool closed() const { return owner == nullptr; }

  void setState(State next) {
    if constexpr (std::equality_comparable<State>) {
      if (next == *current) return;
    }
    // The listeners read this snapshot: one that emits again swaps in a newer
    // state and leaves the snapshot intact. States are handed on, never copied.
    const std::shared_ptr<const State> delivered = std::make_shared<const State>(std::move(next));
    previous = std::move(current);
    current = delivered;
    const std::uint64_t mine = ++version;
    Q_EMIT owner->stateChanged();
    // A listener that emitted a newer state has had it delivered to everyone
    // already; going on with this one would leave the others on a stale state.
    stateListeners.notify(*delivered, [&] { return version == mine && !closed(); });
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
  BlocBase* owner;  // null once the bloc is closed or destroyed
  QString blocName;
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
      const QString type = std::visit([](const auto& e) { return typeName(typeid(e)); }, event);
      throw std::logic_error(QStringLiteral("%1 has no handler for %2: register one with on<%2>()")
                                 .arg(name(), type)
                                 .toStdString());
    }
    if (isClosed()) return;
    if (core_->blocName.isEmpty()) core_->blocName = name();
    dispatch(core_, handler, std::move(event));
  }

  void close() override {
    core_->owner = nullptr;
    for (const auto& handler : handlers_) {
      if (handler) handler->queue.clear();
    }
  }
  bool isClosed() const override { return core_->closed(); }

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
    slot = std::make_shared<Handler>();
    slot->transformer = transformer;
    slot->name = typeName(typeid(E));
    slot->run = [handler = std::move(handler)](const Event& event, Emit& emitter) -> QCoro::Task<> {
      return std::invoke(handler, std::get<E>(event), emitter);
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
  using Kind = EventTransformer::Kind;

  struct Handler : bloc_detail::HandlerSlot {
    std::function<QCoro::Task<>(const Event&, Emit&)> run;
    std::deque<Event> queue;
  };

  // The scheduling below is static on purpose: a run holds the shared core
  // and handler, never the bloc, so it may finish after the bloc is gone.
  static void dispatch(std::shared_ptr<Core> core, std::shared_ptr<Handler> handler, Event event) {
    switch (handler->transformer.kind) {
      case Kind::Concurrent:
        execute(std::move(core), handler, std::move(event), handler->generation);
        return;
      case Kind::Sequential:
        if (handler->busy) {
          handler->queue.push_back(std::move(event));
          return;
        }
        drain(std::move(core), std::move(handler), std::move(event));
        return;
      case Kind::Droppable:
        if (handler->running > 0) return;
        execute(std::move(core), handler, std::move(event), handler->generation);
        return;
      case Kind::Restartable: {
        const std::uint64_t generation = ++handler->generation;
        execute(std::move(core), std::move(handler), std::move(event), generation);
        return;
      }
      case Kind::Debounced: {
        const std::uint64_t ticket = ++handler->ticket;
        debounce(std::move(core), std::move(handler), std::move(event), ticket);
        return;
      }
    }
  }

  static QCoro::Task<> execute(std::shared_ptr<Core> core, std::shared_ptr<Handler> handler, Event event,
                               std::uint64_t generation) {
    ++handler->running;
    std::exception_ptr error;
    {
      Emit emitter(core, handler, generation);
      try {
        co_await handler->run(event, emitter);
      } catch (...) {
        error = std::current_exception();
      }
    }
    --handler->running;
    if (error) co_await ExceptionUtils::logRuntime(error, QString(), core->blocName, handler->name);
  }

  static QCoro::Task<> drain(std::shared_ptr<Core> core, std::shared_ptr<Handler> handler, Event first) {
    handler->busy = true;
    std::optional<Event> next(std::move(first));
    while (next) {
      co_await execute(core, handler, std::move(*next), handler->generation);
      next.reset();
      if (!handler->queue.empty()) {
        next.emplace(std::move(handler->queue.front()));
        handler->queue.pop_front();
      }
    }
    handler->busy = false;
  }

  static QCoro::Task<> debounce(std::shared_ptr<Core> core, std::shared_ptr<Handler> handler, Event event,
                                std::uint64_t ticket) {
    co_await Clock::instance().sleep(handler->transformer.ms);
    if (core->closed() || ticket != handler->ticket) co_return;
    const std::uint64_t generation = ++handler->generation;
    co_await execute(std::move(core), std::move(handler), std::move(event), generation);
  }

  std::shared_ptr<Core> core_;
  std::vector<std::shared_ptr<Handler>> handlers_;  // by the event's alternative index
};
