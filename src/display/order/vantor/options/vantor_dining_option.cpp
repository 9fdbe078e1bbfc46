/*
 * Offers the order kinds as rows and sends the picked one as a change event. The dialog is raised
 * only after the access check has passed, and a pick closes it before the event goes out.
 */
#include "display/order/vantor/options/vantor_dining_option.h"

#include "display/order/order_line_rules.h"
#include "domain/order/order_operations.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"

VantorDiningOptionDialog::VantorDiningOptionDialog(DOrderType current,
                                                   std::function<void(OrderEvent)> toOrder, QObject* parent)
    // Only the kinds an order is stored with: a list-only kind would read
    // back as another.
    : KitOverlayDialog(parent), offered_(OrderLineRules::offeredOrderKinds()), toOrder_(std::move(toOrder)) {
  std::vector<OrderChoiceRow> rows;
  // Rows are built in the order of offered_, because pick uses the row number as an index into it.
  for (DOrderType kind : offered_) rows.push_back({OrderOperations::typeName(kind), kind == current});
  rows_.setRecords(std::move(rows));
}

QUrl VantorDiningOptionDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Order/vantor/options/VantorDiningOptionPanel.qml"));
}

void VantorDiningOptionDialog::pick(int row) {
  if (!isOpen() || row < 0 || row >= static_cast<int>(offered_.size())) return;
  // The callback and the kind are copied first, so nothing after close() reads the dialog's
  // members.
  const std::function<void(OrderEvent)> toOrder = toOrder_;
  const DOrderType kind = offered_[row];
  close();
  if (toOrder) toOrder(OrderEventChangeOrderType{kind});
}

QCoro::Task<> openVantorDiningOption(KitDialogHostLookup host, std::shared_ptr<AccessPinPort> accessPin,
                                     DOrderType current, std::function<void(OrderEvent)> toOrder) {
  if (!accessPin) co_return;
  if (!co_await accessPin->showAccessToFeatureDialog({&ApplicationRights::posOrderChangeType})) co_return;
  // The host is looked up after the wait for access, not before, so a host that changed meanwhile
  // is not used stale.
  KitDialogHost* shown = host ? host() : nullptr;
  if (shown) shown->raise(std::make_shared<VantorDiningOptionDialog>(current, std::move(toOrder)));
}
