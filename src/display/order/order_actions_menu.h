#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <map>
#include <memory>

#include <qcoro/qcorotask.h>

#include "display/order/order_actions_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// One entry of the order actions menu as the menu draws it.
struct OrderActionsMenuRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(bool tappable MEMBER tappable)

 public:
  QString label;
  QString key;
  bool tappable = true;

  bool operator==(const OrderActionsMenuRow&) const = default;
};

// The order's actions over a scrim, raised through the dialog host; a tap
// on an entry closes it and hands the entry on, a tap beside it only closes.
class OrderActionsMenu : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the order page's actions key")
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)

 public:
  OrderActionsMenu(std::vector<OrderActionsRules::MenuEntry> entries,
                   std::function<void(OrderActionsRules::MenuEntry)> chosen, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* entries() { return &rows_; }
  Q_INVOKABLE void tap(int index);

 private:
  std::vector<OrderActionsRules::MenuEntry> entries_;
  RecordListModel<OrderActionsMenuRow> rows_;
  std::function<void(OrderActionsRules::MenuEntry)> chosen_;
};

// What a tapped entry goes through: its refusal before access, the access
// PIN of its right, its refusal once access was granted, then its action.
// An entry whose action is not handed in is listed but only logged.
class OrderActionsController {
 public:
  struct Services {
    std::shared_ptr<AccessPinPort> accessPin;
    KitDialogHostLookup dialogHost;
    // The snack bar, for a number of milliseconds.
    std::function<void(const QString& text, int ms)> snack;
    std::function<OrderActionsRules::MenuContext()> context;
    std::map<OrderActionsRules::OrderAction, std::function<QCoro::Task<>(OrderLoaded state)>> actions;
  };

  explicit OrderActionsController(Services services);

  // Raises the menu for the loaded order; false when no window shows it.
  bool open(const OrderLoaded& state);
  // The menu's answer for `state`.
  QCoro::Task<> run(OrderActionsRules::MenuEntry entry, OrderLoaded state);

 private:
  void refuse(const OrderActionsRules::Refusal& refusal);

  Services s_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
