#pragma once

#include <QString>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/order_line.h"

class OrderMath;
struct MesSocket;
struct TerminalPaymentInfo;

// What the customer display reads of the paired till's messages: which
// message a socket message is, and the order totals of the totals message.
namespace CustomerScreenMessages {

// What one message asks of the display, decided in this order: a pairing
// update from anyone; nothing more from another workplace than the paired
// till (the envelope's "wpid" names the sender); an answer "opened" to a
// status check; then the one reader the message's tags pick.
enum class Reader { none, totals, orderInfo, payByCard, chooseReceipt, welcome };

struct Dispatch {
  bool checkPairing = false;
  bool answerOpened = false;
  Reader reader = Reader::none;
};

Dispatch dispatch(const MesSocket& message, const QString& pairedPos);

// An amount as the display reads it: the text form of the value as a real, 0
// when it is none.
double amount(const Json& value);

struct Totals {
  std::vector<TOrder> lines;  // lines, each followed by its modifiers
  double totalCash = 0;
  double totalCard = 0;
  double taxAmount = 0;
  double feeAmount = 0;
  double discountAmount = 0;
  double subtotal = 0;
};

// The totals message's details; none when they lack a part (the message is
// ignored).
std::optional<Totals> readTotals(const Json& details);

// The checkout's view of an order loaded from the server: the totals above,
// recalculated with the cash discount, what its payments already paid and what
// is still due (the recalculated total minus that).
struct OrderInfo {
  Totals totals;
  double alreadyPaid = 0;
  double dueAmount = 0;
};
QCoro::Task<OrderInfo> orderInfo(AOrder order, OrderMath& math);
// The order id of a checkout-information message; none when it names none.
std::optional<QString> orderReference(const Json& details);

// The card payment the till hands to the display, for this device's own
// terminal: the amount the till asked for ("insertedAmountToPay", 0 when it
// is no number), marked as paying the order in full only when it covers what
// the loaded order still owes (its total minus its payments), so that a
// share of the bill never closes the order.
TerminalPaymentInfo cardPayment(const AOrder& order, const QString& insertedAmount,
                                const QString& cardTypeId);
// The order id and amount of a card-payment message; none when either is missing.
std::optional<std::pair<QString, QString>> cardPaymentRequest(const Json& details);

// The receipt choice the till hands to the display.
struct ReceiptChoice {
  QString orderId;
  std::optional<QString> label;  // the split check's
  bool isCash = false;
  bool last = false;
};
// None unless the details hold the order id as text, the label as text or
// null, and both flags.
std::optional<ReceiptChoice> receiptChoice(const Json& details);

// The welcome page's picture from the PIN screen's options row: its
// "image_url", "" without a row, without a value or for "no_image".
QString backgroundOf(const std::optional<QString>& pinScreenOptions);

// "2.0* Burger": the quantity in its shortest form with a decimal, "* " and the name.
QString lineLabel(const TOrder& line);
bool isModifier(const TOrder& line);

}  // namespace CustomerScreenMessages
