/*
 * Drives the customer display from the till's messages. onMessage() turns a message into an event,
 * or starts a guarded read whose result becomes an event or a call to a service; the handlers then
 * emit the next state. Messages that change the page get a rising number, and takesTurn() compares
 * it with the last one shown, so a slow read cannot cover a newer page. Start-up and pairing
 * changes both lead to the pairing check, which picks the welcome page, the device's own workplace
 * or the chooser.
 */
#include "display/customer_screen/customer_screen_bloc.h"

#include <QPointer>

#include <stdexcept>

#include "core/async/guarded.h"
#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "data/sources/socket/mes_socket.h"
#include "display/customer_screen/customer_screen_logging.h"

namespace {

const QString kCustomerScreenBlocClass = QStringLiteral("CustomerScreenBloc");
// The till's checkout closes its own payment step first.
constexpr qint64 kCustomerScreenPayDelayMs = 500;

// Compares the lines in order and by these five fields only. Two states whose lines differ in some
// other field of TOrder are therefore equal, so a newly displayed field has to be added here.
bool customerScreenSameLines(const std::vector<TOrder>& a, const std::vector<TOrder>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].id != b[i].id || a[i].name != b[i].name || a[i].quantity != b[i].quantity ||
        a[i].price != b[i].price || a[i].parentid != b[i].parentid)
      return false;
  }
  return true;
}

}  // namespace

bool CustomerScreenState::operator==(const CustomerScreenState& o) const {
  return listener == o.listener && sAutomatedPoint == o.sAutomatedPoint &&
         customerScreenSameLines(listOfItems, o.listOfItems) && totalCash == o.totalCash &&
         totalCard == o.totalCard && taxAmount == o.taxAmount && feeAmount == o.feeAmount &&
         discountAmount == o.discountAmount && subtotal == o.subtotal && alreadyPaid == o.alreadyPaid &&
         dueAmount == o.dueAmount && listOfWorkplaces == o.listOfWorkplaces &&
         backgroundImageUrl == o.backgroundImageUrl;
}

CustomerScreenBloc::CustomerScreenBloc(Services services, QObject* parent)
    : Bloc(CustomerScreenState{}, parent), services_(std::move(services)) {
  on<CustomerScreenEventCheckInit>(&CustomerScreenBloc::onCheckInit);
  on<CustomerScreenEventCheckPosConnection>(&CustomerScreenBloc::onCheckPosConnection);
  on<CustomerScreenEventShowWelcomeScreen>(&CustomerScreenBloc::onShowWelcome);
  on<CustomerScreenEventTOrdersReceived>(&CustomerScreenBloc::onTOrders);
  on<CustomerScreenEventUpdateInfo>(&CustomerScreenBloc::onUpdateInfo);
  on<CustomerScreenEventWpidToConnectSelected>(&CustomerScreenBloc::onWpidSelected);
}

CustomerScreenBloc::~CustomerScreenBloc() = default;

void CustomerScreenBloc::sendStatus(const char* status) {
  if (!services_.send) return;
  // The task gets its own copy of the function and does not reach back into the bloc, which
  // matters for the "closed" message sent while the bloc is going away.
  auto send = services_.send;
  const QStringList data{QString::fromLatin1(status)};
  spawnGuarded([send, data]() { return send(data, QStringLiteral("customer_screen_work_status")); },
               lcDisplayCustomerScreen(), kCustomerScreenBlocClass, QStringLiteral("send"));
}

void CustomerScreenBloc::close() {
  // The status goes out before the base class closes, and a bloc that is already closed does not
  // send it again.
  if (!isClosed()) sendStatus("closed");
  Bloc::close();
}

void CustomerScreenBloc::onMessage(const MesSocket& message) {
  if (isClosed()) return;
  using CustomerScreenMessages::Reader;
  // The pairing is asked for on each message, so a change of till counts from the next message on.
  // Without the function the paired till is an empty string.
  const CustomerScreenMessages::Dispatch d =
      CustomerScreenMessages::dispatch(message, services_.pairedPos ? services_.pairedPos() : QString());
  // The pairing check and the "opened" answer do not depend on the reader: one message can cause
  // either of them and still be read below.
  if (d.checkPairing) add(CustomerScreenEventCheckPosConnection{});
  if (d.answerOpened) sendStatus("opened");
  switch (d.reader) {
    case Reader::totals: {
      std::optional<CustomerScreenMessages::Totals> totals =
          CustomerScreenMessages::readTotals(message.details);
      // Totals that cannot be read take no number, so they do not push aside a read still under
      // way.
      if (!totals) return;
      if (totals->lines.empty()) {
        add(CustomerScreenEventShowWelcomeScreen{++messages_});
      } else {
        add(CustomerScreenEventTOrdersReceived{std::move(*totals), ++messages_});
      }
      return;
    }
    case Reader::welcome:
      add(CustomerScreenEventShowWelcomeScreen{++messages_});
      return;
    case Reader::orderInfo: {
      const std::optional<QString> orderId = CustomerScreenMessages::orderReference(message.details);
      if (!orderId || !services_.orderInfo) return;
      // The number is taken on arrival, not when the read ends. If this message is 5 and totals
      // numbered 6 are shown during the read, the late result still carries 5 and is dropped.
      const std::uint64_t serial = ++messages_;
      // The bloc can be closed or destroyed while the read waits. The QPointer turns null on
      // destruction, and both cases are tested before the result is added.
      QPointer<CustomerScreenBloc> self(this);
      auto read = services_.orderInfo;
      spawnGuarded(
          [self, read, id = *orderId, serial]() -> QCoro::Task<> {
            std::optional<CustomerScreenMessages::OrderInfo> info = co_await read(id);
            // Ends the task without an event, so the page stays as it is. The number stays used; a
            // gap does no harm, since only the order of numbers counts.
            if (!info) throw std::runtime_error("AOrder not found");
            if (self && !self->isClosed()) self->add(CustomerScreenEventUpdateInfo{std::move(*info), serial});
          },
          lcDisplayCustomerScreen(), kCustomerScreenBlocClass, QStringLiteral("onUpdateOrderInfo"));
      return;
    }
    case Reader::payByCard: {
      const auto request = CustomerScreenMessages::cardPaymentRequest(message.details);
      // The payment needs both services; with either one absent the message is dropped before
      // anything is loaded.
      if (!request || !services_.loadOrder || !services_.payByCard) return;
      QPointer<CustomerScreenBloc> self(this);
      Clock* clock = services_.clock ? services_.clock : &Clock::instance();
      auto load = services_.loadOrder;
      spawnGuarded(
          [self, load, clock, request = *request]() -> QCoro::Task<> {
            std::optional<AOrder> order = co_await load(request.first);
            if (!order) throw std::runtime_error("Order not found");
            // The wait starts once the order is loaded, so the time the load took does not shorten
            // it.
            co_await clock->sleep(kCustomerScreenPayDelayMs);
            // The service is reached through `self` only after the test, because the bloc may have
            // gone during the load or the wait. No number is taken, as a payment changes no state.
            if (self && !self->isClosed()) self->services_.payByCard(std::move(*order), request.second);
          },
          lcDisplayCustomerScreen(), kCustomerScreenBlocClass, QStringLiteral("onPayByCard"));
      return;
    }
    case Reader::chooseReceipt: {
      std::optional<CustomerScreenMessages::ReceiptChoice> choice =
          CustomerScreenMessages::receiptChoice(message.details);
      if (!choice || !services_.loadOrder || !services_.chooseReceipt) return;
      // Runs like the card payment, but hands the order over without a delay.
      QPointer<CustomerScreenBloc> self(this);
      auto load = services_.loadOrder;
      spawnGuarded(
          [self, load, choice = *choice]() -> QCoro::Task<> {
            std::optional<AOrder> order = co_await load(choice.orderId);
            if (!order) throw std::runtime_error("AOrder not found");
            if (self && !self->isClosed()) self->services_.chooseReceipt(std::move(*order), choice);
          },
          lcDisplayCustomerScreen(), kCustomerScreenBlocClass, QStringLiteral("onChooseReceipt"));
      return;
    }
    case Reader::none:
      return;
  }
}

void CustomerScreenBloc::checkOrderClosed(const AOrder& order) {
  if (isClosed()) return;
  // The result is numbered like a message, so it replaces what was shown before and yields to any
  // message that arrives while the information is read.
  const std::uint64_t serial = ++messages_;
  // Without an `isPaid` function the order counts as still open.
  if (services_.isPaid && services_.isPaid(order)) {
    add(CustomerScreenEventShowWelcomeScreen{serial});
    return;
  }
  if (!services_.infoOf) return;
  QPointer<CustomerScreenBloc> self(this);
  auto infoOf = services_.infoOf;
  spawnGuarded(
      [self, infoOf, order, serial]() -> QCoro::Task<> {
        CustomerScreenMessages::OrderInfo info = co_await infoOf(order);
        if (self && !self->isClosed()) self->add(CustomerScreenEventUpdateInfo{std::move(info), serial});
      },
      lcDisplayCustomerScreen(), kCustomerScreenBlocClass, QStringLiteral("checkOrderClosed"));
}

QCoro::Task<> CustomerScreenBloc::onCheckInit(const CustomerScreenEventCheckInit&, Emit& emitter) {
  // C++ does not allow co_await inside a catch block, so the exception is kept here and logged
  // after it.
  std::exception_ptr failure;
  try {
    if (services_.send)
      co_await services_.send({QStringLiteral("opened")}, QStringLiteral("customer_screen_work_status"));
  } catch (...) {
    failure = std::current_exception();
  }
  // A channel not open yet must not hold the display on its spinner: the
  // till asks for the display's status again once it hears from it.
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), kCustomerScreenBlocClass,
                                        QStringLiteral("_onCustomerScreenEventListenToMessage"));
  }
  // The pairing check follows whether the send worked, failed or had no function to call.
  if (emitter.isActive()) add(CustomerScreenEventCheckPosConnection{});
}

QCoro::Task<> CustomerScreenBloc::onCheckPosConnection(const CustomerScreenEventCheckPosConnection&,
                                                       Emit& emitter) {
  // The handler keeps its own copy of the services across its waits.
  const Services s = services_;
  const QString background = s.backgroundImageUrl ? co_await s.backgroundImageUrl() : QString();
  if (!emitter.isActive()) co_return;
  // The state is taken after the wait, so changes made by other handlers in the meantime are kept
  // and only the picture is replaced.
  CustomerScreenState next = emitter.state();
  next.backgroundImageUrl = background;
  emitter(next);
  // An existing pairing comes first, then the device's own workplace, and the chooser is the last
  // resort. The welcome event carries serial 0, because no message caused it.
  if (s.pairedPos && !s.pairedPos().isEmpty()) {
    add(CustomerScreenEventShowWelcomeScreen{});
    co_return;
  }
  if (s.displayRole && !s.ownWpid.isEmpty()) {
    add(CustomerScreenEventWpidToConnectSelected{s.ownWpid});
    co_return;
  }
  // `workplaces` is called without a test, as are `salesPoint` and `connect` in the other
  // handlers, so Services must supply all three.
  std::vector<CustomerScreenWorkplaceModel> workplaces = co_await s.workplaces();
  if (!emitter.isActive()) co_return;
  CustomerScreenState choose = emitter.state();
  choose.listener = CustomerScreenListener::choosePosToConnect;
  choose.listOfWorkplaces = std::move(workplaces);
  emitter(std::move(choose));
}

QCoro::Task<> CustomerScreenBloc::onWpidSelected(const CustomerScreenEventWpidToConnectSelected& event,
                                                 Emit& emitter) {
  // Kept for logging after the catch block, as in onCheckInit.
  std::exception_ptr failure;
  try {
    co_await services_.connect(event.wpid);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ExceptionUtils::logRuntime(failure, QString(), kCustomerScreenBlocClass,
                                        QStringLiteral("conntectWpid"));
  }
  // The check runs after a failure too, so the page follows the pairing as it really stands, not
  // the one that was asked for.
  if (emitter.isActive()) add(CustomerScreenEventCheckPosConnection{});
}

bool CustomerScreenBloc::takesTurn(std::uint64_t serial) {
  // Events that no message caused pass and leave the mark where it is.
  if (serial == 0) return true;
  // With 6 shown, 5 is refused while 6 and 7 pass. The mark only moves up.
  if (serial < shownMessage_) return false;
  shownMessage_ = serial;
  return true;
}

QCoro::Task<> CustomerScreenBloc::onShowWelcome(const CustomerScreenEventShowWelcomeScreen& event,
                                                Emit& emitter) {
  const Services s = services_;
  const std::uint64_t serial = event.serial;
  // Both reads end before the turn is taken. Taking it earlier would raise the mark for a page not
  // yet shown and refuse older results too soon. The active test comes first, so a stopped handler
  // leaves the mark alone.
  std::vector<CustomerScreenWorkplaceModel> workplaces = co_await s.workplaces();
  const std::optional<SAutomatedPoint> point = co_await s.salesPoint();
  // The welcome page of an earlier message never covers a later order.
  if (!emitter.isActive() || !takesTurn(serial)) co_return;
  // Only the page, sales point and workplaces change; the lines and amounts of the last order stay
  // in the state.
  CustomerScreenState next = emitter.state();
  next.listener = CustomerScreenListener::showWelcomeScreen;
  next.sAutomatedPoint = point;
  next.listOfWorkplaces = std::move(workplaces);
  emitter(std::move(next));
}

QCoro::Task<> CustomerScreenBloc::onTOrders(const CustomerScreenEventTOrdersReceived& event, Emit& emitter) {
  if (!takesTurn(event.serial)) co_return;
  // `alreadyPaid` and `dueAmount` are not part of these totals and keep their values; onUpdateInfo
  // sets them.
  CustomerScreenState next = emitter.state();
  next.listener = CustomerScreenListener::itemsReceived;
  next.listOfItems = event.totals.lines;
  next.totalCash = event.totals.totalCash;
  next.totalCard = event.totals.totalCard;
  next.taxAmount = event.totals.taxAmount;
  next.feeAmount = event.totals.feeAmount;
  next.discountAmount = event.totals.discountAmount;
  next.subtotal = event.totals.subtotal;
  emitter(std::move(next));
  co_return;
}

QCoro::Task<> CustomerScreenBloc::onUpdateInfo(const CustomerScreenEventUpdateInfo& event, Emit& emitter) {
  // Checkout information read after a later message was shown is out of date.
  if (!takesTurn(event.serial)) co_return;
  // Covers the same fields as onTOrders, plus the paid and due amounts that come only with
  // checkout information.
  const CustomerScreenMessages::Totals& t = event.info.totals;
  CustomerScreenState next = emitter.state();
  next.listener = CustomerScreenListener::itemsReceived;
  next.listOfItems = t.lines;
  next.totalCash = t.totalCash;
  next.totalCard = t.totalCard;
  next.taxAmount = t.taxAmount;
  next.feeAmount = t.feeAmount;
  next.discountAmount = t.discountAmount;
  next.subtotal = t.subtotal;
  next.alreadyPaid = event.info.alreadyPaid;
  next.dueAmount = event.info.dueAmount;
  emitter(std::move(next));
}
