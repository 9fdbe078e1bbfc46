#pragma once

// The Vantor order discount over the foot of the goods: the check or the
// selected lines as its target, the sales point's presets as tiles, and a
// typed discount of the check as a percentage or an amount.
//
// Shown (the footer's "Discount") ──> the order's presets load, the typed
// discount starts empty at percent and no preset is chosen ──> "Done" asks
// the discount right, then sends the check's or the lines' discount and
// hides it. The engines refuse a discount too large through their own states.
//
// Lives as long as the order page.

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "data/models/order_line.h"
#include "data/models/s_types_payment.h"
#include "display/order/vantor/lines/vantor_modify_panel.h"
#include "display/order/vantor/vantor_order_cubit.h"
#include "domain/checkout/new_order_checkout_events.h"
#include "domain/order/order_events.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

namespace VantorDiscountRules {

struct Input {
  bool toItems = false;
  std::vector<TOrder> selected;
  std::optional<SDiscount> preset;
  QString typed;
  bool cash = false;
};
using Step = std::variant<OrderEvent, NewOrderCheckoutEvent>;
struct Plan {
  std::optional<QString> refusal;  // a message key; nothing is sent and it stays
  std::vector<Step> steps;
  bool clearSelection = false;
};
// A preset always gives its percentage, whatever the typed discount's kind.
Plan done(const Input& input);

}  // namespace VantorDiscountRules

struct VantorDiscountPorts {
  std::shared_ptr<VantorOrderCubit> view;
  // The checkout engine's presets, and a call whenever they may have changed.
  std::function<std::vector<SDiscount>()> presets;
  std::function<Subscription(std::function<void()>)> onPresets;
  std::function<void(QString orderId)> loadCheckout;
  std::function<void(OrderEvent)> toOrder;
  std::function<void(NewOrderCheckoutEvent)> toCheckout;
  std::shared_ptr<AccessPinPort> accessPin;
  std::function<void(const QString&)> snack;
  // The order's id; empty for an order not stored yet.
  std::function<QString()> orderId;
};

class VantorDiscountComponent : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the Vantor order page")
  // choiceChanged: the target, the presets and the typed discount's kind.
  Q_PROPERTY(bool toItems READ toItems NOTIFY choiceChanged)
  Q_PROPERTY(bool cash READ cash NOTIFY choiceChanged)
  Q_PROPERTY(QAbstractItemModel* presets READ presets CONSTANT)
  // The field empties when the kind changes or the component comes up.
  Q_PROPERTY(int fieldGeneration READ fieldGeneration NOTIFY choiceChanged)

 public:
  explicit VantorDiscountComponent(VantorDiscountPorts ports, QObject* parent = nullptr);
  ~VantorDiscountComponent() override;

  bool toItems() const { return toItems_; }
  bool cash() const { return cash_; }
  QAbstractItemModel* presets() { return &presets_; }
  const std::vector<VantorModifyTileRow>& presetRows() const { return presets_.records(); }
  int fieldGeneration() const { return fieldGeneration_; }

  Q_INVOKABLE void applyToCheck();
  Q_INVOKABLE void applyToItems();
  Q_INVOKABLE void pickPreset(int index);
  Q_INVOKABLE void setCash(bool cash);
  Q_INVOKABLE void done(const QString& typed);
  Q_INVOKABLE void close();

 signals:
  void choiceChanged();

 private:
  void followView(const VantorOrderState& state);
  void comeUp();
  void refresh();
  QCoro::Task<> confirm(QString typed);

  VantorDiscountPorts p_;
  bool toItems_ = false;
  bool cash_ = false;
  bool busy_ = false;
  int fieldGeneration_ = 0;
  // By id: two presets may share a label.
  std::optional<QString> chosenId_;
  std::vector<SDiscount> shown_;
  RecordListModel<VantorModifyTileRow> presets_;
  Subscription viewStates_;
  Subscription presetStates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
