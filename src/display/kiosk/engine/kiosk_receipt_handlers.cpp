// The kiosk's receipts after a payment: the link to the order sent by SMS
// or e-mail, the printed receipt, and the customer record the order is
// linked to.
#include <algorithm>

#include "core/errors/exception_utils.h"
#include "core/l10n/app_localizations.h"
#include "data/db/local_db.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "display/kiosk/engine/kiosk_setup.h"
#include "display/kiosk/kiosk_logging.h"
#include "domain/order/order_math.h"
#include "domain/settings/kiosk_interface_settings.h"
#include "domain/usecases/clients/clients.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "domain/usecases/sync/sync_table.h"
#include "domain/usecases/venue/sales_points.h"

namespace {

const QString kReceiptBlocClass = QStringLiteral("KioskMenuSelectedBloc");

// Ignores case. Two empty texts match, so a record without an e-mail fits a customer who gave
// none.
bool sameReceiptText(const QString& stored, const QString& given) {
  return stored.toLower() == given.toLower();
}

// The short link's address ("url", or "link" from older servers); empty
// when the answer holds none.
QString receiptLinkOf(const Json& answer) {
  for (const char* key : {"url", "link"}) {
    if (answer.is_object() && answer.contains(key) && answer[key].is_string())
      return QString::fromStdString(answer[key].get<std::string>());
  }
  return {};
}

// The modifier lines put back under the lines they belong to, in the
// lines' own order.
std::vector<TOrder> kioskLinesWithModifiersNested(std::vector<TOrder> flat) {
  // Adds to the parents' own modifier lists, not to `flat`, so the loop's iterators stay valid.
  for (const TOrder& line : flat) {
    if (line.parentid == QLatin1String("0")) continue;
    auto parent =
        std::find_if(flat.begin(), flat.end(), [&](const TOrder& l) { return l.id == line.parentid; });
    if (parent == flat.end()) continue;
    // A parent may already carry the modifier nested; without this check it would be listed, and
    // priced, twice.
    const bool present = std::any_of(parent->modifiers.begin(), parent->modifiers.end(),
                                     [&](const TOrder& m) { return m.id == line.id; });
    if (!present) parent->modifiers.push_back(line);
  }
  // Removal waits until the parents hold their copies. With A (parent "0") and B (parent A), one
  // line A containing B remains. A line whose parent is not in the list goes as well.
  std::erase_if(flat, [](const TOrder& line) { return line.parentid != QLatin1String("0"); });
  return flat;
}

// Tells the watcher when the handler is over, at whichever return.
struct ReceiptHandlerEnd {
  std::function<void()> told;
  // Also runs when an exception leaves the handler. The callback must not throw, since an
  // exception escaping a destructor ends the program.
  ~ReceiptHandlerEnd() {
    if (told) told();
  }
};

}  // namespace

// The pair is a success flag and a text. A missing phone counts as success, so the caller shows no
// failure for it. Spaces are stripped before sending: "555 0100" goes out as "5550100".
QCoro::Task<std::pair<bool, QString>> KioskMenuSelectedBloc::sendSms(QString phone, QString message) {
  if (phone.isEmpty()) co_return std::pair<bool, QString>{true, QStringLiteral("Client phone is missing")};
  phone.remove(QLatin1Char(' '));
  const Outcome<QString> sent = co_await s_.sendSMS->handle(phone, std::move(message));
  if (sent.isFailure()) co_return std::pair<bool, QString>{false, *sent.failure};
  co_return std::pair<bool, QString>{true, QStringLiteral("Sent successfully")};
}

// Changes the caller's order as well as the remote one, so the steps that follow see the new
// client id. Both references must stay valid until the awaited update ends.
QCoro::Task<> KioskMenuSelectedBloc::storeClientOf(AOrder& order, const QString& clientId) {
  order.dOrder.clientid = clientId;
  UpdateOrderArgs args;
  args.dOrder = order.dOrder;
  args.tOrderPriceTypes = order.tOrderPriceTypes;
  args.tOrders = order.tOrders;
  co_await s_.updateRemoteOrder->handle(std::move(args));
}

// Finds or creates the customer record and puts its id on the order. The result says whether the
// handler may go on, not whether a client was linked: a creation that yields no client still
// returns true. After the awaits `out` is checked again, because the handler may have been ended
// in the meantime.
QCoro::Task<bool> KioskMenuSelectedBloc::linkReceiptClient(AOrder& order, ReceiptChannel channel,
                                                           QString phone, QString email, Emit& out) {
  const std::vector<SClient> clients = co_await s_.getLocalClients->handle();
  if (!out.isActive()) co_return false;
  const QString name = KioskSetup::nameFromNote(order.dOrder.note);
  // A client already known to the session wins over the search, whatever contacts were given.
  std::optional<SClient> found = client;
  if (!found) {
    const auto matches = [&](const SClient& c) {
      // Printing needs both contacts to match. The other channels also require the record's other
      // contact to be empty: an SMS to a number does not match a record that has that number and
      // an e-mail.
      const bool contacts =
          channel == ReceiptChannel::print   ? sameReceiptText(c.phone, phone) && sameReceiptText(c.email, email)
          : channel == ReceiptChannel::email ? c.phone.isEmpty() && sameReceiptText(c.email, email)
                                             : sameReceiptText(c.phone, phone) && c.email.isEmpty();
      // Contacts alone are no identification: a guest who typed someone
      // else's number must not put their order on that person's record.
      return contacts && !name.isEmpty() && c.name == name;
    };
    const auto it = std::find_if(clients.begin(), clients.end(), matches);
    if (it != clients.end()) found = *it;
    // Remembered for the session, so its next receipt skips the search.
    if (found) client = found;
  }
  if (!found) {
    // The name for a new record when the order's note gives none; for printing, the phone goes
    // before the e-mail.
    const QString fallback = channel == ReceiptChannel::email ? email
                             : channel == ReceiptChannel::sms ? phone
                             : !phone.isEmpty()               ? phone
                                                              : email;
    Row created = Json::object();
    created["name"] = json::utf8(name.isEmpty() ? fallback : name);
    created["email"] = json::utf8(channel == ReceiptChannel::sms ? QString() : email);
    created["phone"] = json::utf8(channel == ReceiptChannel::email ? QString() : phone);
    const std::optional<SClient> made = co_await s_.createRemoteClients->handle(std::move(created));
    if (!out.isActive()) co_return false;
    // A client the back office did not create leaves the order as it was.
    if (made) co_await storeClientOf(order, made->id);
  } else {
    // Only the name is sent for the update, and an empty name from the note leaves the record's
    // name alone.
    if (channel == ReceiptChannel::print && !name.isEmpty() && found->name != name) {
      Row renamed = Json::object();
      renamed["name"] = json::utf8(name);
      co_await s_.updateRemoteClients->handle(std::move(renamed), found->id);
      if (!out.isActive()) co_return false;
    }
    // Skips the remote update when the order already carries this client.
    if (order.dOrder.clientid != found->id) co_await storeClientOf(order, found->id);
  }
  if (!out.isActive()) co_return false;
  // Reached whether the client was found, created or renamed, so the clients table is synced after
  // those remote changes.
  co_await s_.syncTable->handle(QStringLiteral("s_clients"));
  co_return out.isActive();
}

// Builds a text of the form "Name #42: link". An empty result means either that no link was found,
// which has been reported to the screens, or that the handler is no longer active, which is
// silent.
QCoro::Task<std::optional<QString>> KioskMenuSelectedBloc::receiptMessage(
    const AOrder& order, const std::optional<QString>& paymentId, Emit& out) {
  const Json answer = co_await s_.getOrderShortlink->handle(order.dOrder.id);
  QString link = receiptLinkOf(answer);
  if (link.isEmpty()) {
    qCWarning(lcDisplayKiosk) << "Link is empty";
    if (out.isActive()) out(KioskPaymentFailureState{AppLocalizations::instance().text(u"kioskLinkEmpty")});
    co_return std::nullopt;
  }
  if (!out.isActive()) co_return std::nullopt;
  // The payment id joins the link as a further query parameter.
  if (paymentId) link += QStringLiteral("&ptid=") + *paymentId;
  std::optional<SAutomatedPoint> point;
  if (s_.getAutomatedPoints) point = co_await s_.getAutomatedPoints->handle(apid);
  if (!out.isActive()) co_return std::nullopt;
  // Without a point the text starts at " #"; the receipt is still sent.
  const QString printName = point ? point->nameForPrint : QString();
  co_return printName + QStringLiteral(" #") + order.dOrder.idout.value_or(QString()) + QStringLiteral(": ") +
      link;
}

// False means refused or no longer active; the print handler stops on either. On a refusal the
// text from sendSms becomes the reason shown.
QCoro::Task<bool> KioskMenuSelectedBloc::smsReceipt(const QString& phone, const QString& message, Emit& out) {
  const auto [sent, text] = co_await sendSms(phone, message);
  if (!out.isActive()) co_return false;
  if (!sent)
    out(KioskMenuFailureState{AppLocalizations::instance().format(u"kioskSmsNotSent", {{QStringLiteral("reason"), text}})});
  co_return sent;
}

QCoro::Task<bool> KioskMenuSelectedBloc::emailReceipt(const QString& email, const QString& message,
                                                      Emit& out) {
  const QString subject = AppLocalizations::instance().text(u"kioskMyOrder");
  const Outcome<QString> sent = co_await s_.sendEmail->handle(email, message, subject);
  if (!out.isActive()) co_return false;
  // A refused e-mail is said as plainly as a refused SMS: the customer
  // would otherwise wait for a receipt that never comes.
  if (sent.isFailure() && out.isActive())
    out(KioskMenuFailureState{
        AppLocalizations::instance().format(u"kioskEmailNotSent", {{QStringLiteral("reason"), *sent.failure}})});
  co_return !sent.isFailure();
}

// Works in three stages: link the client, send the link, print. A missing link, a refused e-mail
// or an exception while sending does not prevent printing, but a refused SMS ends the handler
// before it.
QCoro::Task<> KioskMenuSelectedBloc::onOrderPrint(const KioskOrderPrintEvent& event, Emit& out) {
  // Created first, so that every return below reports the end.
  const ReceiptHandlerEnd end{s_.receiptHandled};
  out(KioskOrderPrintingInProgressState{event.order, event.type});
  // The event's order is the screens' own: every change goes to a copy.
  AOrder order = event.order;
  if (!co_await linkReceiptClient(order, ReceiptChannel::print, event.phone.value_or(QString()),
                                  event.email.value_or(QString()), out))
    co_return;
  // Holds a caught exception until after the catch block, because co_await is not allowed inside
  // one and the logging must be awaited.
  std::exception_ptr error;
  try {
    bool stop = false;
    if (const std::optional<QString> message = co_await receiptMessage(order, event.paymentId, out)) {
      const std::vector<int>& channels = KioskInterfaceSettings::printOptions;
      const auto offered = [&](int code) {
        return std::find(channels.begin(), channels.end(), code) != channels.end();
      };
      // Code 0 offers SMS and code 1 e-mail. A channel needs both the customer's contact and its
      // code in the settings.
      if (event.phone && offered(0)) stop = !(co_await smsReceipt(*event.phone, *message, out));
      if (!stop && event.email && offered(1)) co_await emailReceipt(*event.email, *message, out);
    }
    if (stop) co_return;
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kReceiptBlocClass,
                                        QStringLiteral("_onReceiptSend"));
    if (out.isActive()) out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
  }
  if (!out.isActive()) co_return;

  // Cleared so that a sending error already reported is not reported again as a printing error.
  error = nullptr;
  try {
    // The order goes out here with its client link, but with its lines not nested and its totals
    // not recalculated.
    if (event.skipPrinting) {
      out(KioskOrderPrintedState{order, event.type});
      co_return;
    }
    // Must precede the calculation, which is given the nested lines.
    order.tOrders = kioskLinesWithModifiersNested(order.tOrders);
    const CalculateOrderModel priced = co_await s_.orderMath->calc(
        order.dOrder, OrderMath::CalcArgs{.tOrders = &order.tOrders, .tips = tipAmount});
    if (!out.isActive()) co_return;
    order.dOrder = priced.dOrder;
    // The fee fields are set after the whole dOrder is replaced; set earlier, they would be
    // overwritten.
    order.dOrder.feeSum = priced.paymentFeeSum;
    order.dOrder.feeSumTitle = priced.feeSumTitle;
    // Printing is optional: with no printer function set, the printed state is still emitted.
    if (s_.printPaymentReceipt) {
      // A counter order has no payment yet: it prints as a bill.
      const bool atCounter = event.type == OrderSubmitType::payCash;
      std::optional<TOrderPriceType> payment;
      if (!atCounter && !order.tOrderPriceTypes.empty()) payment = order.tOrderPriceTypes.front();
      co_await s_.printPaymentReceipt(order.dOrder.id, atCounter, payment);
    }
    if (out.isActive()) out(KioskOrderPrintedState{order, event.type});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kReceiptBlocClass,
                                        QStringLiteral("_onReceiptPrint"));
    if (out.isActive()) out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
  }
}

// The shared path of the SMS and e-mail events. It takes its arguments by value, so linking the
// client changes its own copy of the order. Unlike printing, it does not consult the offered
// channels, and it emits no state on success; the end is told through the watcher alone. `handler`
// is the name passed to the log.
QCoro::Task<> KioskMenuSelectedBloc::sendReceiptLink(AOrder order, std::optional<QString> paymentId,
                                                     ReceiptChannel channel, QString phone, QString email,
                                                     QString handler, Emit& out) {
  const ReceiptHandlerEnd end{s_.receiptHandled};
  if (!co_await linkReceiptClient(order, channel, phone, email, out)) co_return;
  std::exception_ptr error;
  try {
    if (const std::optional<QString> message = co_await receiptMessage(order, paymentId, out)) {
      if (channel == ReceiptChannel::sms)
        co_await smsReceipt(phone, *message, out);
      else
        co_await emailReceipt(email, *message, out);
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kReceiptBlocClass, handler);
    if (out.isActive()) out(KioskMenuFailureState{ExceptionUtils::operatorText(error)});
  }
}

QCoro::Task<> KioskMenuSelectedBloc::onOrderSendEmail(const KioskOrderSendEmailEvent& event, Emit& out) {
  co_await sendReceiptLink(event.order, event.paymentId, ReceiptChannel::email, QString(), event.email,
                           QStringLiteral("_onReceiptSendEmail"), out);
}

QCoro::Task<> KioskMenuSelectedBloc::onOrderSendPhone(const KioskOrderSendPhoneEvent& event, Emit& out) {
  co_await sendReceiptLink(event.order, event.paymentId, ReceiptChannel::sms, event.phone, QString(),
                           QStringLiteral("_onReceiptSendPhone"), out);
}

// Sets the session's client, which linkReceiptClient later uses ahead of its own search. A client
// already set is kept, so a second choice changes nothing. Errors are logged without a state for
// the screens.
QCoro::Task<> KioskMenuSelectedBloc::onClientChoosed(const KioskClientChoosed& event, Emit& out) {
  const ReceiptHandlerEnd end{s_.receiptHandled};
  std::exception_ptr error;
  try {
    const std::vector<SClient> clients = co_await s_.getLocalClients->handle();
    if (!out.isActive()) co_return;
    if (!client) {
      // Phone, e-mail and name must all match, and here the name ignores case too.
      const auto it = std::find_if(clients.begin(), clients.end(), [&](const SClient& c) {
        return sameReceiptText(c.phone, event.phone) && sameReceiptText(c.email, event.email) &&
               sameReceiptText(c.name, event.name);
      });
      if (it != clients.end()) client = *it;
    }
    if (!client) {
      Row created = Json::object();
      // The first that is not empty of name, phone and e-mail names the new record.
      const QString name = !event.name.isEmpty()    ? event.name
                           : !event.phone.isEmpty() ? event.phone
                                                    : event.email;
      created["name"] = json::utf8(name);
      created["email"] = json::utf8(event.email);
      created["phone"] = json::utf8(event.phone);
      const std::optional<SClient> made = co_await s_.createRemoteClients->handle(std::move(created));
      if (!out.isActive()) co_return;
      co_await s_.syncTable->handle(QStringLiteral("s_clients"));
      // Kept only if the back office created the record and the handler is still active after the
      // sync.
      if (made && out.isActive()) client = made;
    }
  } catch (...) {
    error = std::current_exception();
  }
  if (error)
    co_await ExceptionUtils::logRuntime(error, QString(), kReceiptBlocClass,
                                        QStringLiteral("onClientChoosed"));
}
