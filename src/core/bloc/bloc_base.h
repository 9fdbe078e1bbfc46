#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <typeinfo>

// How the events of one handler are scheduled against each other.
struct EventTransformer {
  enum class Kind {
    Concurrent,   // every event starts its handler at once
    Sequential,   // one at a time, in arrival order
    Droppable,    // an event arriving while the handler runs is ignored
    Restartable,  // a new event supersedes the running one
    Debounced,    // the newest event after a quiet period, superseding the running one
  };

  Kind kind = Kind::Concurrent;
  qint64 ms = 0;
};

// A listener registration. The listener is called until the handle is
// cancelled or dropped; either side may die first.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
  Subscription(Subscription&&) noexcept = default;
  Subscription& operator=(Subscription&&) noexcept = default;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  void cancel() { token_.reset(); }

 private:
  std::shared_ptr<void> token_;
};

namespace bloc_detail {

// The scheduling bookkeeping of one registered handler. It is shared with the
// running handlers, so it outlives the bloc while any of them is suspended.
struct HandlerSlot {
  EventTransformer transformer;
  QString name;
  int running = 0;
  // Bumped when a restartable or debounced run starts; only the run holding
  // the latest value may emit.
  std::uint64_t generation = 0;
  // Bumped for every debounced event; only the newest waiter proceeds.
  std::uint64_t ticket = 0;
  bool busy = false;
};

}  // namespace bloc_detail

// The QObject half of every state machine, so that QML can bind to a bloc:
// the template Bloc<Event, State, Effect> cannot carry Q_OBJECT itself.
class BlocBase : public QObject {
  Q_OBJECT

 public:
  explicit BlocBase(QObject* parent = nullptr);
  ~BlocBase() override;

  // The class name used in error logs; the dynamic type unless overridden.
  virtual QString name() const;
  // Stops every handler from emitting and ignores later events.
  virtual void close() = 0;
  virtual bool isClosed() const = 0;

  static QString typeName(const std::type_info& type);

 Q_SIGNALS:
  void stateChanged();
  void effectEmitted();

 protected:
  static EventTransformer concurrent() { return {EventTransformer::Kind::Concurrent, 0}; }
  static EventTransformer sequential() { return {EventTransformer::Kind::Sequential, 0}; }
  static EventTransformer droppable() { return {EventTransformer::Kind::Droppable, 0}; }
  static EventTransformer restartable() { return {EventTransformer::Kind::Restartable, 0}; }
  static EventTransformer debounced(qint64 ms) { return {EventTransformer::Kind::Debounced, ms}; }
};
