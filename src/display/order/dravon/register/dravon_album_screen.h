#pragma once

#include <functional>
#include <memory>

#include "display/order/dravon/dialogs/dravon_dialogs.h"
#include "display/order/dravon/register/dravon_album_register_controller.h"

class DravonDialogsPort;
class ScreenPorts;

// What the Dravon album register is built from in the terminal: the
// engines and machines of the ports, the shell's ways out and the dialogs
// the order feature already has. `items` is the menu side of the signed-in
// employee; `voidPayment` the terminal flow's void of one payment.
DravonAlbumServices dravonAlbumServices(
    ScreenPorts& ports, std::shared_ptr<OrderItemsBloc> items, std::function<QCoro::Task<>()> popToTables,
    std::function<QCoro::Task<>(AOrder order, TOrderPriceType payment, QString note)> voidPayment);

// The page's detail panel: the dialogs port `makePort` builds with the
// links given (close, the menu side's modifier edit, refire), following the
// line the page selects while the detail shows.
std::unique_ptr<QObject> dravonAlbumLineDetail(
    DravonAlbumRegisterController& page, std::function<DravonDialogsPort*(DravonLineDetail::Links)> makePort);
