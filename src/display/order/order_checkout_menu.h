#pragma once

#include <QObject>

#include <functional>
#include <memory>

#include "core/values/reason_type.h"
#include "display/order/order_clients_dialogs.h"
#include "display/screen_ports.h"
#include "domain/checkout/velmar_checkout_ports.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class Navigator;
class OrderCalculatorDialog;

// One question put to the operator through dialogs: every dialog raised
// through it (the first one and those it raises in turn, such as a reason
// or an edit) goes to the real host, and the question is settled by its
// answer or, without one, once all of them have closed.
class OrderDialogQuestion : public QObject, public KitDialogHost {
  Q_OBJECT

 public:
  explicit OrderDialogQuestion(KitDialogHostLookup host, QObject* parent = nullptr);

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
QCoro::Task<std::optional<QString>> pickOrderReason(ScreenPorts& ports, ReasonType type);

// The waiter picker for the order's header, which writes the new waiter
// itself; true once it did.
QCoro::Task<bool> pickOrderEmployee(ScreenPorts& ports, DOrder header);

// Opens the tables to pick a table, for moving lines or for a change of the
// order's table; `picked` runs only when a table was picked, and is dropped
// when the tables are left without one.
void openTablePick(Navigator& navigator, bool movingLines,
                   std::function<void(const SObjectWithOrderId&)> picked);

// The clients sheet and form as the terminal shows them; `chosen` takes the
// id of the client applied.
OrderClientsViews orderClientsViews(ScreenPorts& ports, std::function<void(QString clientId)> chosen);

// The client fields a new client needs ("requiredFields" of the order
// settings, "0,1,2" when unset).
QString orderClientRequiredFields(ScreenPorts& ports);

// The operations log of the order in a dialog over the window, from the
// shared log machine.
void showOrderLogReport(ScreenPorts& ports, QString orderId);

// The Velmar checkout's actions menu in the terminal: the order page's
// dialogs and sheets, the order operations, the tables in their
// changing-the-table mode, the move-order machine and the operations log.
class OrderCheckoutMenu : public VelmarCheckoutPorts {
 public:
  explicit OrderCheckoutMenu(ScreenPorts& ports);

  bool has(Dialog dialog) const override;
  QCoro::Task<std::optional<QString>> editNote(QString note) override;
  QCoro::Task<> updateNote(DOrder header, QString note) override;
  QCoro::Task<> changeClient(DOrder header, QString clientId) override;
  QCoro::Task<std::optional<DiscountChoice>> orderDiscount(DOrder header,
                                                           std::vector<TOrderDiscounts> discounts,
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
  ScreenPorts& ports_;
  // The auto-gratuity's calculator stays under the reason picker until a
  // reason is chosen or refused.
  std::weak_ptr<OrderCalculatorDialog> gratuityCalculator_;
};
