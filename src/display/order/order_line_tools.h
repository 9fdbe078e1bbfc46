#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/money/decimal_extension.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/models/s_modifier.h"
#include "data/models/s_types_payment.h"
#include "domain/order/order_events.h"
#include "domain/order/order_states.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinPort;
struct OrderLineRow;

// The keys of the order panel's lines: what each key of a line's tool bar
// does to the order, with the refusals, the access PIN of the keys that
// need one and the void of a stored line (its count, whether the goods go
// back to stock, and its reason). Lives with its order page.
class OrderLineTools : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the order page")

 public:
  // What the line's "%" key opens the discounts dialog with.
  struct LineDiscount {
    TOrder line;
    double most = 0;
    QString title;
    std::function<void(DiscountType type, double value, QString name)> apply;
    std::function<void()> remove;
  };

  struct Services {
    std::function<const OrderLoaded*()> loaded;  // the engine's loaded order, or null
    std::function<void(OrderEvent)> toOrder;
    std::function<void(QString lineId, double step)> incrementLine;
    std::function<void(QString lineId, QString note)> setNote;
    KitDialogHostLookup dialogHost;
    std::shared_ptr<AccessPinPort> accessPin;
    // Whether the item is counted on the stop list.
    std::function<QCoro::Task<bool>(QString itemId)> countedItem;
    // Puts the voided pieces of a line back on its item's stock.
    std::function<QCoro::Task<>(TOrder line)> returnToStock;
    std::function<std::vector<SNote>()> reasons;  // the reasons machine's
    std::function<QCoro::Task<std::vector<SModifier>>(QString itemId, QString parentId)> modifiersOf;
    // The discounts dialog in its line mode: the line, the largest amount
    // its discount may be, the title, and what Apply and Remove hand on.
    std::function<void(LineDiscount)> lineDiscounts;
  };

  explicit OrderLineTools(Services services, QObject* parent = nullptr);
  ~OrderLineTools() override;

  // The keys a line row shows, from the signed-in employee's rights; the
  // prices through `prices` when a list of rows is made.
  static void describe(OrderLineRow& row, const TOrder& line, DOrderType kind,
                       const std::vector<RTableDetail>& auditRows,
                       DecimalExtension::MarkedAmounts* prices = nullptr);

  Q_INVOKABLE void plus(const QString& lineId);
  // The remove key: a minus above one piece, else the trash; a double tap
  // removes an unsent line whatever its quantity.
  Q_INVOKABLE void removeKey(const QString& lineId, bool doubleTap);
  Q_INVOKABLE void note(const QString& lineId);
  Q_INVOKABLE void modify(const QString& lineId);
  // Fire (-1) and hold (-2) toggle; the delay key clears a delay or asks for one.
  Q_INVOKABLE void priorityKey(const QString& lineId, int key);
  Q_INVOKABLE void delayKey(const QString& lineId);
  // The quantity text: the calculator "Type in a quantity" from the line's quantity.
  Q_INVOKABLE void quantityTap(const QString& lineId);
  // The "%" key: the discount right's access, then the line's discounts.
  Q_INVOKABLE void discountKey(const QString& lineId);

  // What a quantity typed for the line does to it.
  void quantityEntered(const TOrder& line, double entered);

  // Voids a stored line: its count, then its reason. Cancelling any step
  // changes nothing; stock goes back only once the reason is given.
  QCoro::Task<> voidLine(TOrder line);

 private:
  std::optional<TOrder> lineOf(const QString& lineId) const;
  bool hasPayments() const;
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void inform(const QString& titleKey, const QString& messageKey);
  void minus(const TOrder& line);
  void remove(const TOrder& line);
  void askDelete(const TOrder& line);
  QCoro::Task<> tapDiscount(TOrder line);
  QCoro::Task<> tapRemove(TOrder line, bool doubleTap);
  QCoro::Task<> askReason(TOrder line, std::optional<double> count);
  void reasonFor(TOrder line, std::optional<double> count, bool backToStock);
  void spawn(std::function<QCoro::Task<>()> work, const char* method);

  Services s_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
