#include "display/order/velmar_order_tile_ports.h"

#include "display/order/order_logging.h"
#include "display/order/order_modify_dialog.h"

void VelmarOrderTilePorts::raise(std::shared_ptr<KitOverlayDialog> dialog, const QString& what) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(std::move(dialog))) qCWarning(lcDisplayOrder) << "no window to show" << what;
}

QCoro::Task<std::optional<QString>> VelmarOrderTilePorts::openPrice(SItem item) {
  qCWarning(lcDisplayOrder) << "no open-price calculator for" << item.id;
  co_return std::nullopt;
}

void VelmarOrderTilePorts::chooseModifiers(SItem item, std::vector<SModifier> modifiers,
                                           std::vector<TOrder> sameItemLines) {
  OrderModifyDialog::Actions actions{s_.toOrder, s_.incrementLine};
  raise(std::make_shared<OrderModifyDialog>(std::move(item), std::move(modifiers), std::move(sameItemLines),
                                            std::move(actions)),
        QStringLiteral("the modifier selector"));
}

void VelmarOrderTilePorts::itemDetails(SItem item) { qCWarning(lcDisplayOrder) << "no item details for" << item.id; }

QCoro::Task<std::optional<bool>> VelmarOrderTilePorts::toGoClient(QString) {
  qCWarning(lcDisplayOrder) << "no to-go client picker";
  co_return std::nullopt;
}

void VelmarOrderTilePorts::incrementLine(QString lineId, double amount) {
  if (s_.incrementLine) s_.incrementLine(std::move(lineId), amount);
}
