#pragma once

// The Vantor order's options menu: the order's number, split, transfer to
// another table, change of customer and removal of every line. The guests
// and the waiter entries are the header's own.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/order/move_order_bloc.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"

class AccessPinPort;
class VantorLinePrompts;
class VantorOrderCubit;

struct VantorOrderOptionsPorts {
  // The engine's loaded order (null while none is), its changes and its events.
  std::function<const OrderLoaded*()> loaded;
  std::function<Subscription(std::function<void()> changed)> onOrder;
  std::function<void(OrderEvent event)> toOrder;
  std::shared_ptr<VantorOrderCubit> view;
  std::shared_ptr<AccessPinPort> accessPin;
  // The void's warning and its reason.
  std::shared_ptr<VantorLinePrompts> prompts;
  std::function<void(const QString& text, int ms)> snack;
  // A refusal the operator acknowledges with OK.
  std::function<void(const QString& title, const QString& text)> notice;
  std::function<void(const OrderLoaded& state)> openSplit;
  // Opens the tables to pick the destination; `picked` runs only when one was.
  std::function<void(std::function<void(const SObjectWithOrderId&)> picked)> pickTable;
  std::function<void(MoveOrderEvent event)> move;
  std::function<void(const QString& clientId)> openClients;
  // The reason as the note of every line.
  std::function<void(const QString& note)> noteAllLines;
};

class VantorOrderOptions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order header")
  // orderChanged: the menu is there only for a loaded order.
  Q_PROPERTY(bool shown READ shown NOTIFY orderChanged)
  Q_PROPERTY(QString orderNumber READ orderNumber NOTIFY orderChanged)

 public:
  static constexpr int kNoItemsMs = 3000;

  explicit VantorOrderOptions(VantorOrderOptionsPorts ports, QObject* parent = nullptr);
  ~VantorOrderOptions() override;

  bool shown() const { return loaded() != nullptr; }
  // "Order #" and the order's number, empty while it has none.
  QString orderNumber() const;

  Q_INVOKABLE void split();
  Q_INVOKABLE void transfer();
  Q_INVOKABLE void changeCustomer();
  Q_INVOKABLE void removeOrder();

  QCoro::Task<> splitFlow();
  QCoro::Task<> transferFlow();
  QCoro::Task<> changeCustomerFlow();
  QCoro::Task<> removeOrderFlow();

 signals:
  void orderChanged();

 private:
  const OrderLoaded* loaded() const;
  void spawn(QCoro::Task<> (VantorOrderOptions::*flow)(), const char* name);

  VantorOrderOptionsPorts p_;
  Subscription orderStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
