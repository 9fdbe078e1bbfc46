/*
 * Connects the kiosk's session bloc and its four screens to the services found in ScreenPorts.
 * registerKioskScreens adds the routes; each route's factory fills a Services struct, mostly with
 * lambdas, and moves it into a new controller. All four take their bloc from kioskMenuSelected,
 * which is how the order and its state carry on from screen to screen. Services a terminal may
 * lack are tested with offers() before use(). Many lambdas hold the ports by reference, so the
 * ports must outlive the routes, the bloc and the controllers.
 */
#include "display/kiosk/kiosk_screens.h"

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/localization.h"
#include "core/utils/old_utils.h"
#include "data/db/shared_db.h"
#include "data/models/c_base_config.h"
#include "display/kiosk/kiosk_logging.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_controller.h"
#include "display/kiosk/screens/checkout/kiosk_checkout_pending_steps.h"
#include "display/kiosk/screens/checkout/kiosk_device_choice_dialog.h"
#include "display/kiosk/screens/kiosk_dialogs.h"
#include "display/kiosk/screens/kiosk_item_card.h"
#include "display/kiosk/screens/kiosk_menu_controller.h"
#include "display/kiosk/screens/kiosk_menu_steps.h"
#include "display/kiosk/screens/kiosk_picture_cache.h"
#include "display/kiosk/screens/kiosk_routes.h"
#include "display/kiosk/screens/kiosk_start_controller.h"
#include "display/kiosk/screens/tips/kiosk_tips_controller.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/work_routes.h"
#include "domain/order/order_math.h"
#include "domain/order/order_operation_ports.h"
#include "domain/order/remove_operations.h"
#include "domain/payment/card_payment_services.h"
#include "domain/settings/currency_utils.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/settings/order_info.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/settings/tips_utils.h"
#include "domain/settings/ui_bloc.h"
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
#include "platform/window_mode/kiosk_window.h"

// Most use cases are looked up once, here, and then shared with the bloc. The lambdas that capture
// the ports look up their service or setting when they are called, long after this function has
// returned.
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
  // The id and the payment come in by value because the coroutine may still be suspended after its
  // caller's variables are gone. The local shared pointer keeps the receipt alive while handle()
  // runs.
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
  // Read at each call rather than copied here, so a value written later is seen by the next call.
  s.preference = [](const QString& key) { return SharedDB::instance().read(key); };
  s.stopList = ports.use<OrderStopList>();
  // The customer's language is the whole application's while they order,
  // and never the terminal's stored one.
  std::shared_ptr<Localization> localization =
      ports.offers<Localization>() ? ports.use<Localization>() : nullptr;
  // Nothing here suspends; it is a coroutine because the bloc awaits it in onLanguageChanged. With
  // no Localization it does nothing, and the bloc still records the new locale and emits its
  // state.
  s.setLocale = [localization](QString code) -> QCoro::Task<> {
    if (localization) localization->showLocale(code);
    co_return;
  };
  std::shared_ptr<OrderKitchenTicket> kitchen = ports.use<OrderKitchenTicket>();
  s.printKitchenTicket = [kitchen](QString orderId) -> QCoro::Task<> {
    co_await kitchen->handle(std::move(orderId));
  };
  // Asked again for each call, as is the id below, instead of being fixed when the bloc is built.
  s.printKitchenBeforePay = [&ports] { return ports.settings().orderInfo.printKitchenReceiptBeforePay(); };
  s.orderOutId = [&ports] { return ports.settings().orderInfo.orderoutId; };
  // sessionExpired awaits this task. Until it finishes the bloc counts the dialog as shown and
  // opens no second one; afterwards it restarts the session timer. The task must therefore last as
  // long as the dialog does.
  s.sessionTimeoutDialog = [&ports](std::shared_ptr<TerminalOperation> terminal,
                                    std::optional<AOrder> unpaid) -> QCoro::Task<> {
    KioskTimeoutDialog::Services d;
    d.terminal = std::move(terminal);
    d.unpaid = std::move(unpaid);
    // The same setting the session timer uses: a value of 60 means an alarm after 60000 ms of
    // idling and 60 passed to the dialog.
    d.timeoutSeconds = KioskInterfaceSettings::sessionTimeout;
    std::shared_ptr<RemoveOperations> remove =
        ports.offers<RemoveOperations>() ? ports.use<RemoveOperations>() : nullptr;
    // Voids the order left unpaid after a failed card payment. The order is a copy, so selecting
    // its lines does not alter the one the dialog holds. Without RemoveOperations the task ends
    // with nothing voided.
    d.removeUnpaid = [remove](AOrder order) -> QCoro::Task<> {
      if (!remove) co_return;
      // Selection comes before the copy into options, so that the order in the options and the
      // lines passed beside it agree.
      for (TOrder& line : order.tOrders) line.isSelected = true;
      RemoveDOrderOptions options;
      options.aOrder = order;
      options.dOrderTaxes = order.tOrderTaxes;
      options.isKiosk = true;
      co_await remove->removeDOrder(order.dOrder, order.tOrders, QStringLiteral("Kiosk"), options);
    };
    Navigator* navigator = &ports.navigator();
    // A raw pointer is captured, so the navigator must outlive the dialog. replaceAll is used
    // rather than push because the customer starts afresh.
    d.toStart = [navigator] { navigator->replaceAll(KioskNewStartRouteArgs{}); };
    co_await raiseKioskDialog(ports.dialogHostLookup(), std::make_shared<KioskTimeoutDialog>(std::move(d)));
  };
  // On a terminal without card services, terminals and fiscal keep their default values.
  if (ports.offers<CardPaymentServices>()) {
    std::shared_ptr<CardPaymentServices> card = ports.use<CardPaymentServices>();
    s.terminals = card->terminals;
    s.fiscal = card->fiscal;
  }
  return s;
}

// The one way to the session bloc in this code. The maker is handed to the ports instead of being
// called here, and the bloc is kept under the device scope, not under a single screen.
std::shared_ptr<KioskMenuSelectedBloc> kioskMenuSelected(ScreenPorts& ports) {
  return ports.keep<KioskMenuSelectedBloc>(ScreenPorts::Scope::device)(
      [&ports] { return std::make_shared<KioskMenuSelectedBloc>(kioskMenuSelectedServices(ports)); });
}

void reloadKioskMenu(ScreenPorts& ports) {
  // Checked first because kioskMenuSelected below could otherwise create a bloc, and with it a
  // kiosk session, just to reload its menu.
  if (!ports.holds<KioskMenuSelectedBloc>()) return;
  KioskMenuLoadEvent reload;
  reload.isInit = true;
  kioskMenuSelected(ports)->add(std::move(reload));
}

namespace {

// Builds the steps the menu screen runs for the bloc. The caller passes its own bloc so that the
// steps and the controller work on the same order.
std::shared_ptr<KioskMenuSteps> kioskMenuSteps(ScreenPorts& ports,
                                               std::shared_ptr<KioskMenuSelectedBloc> bloc) {
  KioskDialogSteps::Services s;
  s.dialogHost = ports.dialogHostLookup();
  s.bloc = bloc;
  s.navigator = &ports.navigator();
  // Without PhoneFormatUtils the mask function stays empty; when present, it asks for the format
  // at each call.
  if (ports.offers<PhoneFormatUtils>()) {
    std::shared_ptr<PhoneFormatUtils> phone = ports.use<PhoneFormatUtils>();
    s.phoneMask = [phone] { return phone->format(); };
  }
  // The voice flag is read when checkout opens, not when the steps are built. The task ends once
  // the route is pushed and does not wait for the customer to leave checkout.
  s.openCheckout = [&ports, bloc]() -> QCoro::Task<> {
    KioskCheckoutRouteArgs args;
    args.isVoiceAvailable = bloc->isVoiceAvailable;
    ports.navigator().push(args);
    co_return;
  };
  std::shared_ptr<UIBloc> ui = ports.offers<UIBloc>() ? ports.use<UIBloc>() : nullptr;
  KitDialogHostLookup host = ports.dialogHostLookup();
  // The state arrives by reference, so it has to be handed to the card before the first co_await;
  // after a suspension the caller's object may be gone. Host, bloc and ui are captured by value
  // and need no ports later.
  s.openItemCard = [host, bloc, ui](const KioskItemModifiersSelectRequiredState& shown) -> QCoro::Task<> {
    KioskItemCard::Services card;
    card.bloc = bloc;
    if (ui) card.formatPrice = [ui](double price) { return ui->formatPriceText(price); };
    // Held in a local variable because back() may still be called on the card after the await.
    auto raised = std::make_shared<KioskItemCard>(std::move(card), shown);
    // Without a window the machine would wait for the card for ever.
    if (!co_await raiseKioskDialog(host, raised)) raised->back();
  };
  return std::make_shared<KioskDialogSteps>(std::move(s));
}

// Changes the displayed language alone. The bloc's own locale field is set in onLanguageChanged,
// and a terminal without Localization keeps its texts as they are.
void setKioskLanguage(ScreenPorts& ports, QString code) {
  std::shared_ptr<Localization> localization =
      ports.offers<Localization>() ? ports.use<Localization>() : nullptr;
  if (!localization) return;
  localization->showLocale(code);
}

// The customer's choice among the card devices, the dialog the summary also
// raises; closed without one (the window went away), the first device pays.
KioskMenuSelectedBloc::DeviceChooser kioskDeviceChoice(ScreenPorts& ports) {
  KitDialogHostLookup host = ports.dialogHostLookup();
  // The list is taken by value because the dialog's task may outlast the caller's copy.
  return [host](std::vector<SPaymentDevice> devices) -> QCoro::Task<std::optional<SPaymentDevice>> {
    co_return co_await KioskDeviceChoiceDialog::ask(host, std::move(devices));
  };
}

// Voids the whole kiosk order, every line selected, with the reason given.
std::function<QCoro::Task<>(AOrder, QString)> kioskVoidOrder(ScreenPorts& ports) {
  // Looked up without an offers() test, unlike in the timeout dialog, so the checkout and tips
  // routes need RemoveOperations to be present.
  std::shared_ptr<RemoveOperations> remove = ports.use<RemoveOperations>();
  return [remove](AOrder order, QString reason) -> QCoro::Task<> {
    // The selection must be set before options copies the order; otherwise that copy would hold
    // lines not marked for removal.
    for (TOrder& line : order.tOrders) line.isSelected = true;
    RemoveDOrderOptions options;
    options.aOrder = order;
    options.dOrderTaxes = order.tOrderTaxes;
    options.isKiosk = true;
    co_await remove->removeDOrder(order.dOrder, order.tOrders, std::move(reason), std::move(options));
  };
}

// The card devices of the kiosk's card payment type ("slipid").
std::function<QCoro::Task<std::vector<SPaymentDevice>>()> kioskCardDevices(ScreenPorts& ports) {
  std::shared_ptr<GetPaymentDevices> devices = ports.use<GetPaymentDevices>();
  return [devices]() -> QCoro::Task<std::vector<SPaymentDevice>> {
    // The type is read at each call. Only a missing value falls back to "1"; a stored empty text
    // is used as it stands.
    const QString slipId = SharedDB::instance().read(QStringLiteral("slipid")).value_or(QStringLiteral("1"));
    const std::optional<SPaymentDevices> found = co_await devices->getDeviceByPriceTypeId(slipId);
    // A type with no device record gives an empty list, so callers need not tell it from a record
    // that lists none.
    co_return found ? found->list : std::vector<SPaymentDevice>{};
  };
}

}  // namespace

// The same cache the start screen's prefetch fills, so pictures fetched ahead serve the QML images
// loaded through this factory.
QQmlNetworkAccessManagerFactory& kioskPictureCache() {
  return KioskPictureCache::terminal();
}

// The factories run after this function has returned. They therefore copy guestFacing but refer to
// the ports, which must still exist whenever a screen opens.
void registerKioskScreens(ScreenRoutes& routes, ScreenPorts& ports, std::function<void(bool)> guestFacing) {
  routes.add(screenRoute<KioskNewStartRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskStartScreen.qml", RecordRule::fromPath, {},
      [&ports, guestFacing](const KioskNewStartRouteArgs&) {
        KioskStartController::Services s;
        s.bloc = kioskMenuSelected(ports);
        s.navigator = &ports.navigator();
        s.accessPin = &ports.accessPin();
        s.enterFullScreen = [](QObject* window) { KioskWindow::platform().enter(window); };
        s.leaveFullScreen = [](QObject* window) { KioskWindow::platform().leave(window); };
        s.stopKioskMode = [] { qCInfo(lcDisplayKiosk) << "kiosk mode stopped"; };
        s.guestFacing = guestFacing;
        s.prefetch = [](QStringList addresses) { KioskPictureCache::terminal().fetchAhead(addresses); };
        std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
        // Keeps "no row" apart from "empty row": the first gives nullopt, the second an empty
        // text. The menu route below turns both into "en".
        s.workplaceLanguage = [settings]() -> QCoro::Task<std::optional<QString>> {
          const std::optional<CBaseConfig> row =
              co_await settings->getSettingByNameConfig(QStringLiteral("app.language"));
          if (!row) co_return std::nullopt;
          co_return row->keyValue;
        };
        std::shared_ptr<Localization> localization =
            ports.offers<Localization>() ? ports.use<Localization>() : nullptr;
        s.setLocale = [localization](QString code) -> QCoro::Task<> {
          if (localization) localization->showLocale(code);
          co_return;
        };
        // Asks for ownLocale, the terminal's own language, which showLocale leaves alone while a
        // customer orders in another. Without Localization the answer is "en".
        s.terminalLanguage = [localization] {
          return localization ? localization->ownLocale() : QStringLiteral("en");
        };
        s.writePreference = [](QString key, QString value) {
          // The callback is an ordinary function and cannot await the write, so the write is
          // started on its own and a failure goes to the kiosk log under these two names.
          spawnGuarded([key, value] { return SharedDB::instance().write(key, value); }, lcDisplayKiosk(),
                       QStringLiteral("KioskNewStartScreen"), QStringLiteral("lastNavigate"));
        };
        return std::make_unique<KioskStartController>(std::move(s));
      }));
  routes.add(screenRoute<KioskNewMenuSelectedRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Kiosk/screens/KioskMenuScreen.qml", RecordRule::fromPath, {},
      [&ports](const KioskNewMenuSelectedRouteArgs& args) {
        KioskMenuController::Services s;
        s.bloc = kioskMenuSelected(ports);
        s.navigator = &ports.navigator();
        // Needs s.bloc to be filled already; the line order matters here.
        s.steps = kioskMenuSteps(ports, s.bloc);
        s.itemOperations = ports.use<SItemOperations>();
        s.modifiers = ports.use<GetLocalModifiers>();
        s.dialogHost = ports.dialogHostLookup();
        std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
        s.workplaceLanguage = [settings]() -> QCoro::Task<QString> {
          const std::optional<CBaseConfig> row =
              co_await settings->getSettingByNameConfig(QStringLiteral("app.language"));
          // A missing row and an empty value both give "en", so the controller always gets a
          // language code from this call.
          co_return row && !row->keyValue.isEmpty() ? row->keyValue : QStringLiteral("en");
        };
        s.setLocale = [&ports](QString code) { setKioskLanguage(ports, std::move(code)); };
        // The formatter is set only when UIBloc is offered; otherwise the controller receives an
        // empty function.
        if (ports.offers<UIBloc>()) {
          std::shared_ptr<UIBloc> ui = ports.use<UIBloc>();
          s.formatPrice = [ui](double price) { return ui->formatPriceText(price); };
        }
        return std::make_unique<KioskMenuController>(std::move(s), args.keyboardText);
      }));
  routes.add(screenRoute<KioskCheckoutRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Kiosk/screens/checkout/KioskCheckoutScreen.qml", RecordRule::fromPath, {},
      [&ports](const KioskCheckoutRouteArgs& args) {
        KioskCheckoutController::Services s;
        s.bloc = kioskMenuSelected(ports);
        s.navigator = &ports.navigator();
        s.dialogHost = ports.dialogHostLookup();
        // Built from the three fields above, so they must be assigned first. Steps and controller
        // then share one bloc, one dialog host and one navigator.
        s.steps = std::make_shared<KioskCheckoutPendingSteps>(s.bloc, s.dialogHost, s.navigator);
        if (ports.offers<UIBloc>()) {
          std::shared_ptr<UIBloc> ui = ports.use<UIBloc>();
          s.formatPrice = [ui](double price) { return ui->formatPriceText(price); };
        }
        s.voidOrder = kioskVoidOrder(ports);
        s.cardDevices = kioskCardDevices(ports);
        return std::make_unique<KioskCheckoutController>(std::move(s), args.isVoiceAvailable);
      }));
  // The only route here whose rule is RecordRule::required: its arguments carry the order lines,
  // the order and the note.
  routes.add(screenRoute<KioskCheckoutTipsRouteArgs>(
      "qrc:/qt/qml/Velmar/Display/Kiosk/screens/tips/KioskTipsScreen.qml", RecordRule::required, {},
      [&ports](const KioskCheckoutTipsRouteArgs& args) {
        KioskTipsController::Services s;
        s.bloc = kioskMenuSelected(ports);
        s.navigator = &ports.navigator();
        s.dialogHost = ports.dialogHostLookup();
        if (ports.offers<UIBloc>()) {
          std::shared_ptr<UIBloc> ui = ports.use<UIBloc>();
          s.formatPrice = [ui](double price) { return ui->formatPriceText(price); };
        }
        // Read at each call, whereas the currency symbol and phone mask below are copied once and
        // stay fixed for this controller.
        s.tipUse = [&ports] { return ports.settings().tips.tipsEnabled(); };
        std::shared_ptr<GetLocalSettings> settings = ports.use<GetLocalSettings>();
        s.tipsWithTaxes = [settings]() -> QCoro::Task<bool> {
          const QString value = co_await settings->getSettingByName(QStringLiteral("print_tips_suggestion"));
          // The comparison is exact: "1" and "true" switch it on, while "TRUE", "yes" or an empty
          // value leave it off.
          co_return value == QLatin1String("1") || value == QLatin1String("true");
        };
        s.currencySymbol = ports.settings().currency.currency();
        s.chooseDevice = kioskDeviceChoice(ports);
        s.phoneMask = ports.settings().phoneFormat.format();
        s.voidOrder = kioskVoidOrder(ports);
        s.cardDevices = kioskCardDevices(ports);
        // When the route brings no order, the controller starts with a default AOrder and still
        // receives the lines.
        return std::make_unique<KioskTipsController>(std::move(s), args.lines, args.order.value_or(AOrder{}),
                                                     args.note);
      }));
}
