#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/s_automated_point.h"
#include "data/models/t_workplace.h"
#include "display/customer_screen/customer_screen_messages.h"

class Clock;
struct MesSocket;

struct CustomerScreenEventCheckInit {};
struct CustomerScreenEventCheckPosConnection {};
// `serial`: the place of the message that caused it among the messages read
// (0 for none).
struct CustomerScreenEventShowWelcomeScreen {
  std::uint64_t serial = 0;
};
struct CustomerScreenEventTOrdersReceived {
  CustomerScreenMessages::Totals totals;
  std::uint64_t serial = 0;
};
struct CustomerScreenEventUpdateInfo {
  CustomerScreenMessages::OrderInfo info;
  std::uint64_t serial = 0;
};
// "-1" removes the pairing.
struct CustomerScreenEventWpidToConnectSelected {
  QString wpid;
};

using CustomerScreenEvent =
    std::variant<CustomerScreenEventCheckInit, CustomerScreenEventCheckPosConnection,
                 CustomerScreenEventShowWelcomeScreen, CustomerScreenEventTOrdersReceived,
                 CustomerScreenEventUpdateInfo, CustomerScreenEventWpidToConnectSelected>;

enum class CustomerScreenListener { loading, itemsReceived, showWelcomeScreen, choosePosToConnect };

struct CustomerScreenState {
  CustomerScreenListener listener = CustomerScreenListener::loading;
  std::optional<SAutomatedPoint> sAutomatedPoint;
  std::vector<TOrder> listOfItems;
  double totalCash = 0;
  double totalCard = 0;
  double taxAmount = 0;
  double feeAmount = 0;
  double discountAmount = 0;
  double subtotal = 0;
  double alreadyPaid = 0;
  double dueAmount = 0;
  std::vector<CustomerScreenWorkplaceModel> listOfWorkplaces;
  QString backgroundImageUrl;

  bool operator==(const CustomerScreenState& other) const;
};

// The customer display: the welcome page while nothing goes on, the paired
// till's order while it is worked on, the workplace chooser while unpaired.
//
//   start:   loading -> (pairing check) -> showWelcomeScreen | choosePosToConnect
//            (a display-role device with no pairing pairs with its own workplace)
//   totals, checkout information: -> itemsReceived; an empty order, a reset or
//            a failed payment on the till -> showWelcomeScreen
//   "customer_screen_update" from anyone: the pairing check again
//   a card payment handed over: 500 ms after the order is read, the payment
//            runs on this device's terminal; the state stays as it is
//
// Messages are read in the order they arrive; only those of the paired till
// (named by the envelope's "wpid") reach the readers.
//
// Lives per screen: made when the display's page opens, closed with it
// (which tells the till "closed").
class CustomerScreenBloc : public Bloc<CustomerScreenEvent, CustomerScreenState> {
 public:
  struct Services {
    std::function<QString()> pairedPos;
    // Writes the pairing with the till (or removes it for "-1"), tells the
    // devices and reads it again.
    std::function<QCoro::Task<>(QString wpid)> connect;
    std::function<QCoro::Task<>(QStringList data, QString status)> send;
    std::function<QCoro::Task<std::vector<CustomerScreenWorkplaceModel>>()> workplaces;
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    // The checkout's view of the order read from the server; none when the
    // server has no such order.
    std::function<QCoro::Task<std::optional<CustomerScreenMessages::OrderInfo>>(QString orderId)> orderInfo;
    // The welcome page's picture, "" for none.
    std::function<QCoro::Task<QString>()> backgroundImageUrl;
    // The order read from the server; none when it has no such order.
    std::function<QCoro::Task<std::optional<AOrder>>(QString orderId)> loadOrder;
    // Takes over the till's card payment on this device's terminal, each time
    // one is handed over.
    std::function<void(AOrder order, QString insertedAmount)> payByCard;
    // Lets the guest choose the receipt of the order, each time it is handed over.
    std::function<void(AOrder order, CustomerScreenMessages::ReceiptChoice choice)> chooseReceipt;
    // Whether an order is paid in full, and the checkout's view of it.
    std::function<bool(const AOrder& order)> isPaid;
    std::function<QCoro::Task<CustomerScreenMessages::OrderInfo>(AOrder order)> infoOf;
    Clock* clock = nullptr;  // the application's clock when none
    bool displayRole = false;
    QString ownWpid;
  };

  explicit CustomerScreenBloc(Services services, QObject* parent = nullptr);
  ~CustomerScreenBloc() override;

  QString name() const override { return QStringLiteral("CustomerScreenBloc"); }

  void onMessage(const MesSocket& message);
  // The guest's receipt step is over: the welcome page for a paid order,
  // the order's totals again for one still open.
  void checkOrderClosed(const AOrder& order);
  // Tells the till the display is gone, then closes.
  void close() override;

 private:
  QCoro::Task<> onCheckInit(const CustomerScreenEventCheckInit& event, Emit& emitter);
  QCoro::Task<> onCheckPosConnection(const CustomerScreenEventCheckPosConnection& event, Emit& emitter);
  QCoro::Task<> onShowWelcome(const CustomerScreenEventShowWelcomeScreen& event, Emit& emitter);
  QCoro::Task<> onTOrders(const CustomerScreenEventTOrdersReceived& event, Emit& emitter);
  QCoro::Task<> onUpdateInfo(const CustomerScreenEventUpdateInfo& event, Emit& emitter);
  QCoro::Task<> onWpidSelected(const CustomerScreenEventWpidToConnectSelected& event, Emit& emitter);
  void sendStatus(const char* status);
  // Whether what message `serial` caused may still be shown: a view of a
  // later message has not been shown yet. Marks it shown.
  bool takesTurn(std::uint64_t serial);

  Services services_;
  std::uint64_t messages_ = 0;
  std::uint64_t shownMessage_ = 0;
};
