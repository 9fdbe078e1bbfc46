#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc.h"
#include "core/clock.h"
#include "core/json/json.h"
#include "data/models/order_header.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_menu.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_picture.h"
#include "data/models/s_tip.h"
#include "display/kiosk/engine/kiosk_menu_selected_events.h"
#include "display/kiosk/engine/kiosk_menu_selected_states.h"
#include "domain/order/order_enums.h"
#include "domain/payment/fiscal_types.h"
#include "domain/payment/terminal_operation.h"

class CreateOrderForOrderout;
class CreateRemoteClients;
class CreateRemoteOrder;
class GetAutomatedPoints;
class GetLocalClients;
class GetLocalMenus;
class GetLocalModifiers;
class GetLocalOrderService;
class GetLocalSettings;
class GetLocalSItemsRecommends;
class GetLocalTips;
class GetOrderShortlink;
class GetPaymentDevices;
class OrderMath;
class OrderStopList;
class SendEmail;
class SendSMS;
class SItemOperations;
class SyncTable;
class TaxesAndFeesOperations;
class TerminalOperation;
class UpdateRemoteClients;
class UpdateRemoteOrder;

// The one state machine of the self-service kiosk, held for the whole
// application and never closed: a session ends with KioskOrderCancelEvent,
// which resets the session in place.
//
//   Initial --load(isInit)--> InProgress --> MenuLoaded <--load-- (category taps)
//   MenuLoaded --select--> ItemSelected | ModifiersSelectRequired (the item card)
//   card --modifier change--> ModifiersOrderChanged --add--> ItemSelected
//   card --close--> ModifiersSelecteCanceled;  panel --change--> OrderChanged
//   any --cancel--> Initial
//
// Item selections, line changes, modifier changes and submissions are each
// handled one at a time in arrival order; every other event starts at once.
// Events the machine sends itself arrive after the sending handler has run
// to its next wait.
class KioskMenuSelectedBloc : public Bloc<KioskMenuSelectedEvent, KioskMenuState> {
 public:
  // The use cases, by the names the handlers call them. Voice ordering is
  // not offered, so none of its services is taken.
  struct Services {
    std::shared_ptr<SItemOperations> sItemOperations;
    std::shared_ptr<GetLocalClients> getLocalClients;
    std::shared_ptr<CreateRemoteClients> createRemoteClients;
    std::shared_ptr<UpdateRemoteClients> updateRemoteClients;
    std::shared_ptr<SyncTable> syncTable;
    std::shared_ptr<GetLocalModifiers> getLocalModifiers;
    std::shared_ptr<CreateRemoteOrder> createRemoteOrder;
    std::shared_ptr<TaxesAndFeesOperations> taxesAndFeesOperations;
    std::shared_ptr<GetLocalOrderService> getLocalOrderService;
    std::shared_ptr<GetLocalSettings> getLocalSettings;
    std::shared_ptr<UpdateRemoteOrder> updateRemoteOrder;
    std::shared_ptr<GetOrderShortlink> getOrderShortlink;
    std::shared_ptr<SendSMS> sendSMS;
    std::shared_ptr<SendEmail> sendEmail;
    std::shared_ptr<GetLocalSItemsRecommends> getLocalSItemsRecommends;
    std::shared_ptr<CreateOrderForOrderout> createOrderForOrderout;
    std::shared_ptr<GetLocalTips> getLocalTips;
    std::shared_ptr<GetLocalMenus> getLocalMenus;
    std::shared_ptr<GetPaymentDevices> getPaymentDevices;
    std::shared_ptr<GetAutomatedPoints> getAutomatedPoints;
    // Prints the customer's paper of a stored order on the bill printers:
    // a bill (no payment yet) or the receipt of the given payment row.
    std::function<QCoro::Task<>(QString orderId, bool isBill, std::optional<TOrderPriceType> payment)>
        printPaymentReceipt;
    // The totals calculation that prices the lines.
    std::shared_ptr<OrderMath> orderMath;
    std::function<QString()> newId;
    // A preference of the device ("apid").
    std::function<std::optional<QString>(const QString&)> preference;
    // Told when a receipt or contacts handler has run to its end, however
    // it ended (they emit nothing on success).
    std::function<void()> receiptHandled;
    // Told of every event the machine sends itself, as it is sent.
    std::function<void(const KioskMenuSelectedEvent&)> posted;
    // The time-out dialog ("Still with us?") on the screen that started the
    // timer, with the terminal of the last card payment and the order a card
    // failure left unpaid; done when it closes, whatever its answer.
    std::function<QCoro::Task<>(std::shared_ptr<TerminalOperation> terminal, std::optional<AOrder> unpaid)>
        sessionTimeoutDialog;
    // Whether the application's root navigator is still there to restart
    // the timer on.
    std::function<bool()> navigatorMounted;
    // Switches the language of the whole application.
    std::function<QCoro::Task<>(QString locale)> setLocale;
    // Lowers the stop list by the sold lines: the rows to send.
    std::shared_ptr<OrderStopList> stopList;
    // Prints the kitchen ticket of a stored order.
    std::function<QCoro::Task<>(QString orderId)> printKitchenTicket;
    // "print_kitchen_reciept_before_pay" of the order settings.
    std::function<bool()> printKitchenBeforePay;
    // The card terminals and the fiscal service of this build.
    TerminalOperations terminals;
    FiscalSend fiscal;
    // The order-out channel of the order settings ("" without one).
    std::function<QString()> orderOutId;
  };

  explicit KioskMenuSelectedBloc(Services services);
  QString name() const override { return QStringLiteral("KioskMenuSelectedBloc"); }

  // Follows the option "divide_on_add" of a loaded "interface.kiosk" object:
  // "0" keeps every add on its own line, anything else (or no value) merges
  // a repeated item into its line again.
  void followDivideOnAdd(const Json& kioskOptions);

  // Starts the session's inactivity timer afresh (every kiosk screen on
  // opening and on each customer action): after "session_timeout" seconds
  // without a restart the time-out dialog opens, unless a card payment is
  // waiting on the terminal (the timer then runs again) or the dialog is up.
  void startSessionTimer();
  // What a session timer that runs out does in `state`: a card payment
  // waiting on the terminal only restarts it, an open dialog leaves it
  // stopped, anything else asks the customer, with the order a card failure
  // left unpaid.
  struct SessionExpiry {
    enum Kind { restartTimer, askCustomer, nothing } kind = nothing;
    std::optional<AOrder> unpaid;
  };
  static SessionExpiry sessionExpiryIn(const KioskMenuState& state, bool canShowTimeoutDialog);

  // The selected lines as the checkout prices them: fresh lines of the
  // first seat, their modifiers without those taken off (quantity 0), each
  // sale sum times the line's quantity.
  static std::vector<TOrder> checkoutLines(const std::vector<TOrder>& selected);
  // The note a payment sends: the customer's note, then the dining option
  // and the contacts given, built afresh for each submission.
  QString paymentNote() const;

  // A tip as an amount: the amount itself, or a percent of the subtotal.
  static double tipOf(std::optional<double> tip, bool isAmount, double subtotal);

  // What the kiosk screens ask as they open. The start screen: the last
  // session cancelled and the options loaded again.
  void startScreenOpened();
  // The menu: the timer started, no lines, the whole menu loaded.
  void menuScreenOpened();
  // The order summary: the timer started and the lines priced; answers the
  // note its field starts with.
  QString checkoutScreenOpened();
  // The customer's choice among the card devices, which cannot be
  // dismissed.
  using DeviceChooser =
      std::function<QCoro::Task<std::optional<SPaymentDevice>>(std::vector<SPaymentDevice> devices)>;
  // The tips screen: a tip chosen first when tips are used and defined,
  // else the card payment straight away.
  QCoro::Task<> tipsScreenOpened(std::vector<TOrder> lines, AOrder shown, bool tipUse, DeviceChooser choose);
  // The card payment of the shown order with its tip amount, on the device
  // chosen when the card type has two or more.
  QCoro::Task<> choosePayment(std::vector<TOrder> lines, AOrder shown, DeviceChooser choose, double tip = 0);

  // The lines priced as a blank kiosk order: their subtotal.
  QCoro::Task<double> checkOrder(std::vector<TOrder> lines);

  // The session, as the handlers keep it.
  std::map<QString, std::vector<SItem>> categoryItems;
  std::map<QString, std::vector<SItem>> subCategories;  // "0": the top categories
  std::optional<QString> locale;
  std::optional<SClient> client;
  std::optional<SItem> selectedCategory;
  std::optional<SItem> selectedInnerCategory;
  std::optional<SItem> selectedInnerInnerCategory;
  SharedItems allItems;
  std::optional<AOrder> order;
  std::vector<TOrder> tOrders;  // newest first
  bool isOrderOpen = false;
  std::vector<STip> tips;
  std::optional<SItemsRecommended> itemsRecommended;
  QString apid;
  std::optional<QString> categoryTitle;
  std::optional<SAutomatedPoint> automatedPoint;
  std::optional<QString> aiApiKey;
  bool isVoiceAvailable = false;
  bool isPaymentCanceled = false;
  QString customerName;  // from the contacts step
  QString email;
  QString phone;
  bool isContactsAsked = false;
  QString feesName = QStringLiteral("fees");
  QString taxesAndFeesId;
  double feesAmount = 0;
  double feesPercent = 0;
  double tipAmount = 0;
  std::optional<QString> tipId;
  // A percent tip is taken of the subtotal and the taxes
  // ("print_tips_suggestion"), as the tips screen shows and charges it.
  bool tipsWithTaxes = false;
  NetworkRequestType networkRequestType = NetworkRequestType::initial;
  std::optional<SItem> selectedItem;
  std::vector<SModifier> modifiers;
  SMenus menus;
  DOrderType dOrderType = DOrderType::kiosk;
  kiosk::OrderType orderType = kiosk::OrderType::dineIn;
  QString orderNote;
  SharedGroups groupedModifiers = std::make_shared<GroupedModifiers>();
  // Replaced by each start of the session timer; the first one does nothing.
  std::unique_ptr<Clock::Alarm> sessionTimer;
  bool canShowTimeoutDialog = true;
  bool isTimeoutDialogShown = false;
  std::shared_ptr<TerminalOperation> terminal;
  bool mergeSameItems = true;

 private:
  QCoro::Task<> onItemsSelected(const KioskItemSelectEvent& event, Emit& out);
  QCoro::Task<> onItemsLoaded(const KioskMenuLoadEvent& event, Emit& out);
  QCoro::Task<> onOrderChanged(const KioskOrderChangeEvent& event, Emit& out);
  QCoro::Task<> onOrderCancel(const KioskOrderCancelEvent& event, Emit& out);
  QCoro::Task<> onModifiersSelectCancel(const KioskModifiersSelectCancelEvent& event, Emit& out);
  QCoro::Task<> onModifiersOrderChange(const KioskModifiersOrderChangeEvent& event, Emit& out);
  QCoro::Task<> onOrderSubmitted(const KioskOrderSubmittedEvent& event, Emit& out);
  QCoro::Task<> priceCheckout(const KioskOrderSubmittedEvent& event, std::vector<SItem> recommended,
                              Emit& out);
  QCoro::Task<> onTipSelected(const KioskTipSelected& event, Emit& out);
  // Creates the order of a payment on the back office; the created order,
  // or nothing after emitting the failure.
  QCoro::Task<std::optional<AOrder>> createPaymentOrder(const KioskOrderSubmittedEvent& event, Emit& out);
  QCoro::Task<> payAtCounter(const KioskOrderSubmittedEvent& event, Emit& out);
  QCoro::Task<> payByCard(const KioskOrderSubmittedEvent& event, Emit& out);
  QCoro::Task<> chargeCard(AOrder created, double tip, std::optional<SPaymentDevice> device, Emit& out,
                           bool isRetry = false);
  // Stores the paid order, pushes it to the order-out channel and prints
  // its kitchen ticket; emits the success or the failure.
  QCoro::Task<std::optional<AOrder>> updatePaidOrder(const AOrder& paid, TOrderPriceType row);
  QCoro::Task<> storePaidOrder(AOrder paid, TOrderPriceType row, double tip, QString provider, Emit& out);
  // The stored paid order pushed to the order-out channel and its kitchen
  // ticket printed; emits the success or the push failure.
  QCoro::Task<> finishStoredOrder(AOrder stored, QString paymentId, double tip, Emit& out);
  QCoro::Task<> onTryAgainPayOrder(const RepayOrder& event, Emit& out);
  QCoro::Task<> repayOrder(const RepayOrder& event, Emit& out);
  QCoro::Task<> onPayAtCounter(const PayAtCounter& event, Emit& out);
  QCoro::Task<> onLanguageChanged(const KioskLanguageChanged& event, Emit& out);
  QCoro::Task<> onGetKioskUiSettings(const KioskGetSettingsEvent& event, Emit& out);
  QCoro::Task<> onStartVoiceListening(const AIStartVoiceListeningEvent& event, Emit& out);
  void sessionExpired();

  QCoro::Task<> onOrderPrint(const KioskOrderPrintEvent& event, Emit& out);
  QCoro::Task<> onOrderSendEmail(const KioskOrderSendEmailEvent& event, Emit& out);
  QCoro::Task<> onOrderSendPhone(const KioskOrderSendPhoneEvent& event, Emit& out);
  QCoro::Task<> onClientChoosed(const KioskClientChoosed& event, Emit& out);
  enum class ReceiptChannel { print, email, sms };
  // Finds the customer of a receipt among the local clients, or creates
  // them, links them to the order and stores it; the clients pulled again.
  // False when the machine closed meanwhile.
  QCoro::Task<bool> linkReceiptClient(AOrder& order, ReceiptChannel channel, QString phone, QString email,
                                      Emit& out);
  QCoro::Task<> storeClientOf(AOrder& order, const QString& clientId);
  // "<print name> #<number>: <link>", or nothing after emitting the
  // failure of an empty link.
  QCoro::Task<std::optional<QString>> receiptMessage(const AOrder& order, const std::optional<QString>& paymentId,
                                                     Emit& out);
  // Whether it went (an empty phone sends nothing and counts as sent), and
  // the reason when it did not.
  QCoro::Task<std::pair<bool, QString>> sendSms(QString phone, QString message);
  QCoro::Task<bool> smsReceipt(const QString& phone, const QString& message, Emit& out);
  QCoro::Task<bool> emailReceipt(const QString& email, const QString& message, Emit& out);
  // The receipt's link by text or e-mail (`channel`) to its customer, who is
  // found or made first; a failure is logged under `handler` and emitted.
  QCoro::Task<> sendReceiptLink(AOrder order, std::optional<QString> paymentId, ReceiptChannel channel,
                                QString phone, QString email, QString handler, Emit& out);

  // What the menu load resolves.
  struct Lists {
    std::vector<SItem> entries;
    std::vector<SItem> second;
    std::vector<SItem> third;
  };
  QCoro::Task<> loadMenu(const KioskMenuLoadEvent& event, Emit& out);
  // The helpers below read on the handler's behalf and, like it, touch
  // nothing of the machine once `out` is no longer active: what they give
  // back then is empty and goes unused.
  QCoro::Task<std::vector<SItem>> onCategoryCheckItems(std::optional<SItem> category, const Emit& out);
  QCoro::Task<std::vector<SItem>> onCategoryCheckCategory(std::optional<SItem> category, const Emit& out);
  QCoro::Task<Lists> getItemsFromCategory(const Emit& out);
  QCoro::Task<Lists> getItemsFromInnerCategory(std::vector<SItem> second, const Emit& out);
  QCoro::Task<Lists> getItemsFromInnerInnerCategory(std::vector<SItem> second, std::vector<SItem> third,
                                                    const Emit& out);
  QCoro::Task<Lists> descendFromTop(const Emit& out);
  QCoro::Task<> loadTopCategories(const Emit& out);

  QCoro::Task<> selectItem(const KioskItemSelectEvent& event, Emit& out);
  // Items recommended with an item (or, without rows of its own, its
  // catalog): only items without modifiers.
  QCoro::Task<std::vector<SItem>> recommendationsOf(QString itemId, QString parentId, const Emit& out);
  // A recommended item's line, or one more of its line when the order has one.
  QCoro::Task<> addRecommended(const SItem& item, const QString& note, const Emit& out);
  QCoro::Task<std::vector<SNDSType>> typesOrDefaults(QString itemId, const Emit& out);

  void postSubmission();
  void post(KioskMenuSelectedEvent event);
  static bool isCardUp(const KioskMenuState& state);

  Services s_;
};
