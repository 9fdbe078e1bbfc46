#include "display/kiosk/kiosk_screens.h"

#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operation_ports.h"
#include "domain/payment/card_payment_services.h"
#include "domain/settings/order_info.h"
#include "domain/usecases/catalogue/get_local_menus.h"
#include "domain/usecases/catalogue/get_local_modifiers.h"
#include "domain/usecases/catalogue/get_local_pictures.h"
#include "domain/usecases/catalogue/s_item_operations.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/devices/get_payment_devices.h"
#include "domain/usecases/devices/reference_lists.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/create_order_for_orderout.h"
#include "domain/usecases/orders/create_remote_order.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"
#include "hardware/printing/receipts/receipt_payment.h"
#include "hardware/printing/receipts/receipt_payment_maker.h"

KioskMenuSelectedBloc::Services kioskMenuSelectedServices(ScreenPorts& ports) {
  KioskMenuSelectedBloc::Services s;
  s.sItemOperations = ports.use<SItemOperations>();
  s.getLocalClients = ports.use<GetLocalClients>();
  s.createRemoteClients = ports.use<CreateRemoteClients>();
  s.updateRemoteClients = ports.use<UpdateRemoteClients>();
  s.syncTable = ports.use<SyncTable>();
  s.getLocalModifiers = ports.use<GetLocalModifiers>();
  s.createRemoteOrder = ports.use<CreateRemoteOrder>();
  s.taxesAndFeesOperations = ports.use<TaxesAndFeesOperations>();
  s.getLocalOrderService = ports.use<GetLocalOrderService>();
  s.getLocalSettings = ports.use<GetLocalSettings>();
  s.updateRemoteOrder = ports.use<UpdateRemoteOrder>();
  s.getOrderShortlink = ports.use<GetOrderShortlink>();
  s.sendSMS = ports.use<SendSMS>();
  s.sendEmail = ports.use<SendEmail>();
  s.getLocalSItemsRecommends = ports.use<GetLocalSItemsRecommends>();
  s.createOrderForOrderout = ports.use<CreateOrderForOrderout>();
  s.getLocalTips = ports.use<GetLocalTips>();
  s.getLocalMenus = ports.use<GetLocalMenus>();
  s.getPaymentDevices = ports.use<GetPaymentDevices>();
  s.orderMath = ports.use<OrderMath>();
  s.getAutomatedPoints = ports.use<GetAutomatedPoints>();
  s.printPaymentReceipt = [&ports](QString orderId, bool isBill,
                                   std::optional<TOrderPriceType> payment) -> QCoro::Task<> {
    ReceiptPaymentArgs args;
    args.orderId = std::move(orderId);
    args.isBill = isBill;
    args.isKiosk = true;
    args.payment = std::move(payment);
    std::shared_ptr<ReceiptPayment> receipt = ports.use<ReceiptPaymentMaker>()->make(args);
    co_await receipt->handle();
  };
  s.newId = [] { return OldUtils::getUniqueID(); };
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.stopList = ports.use<OrderStopList>();
  std::shared_ptr<OrderKitchenTicket> kitchen = ports.use<OrderKitchenTicket>();
  s.printKitchenTicket = [kitchen](QString orderId) -> QCoro::Task<> {
    co_await kitchen->handle(std::move(orderId));
  };
  s.printKitchenBeforePay = [&ports] { return ports.settings().orderInfo.printKitchenReceiptBeforePay(); };
  s.orderOutId = [&ports] { return ports.settings().orderInfo.orderoutId; };
  if (ports.offers<CardPaymentServices>()) {
    std::shared_ptr<CardPaymentServices> card = ports.use<CardPaymentServices>();
    s.terminals = card->terminals;
    s.fiscal = card->fiscal;
  }
  return s;
}

std::shared_ptr<KioskMenuSelectedBloc> kioskMenuSelected(ScreenPorts& ports) {
  return ports.keep<KioskMenuSelectedBloc>(ScreenPorts::Scope::device)(
      [&ports] { return std::make_shared<KioskMenuSelectedBloc>(kioskMenuSelectedServices(ports)); });
}
