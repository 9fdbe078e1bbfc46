#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <variant>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "data/models/s_picture.h"

class AccessPinPort;
class OrderBloc;
class SItemOperations;

// Three small machines beside the order engine. The note and increment
// machines change the engine's current order in place and ask it to reload;
// they never leave their initial state. The picture machine holds the
// pictures of the item last asked for.

// The note of the order header, or of every line when `setNoteForAllTOrders`.
struct EventSetDOrderNote {
  QString note;
  bool setNoteForAllTOrders = false;
};
// The note of one line and its modifier lines.
struct EventSetTOrderNote {
  QString tOrderId;
  QString note;
};
using OrderNoteEvent = std::variant<EventSetDOrderNote, EventSetTOrderNote>;
struct OrderNoteState {
  bool operator==(const OrderNoteState&) const = default;
};

class OrderNoteBloc : public Bloc<OrderNoteEvent, OrderNoteState> {
 public:
  struct Services {
    std::function<OrderBloc*()> engine;     // the current order engine; null when none
    std::shared_ptr<AccessPinPort> accessPin;  // guards "pos.order.note"
  };

  explicit OrderNoteBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("OrderNoteBloc"); }

 private:
  QCoro::Task<> onSetDOrderNote(const EventSetDOrderNote& event, Emit& emitter);
  QCoro::Task<> onSetTOrderNote(const EventSetTOrderNote& event, Emit& emitter);
  QCoro::Task<bool> mayWriteNote();

  Services services_;
};

// Raises an existing line's quantity by `step`.
struct TOrderIncremented {
  QString tOrderId;
  double step = 1;
};
using TOrderEvent = std::variant<TOrderIncremented>;
struct TOrderState {
  bool operator==(const TOrderState&) const = default;
};

class TOrderBloc : public Bloc<TOrderEvent, TOrderState> {
 public:
  struct Services {
    std::function<OrderBloc*()> engine;
  };

  explicit TOrderBloc(Services services, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("TOrderBloc"); }

 private:
  QCoro::Task<> onTOrderIncremented(const TOrderIncremented& event, Emit& emitter);

  Services services_;
};

struct OrderGetItemPicture {
  QString itemId;
};
using OrderDetailItemEvent = std::variant<OrderGetItemPicture>;
// Deliberately without equality: every answer is a state of its own, even
// with the same pictures, so that a detail view built again hears it.
struct OrderDetailItemState {
  bool gotPicture = false;  // false: nothing asked for yet
  SPictures pictures;
};

class OrderDetailItemBloc : public Bloc<OrderDetailItemEvent, OrderDetailItemState> {
 public:
  explicit OrderDetailItemBloc(std::shared_ptr<SItemOperations> items, QObject* parent = nullptr);
  QString name() const override { return QStringLiteral("OrderDetailItemBloc"); }

 private:
  QCoro::Task<> onOrderGetItemPicture(const OrderGetItemPicture& event, Emit& emitter);

  std::shared_ptr<SItemOperations> items_;
};
