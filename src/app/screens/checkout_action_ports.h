#pragma once

#include "core/values/reason_type.h"

#include <QObject>

#include <memory>

#include "display/checkout/velmar/velmar_checkout_ports.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class OrderCalculatorDialog;
class ServiceRegistry;

// One question put to the operator through dialogs: every dialog raised
// through it (the first one and those it raises in turn, such as a reason
// or an edit) goes to the real host, and the question is settled by its
// answer or, without one, once all of them have closed.
class ShellDialogQuestion : public QObject, public KitDialogHost {
  Q_OBJECT

 public:
  explicit ShellDialogQuestion(KitDialogHostLookup host, QObject* parent = nullptr);

  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override;
  void settle();
  bool settled() const { return settled_; }

 signals:
  void done();

 private:
  KitDialogHostLookup host_;
  int open_ = 0;
  bool settled_ = false;
};

// The second edition's reason picker of a kind over the stored reasons,
// which it reloads when it opens; none when it was closed without one.
QCoro::Task<std::optional<QString>> quendaReasonPicker(ReasonType type);

// The waiter picker for the order's header, which writes the new waiter
// itself; true once it did.
QCoro::Task<bool> shellEmployeePicker(DOrder header);

// The Velmar checkout's actions menu in the terminal: the order page's
// dialogs and sheets, the order operations, the tables in their
// changing-the-table mode and the move-order machine. The operations log
// has no screen in this edition yet, so its entry is not offered.
class ShellVelmarCheckoutPorts : public VelmarCheckoutPorts {
 public:
  ShellVelmarCheckoutPorts(ServiceRegistry& registry, Navigator& navigator);

  bool has(Dialog dialog) const override;
  QCoro::Task<std::optional<QString>> editNote(QString note) override;
  QCoro::Task<> updateNote(DOrder header, QString note) override;
  QCoro::Task<> changeClient(DOrder header, QString clientId) override;
  QCoro::Task<std::optional<DiscountChoice>> orderDiscount(DOrder header, std::vector<TOrderDiscounts> discounts,
                                                           double most) override;
  QCoro::Task<std::optional<SObjectWithOrderId>> pickTable() override;
  void moveOrder(SObjectWithOrderId table, DOrder header) override;
  QCoro::Task<> pickEmployee(DOrder header, NavigateTo navigateTo) override;
  QCoro::Task<std::optional<QString>> pickClient(QString clientId) override;
  QCoro::Task<std::optional<DOrderType>> pickOrderType(DOrderType current) override;
  QCoro::Task<std::optional<ExemptChoice>> taxExempt(QString currentId) override;
  QCoro::Task<std::optional<GratuityValue>> autoGratuityValue(QString hint) override;
  QCoro::Task<std::optional<QString>> autoGratuityReason() override;
  // The second edition's reason picker for a compliment, a void, a discount
  // or the service.
  QCoro::Task<std::optional<QString>> reason(ReasonType type);
  QCoro::Task<bool> writeAutoGratuityChange(QString orderId, QString reason, GratuityValue value,
                                            std::optional<QString> changeRowId) override;
  void showLog(QString orderId) override;

 private:
  ServiceRegistry& registry_;
  Navigator& navigator_;
  // The auto-gratuity's calculator stays under the reason picker until a
  // reason is chosen or refused.
  std::weak_ptr<OrderCalculatorDialog> gratuityCalculator_;
};
