#pragma once

#include <functional>
#include <memory>

#include "display/order/order_clients_dialogs.h"
#include "display/order/order_tile_ports.h"
#include "domain/order/order_events.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class OrderDetailItemBloc;

// The order page's dialogs beside its menu tiles, raised through the
// window's dialog host: the modifier selector adds or raises the line, and a
// line increment goes to the line-increment machine, the open-price
// calculator answers with the typed price and a held tile shows its details.
class VelmarOrderTilePorts : public OrderTilePorts {
 public:
  struct Services {
    KitDialogHostLookup dialogHost;
    std::function<void(OrderEvent)> toOrder;
    std::function<void(QString lineId, double step)> incrementLine;
    // The item picture machine the details ask.
    std::function<std::shared_ptr<OrderDetailItemBloc>()> itemPictures;
    // The details' item editor and stop-list entry; absent ones are logged.
    std::function<void(SItem)> editItem;
    std::function<void(SItem)> itemStopList;
    // The clients sheet's services for a to-go order without a client.
    std::function<OrderClientsViews()> clients;
  };

  explicit VelmarOrderTilePorts(Services services) : s_(std::move(services)) {}

  QCoro::Task<std::optional<QString>> openPrice(SItem item) override;
  void chooseModifiers(SItem item, std::vector<SModifier> modifiers, std::vector<TOrder> sameItemLines) override;
  void itemDetails(SItem item) override;
  QCoro::Task<std::optional<bool>> toGoClient(QString clientId) override;
  void incrementLine(QString lineId, double amount) override;

 private:
  void raise(std::shared_ptr<KitOverlayDialog> dialog, const QString& what);

  Services s_;
};
