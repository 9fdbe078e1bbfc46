/*
 * Connects menu tiles to the dialogs they open and to the order's callbacks. The dialog host is
 * looked up anew for each dialog, and a missing or refusing host is logged rather than treated as
 * fatal. Most dialogs are raised and left to report through the callbacks they were given, while
 * the open-price and to-go client requests are coroutines whose caller waits for an answer.
 */
#include "display/order/velmar_order_tile_ports.h"

#include <qcoro/qcorosignal.h>

#include "core/l10n/app_localizations.h"
#include "data/models/order_utils.h"
#include "display/order/order_dialogs.h"
#include "display/order/order_item_detail_widget.h"
#include "display/order/order_logging.h"
#include "display/order/order_modify_dialog.h"
#include "domain/rights/application_rights.h"

void VelmarOrderTilePorts::raise(std::shared_ptr<KitOverlayDialog> dialog, const QString& what) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  if (!host || !host->raise(std::move(dialog))) qCWarning(lcDisplayOrder) << "no window to show" << what;
}

QCoro::Task<std::optional<QString>> VelmarOrderTilePorts::openPrice(SItem item) {
  KitDialogHost* host = s_.dialogHost ? s_.dialogHost() : nullptr;
  auto calculator = std::make_shared<OpenPriceCalcualtor>(
      AppLocalizations::instance().text(u"orderOrderScreenOrderItemItemWeight"), OrderUtils::priceIncreaseFactor());
  // The pointer is copied here, not moved, because the calculator is read again once it has
  // closed.
  if (!host || !host->raise(calculator)) {
    qCWarning(lcDisplayOrder) << "no window to show the open-price calculator for" << item.id;
    co_return std::nullopt;
  }
  // If the calculator has already closed by now, its signal is past and waiting for it would never
  // end, hence the check first.
  if (calculator->isOpen()) co_await qCoro(calculator.get(), &KitOverlayDialog::closed);
  co_return calculator->entered();
}

void VelmarOrderTilePorts::chooseModifiers(SItem item, std::vector<SModifier> modifiers,
                                           std::vector<TOrder> sameItemLines) {
  // Both callbacks are copied out of s_, so they remain available for the next dialog and for
  // incrementLine().
  OrderModifyDialog::Actions actions{s_.toOrder, s_.incrementLine};
  raise(std::make_shared<OrderModifyDialog>(std::move(item), std::move(modifiers), std::move(sameItemLines),
                                            std::move(actions)),
        QStringLiteral("the modifier selector"));
}

void VelmarOrderTilePorts::itemDetails(SItem item) {
  OrderItemDetailWidget::Rights rights;
  rights.items = ApplicationRights::sItems.view;
  rights.stopList = ApplicationRights::posOrderStopList.view;
  raise(std::make_shared<OrderItemDetailWidget>(std::move(item), s_.itemPictures ? s_.itemPictures() : nullptr,
                                                OrderItemDetailWidget::Actions{s_.editItem, s_.itemStopList}, rights),
        QStringLiteral("the item details"));
}

// An empty result here can mean that no client services were supplied; otherwise the picker's own
// answer is passed on unchanged.
QCoro::Task<std::optional<bool>> VelmarOrderTilePorts::toGoClient(QString clientId) {
  if (!s_.clients) {
    qCWarning(lcDisplayOrder) << "no to-go client picker";
    co_return std::nullopt;
  }
  co_return co_await pickOrderClient(s_.clients(), std::move(clientId));
}

void VelmarOrderTilePorts::incrementLine(QString lineId, double amount) {
  // Calling an empty std::function throws, so without a callback the increment is dropped.
  if (s_.incrementLine) s_.incrementLine(std::move(lineId), amount);
}
