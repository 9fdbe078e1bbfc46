/*
 * Builds the JSON message for one order, posts it to the order-out channel and turns the answer
 * into either nothing or a refusal. create() drives it: message() gathers the customer details
 * parsed out of the header's free-text note, an entry for each order line, the tips, the
 * calculated tax and the delivery charge. The helpers in the unnamed namespace keep no state;
 * preferences, remote deliveries, the calculation and the post are reached through s_. A lookup or
 * calculation that throws stops the order before anything is posted.
 */
#include "domain/usecases/orders/create_order_for_orderout.h"

#include <QLocale>

#include <vector>

#include "core/money/decimal_extension.h"
#include "domain/order/order_math.h"
#include "domain/order/order_rows.h"
#include "domain/usecases/deliveries/get_remote_deliveries.h"

namespace {

const QString kOrderoutClass = QStringLiteral("CreateOrderForOrderout");

double twoDigits(double value) { return DecimalExtension::correctTo(value, 2); }

// Each amount at its shortest decimal text, added without binary error.
double exactSum(const std::vector<double>& amounts) {
  // An amount as a whole number and its count of decimals: 0.25 is units 25 at scale 2. Adding
  // integers avoids the drift of doubles, where 0.1 + 0.2 gives 0.30000000000000004.
  struct Decimal {
    __int128 units = 0;
    int scale = 0;
  };
  std::vector<Decimal> parsed;
  int scale = 0;
  for (double amount : amounts) {
    QString text = QString::number(amount, 'f', QLocale::FloatingPointShortest);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    Decimal d;
    d.scale = point < 0 ? 0 : static_cast<int>(text.size() - point - 1);
    text.remove(QLatin1Char('.'));
    for (QChar c : text) d.units = d.units * 10 + c.digitValue();
    if (negative) d.units = -d.units;
    scale = std::max(scale, d.scale);
    parsed.push_back(d);
  }
  __int128 total = 0;
  for (const Decimal& d : parsed) {
    __int128 units = d.units;
    // Brings the amount to the largest scale found: 1.5 and 0.25 become 150 and 25 at scale 2, and
    // their total 175 is written as "1.75" below.
    for (int i = d.scale; i < scale; ++i) units *= 10;
    total += units;
  }
  const bool negative = total < 0;
  if (negative) total = -total;
  QString digits;
  // A do loop, so that a zero total still yields a digit. The padding after it keeps a digit
  // before the point: total 5 at scale 2 grows to "005" and becomes "0.05".
  do {
    digits.prepend(QChar(u'0' + static_cast<int>(total % 10)));
    total /= 10;
  } while (total > 0);
  while (digits.size() <= scale) digits.prepend(QLatin1Char('0'));
  if (scale > 0) digits.insert(digits.size() - scale, QLatin1Char('.'));
  if (negative) digits.prepend(QLatin1Char('-'));
  return digits.toDouble();
}

// The text "null" counts as no link, just like an empty idlink; the line's own id is then used.
QString idOf(const TOrder& line) {
  return line.idlink.isEmpty() || line.idlink == QStringLiteral("null") ? line.id : line.idlink;
}

QString orderTypeOf(DOrderType type) {
  switch (type) {
    case DOrderType::delivery: return QStringLiteral("DELIVERY");
    case DOrderType::togo:
    case DOrderType::pickUp:
    case DOrderType::quickOrder: return QStringLiteral("PICKUP");
    case DOrderType::kiosk: return QStringLiteral("KIOSK");
    default: return QStringLiteral("DINE_IN");
  }
}

// The text after the first occurrence of `marker`, none when it is absent.
std::optional<QString> after(const QString& text, const QString& marker) {
  const qsizetype at = text.indexOf(marker);
  if (at < 0) return std::nullopt;
  return text.mid(at + marker.size());
}

// Without the marker the whole text is kept, whereas after() answers none.
QString upTo(const QString& text, const QString& marker) {
  const qsizetype at = text.indexOf(marker);
  return at < 0 ? text : text.left(at);
}

// The save writes the phone behind a label in the screen's language
// ("Client phone: ..."): the number is what follows the label's colon.
QString phoneBehindLabel(const QString& part) {
  const qsizetype colon = part.indexOf(QLatin1Char(':'));
  return (colon < 0 ? part : part.mid(colon + 1)).trimmed();
}

struct Customer {
  QString name;
  QString phone;
  QString street;
  QString zip;
  QString city;
  QString state;
  QString notes;
};

// Takes the note apart by order type. For a delivery, "address:12 Main St|Apt
// 4|Springfield|IL|62701;Client phone: 555;note:ring" gives street "12 Main St, Apt 4", then city,
// state and zip, phone "555" and notes "ring". Types without a case leave all but the name empty.
Customer customerOf(const DOrder& header, const std::optional<SClient>& client) {
  Customer c;
  const QString& note = header.note;
  switch (header.order_type) {
    case DOrderType::delivery: {
      QStringList parts = upTo(after(note, QStringLiteral("address:")).value_or(QString()), QStringLiteral(";"))
                              .split(QLatin1Char('|'));
      // A shorter address leaves the missing parts empty instead of failing.
      while (parts.size() < 5) parts << QString();
      for (QString& part : parts) part = part.trimmed();
      c.street = parts[0] + QStringLiteral(", ") + parts[1];
      c.city = parts[2];
      c.state = parts[3];
      c.zip = parts[4];
      const qsizetype semicolon = note.indexOf(QLatin1Char(';'));
      QString rest = semicolon < 0 ? QString() : note.mid(semicolon + 1);
      if (const std::optional<QString> notes = after(rest, QStringLiteral("note:"))) {
        c.notes = notes->trimmed();
        // The note text has to come off first, since phoneBehindLabel() keeps everything after the
        // first colon.
        rest = rest.left(rest.lastIndexOf(QLatin1Char(';')));
      }
      c.phone = phoneBehindLabel(rest);
      break;
    }
    case DOrderType::pickUp: c.phone = phoneBehindLabel(note); break;
    case DOrderType::kiosk: {
      // "Table 5, Name: Ann Phone: 555|no onions" gives notes "Table 5, no onions", name "Ann" and
      // phone "555".
      c.notes = upTo(note, QStringLiteral(","));
      // The ends are tried in the order listed, not by their place in the text, and the first one
      // present makes the cut.
      auto until = [&](const QString& text, std::initializer_list<const char*> ends) {
        for (const char* end : ends) {
          if (text.contains(QLatin1String(end))) return upTo(text, QLatin1String(end));
        }
        return text;
      };
      if (const std::optional<QString> name = after(note, QStringLiteral("Name:"))) {
        c.name = until(*name, {"Phone:", "Email:", "|"}).trimmed();
      }
      if (const std::optional<QString> phone = after(note, QStringLiteral("Phone:"))) {
        c.phone = until(*phone, {"Email:", "|"}).trimmed();
      }
      if (const std::optional<QString> extra = after(note, QStringLiteral("|"))) {
        c.notes += QStringLiteral(", ") + *extra;
      }
      break;
    }
    default: break;
  }
  // A given client's name wins over one read from the note; the phone and address still come from
  // the note.
  if (client) c.name = client->name;
  return c;
}

Json itemOf(const TOrder& line) {
  Json modifiers = Json::array();
  double modifiersAmount = 0;
  for (const TOrder& modifier : line.modifiers) {
    // The line holds the modifier's quantity for all its units, while the message wants it for
    // one. With 2 units at 5.00 and a modifier of quantity 4 at 0.50, perUnit is 2 and the item
    // total is (1.00 + 5.00) * 2 = 12.00. A line quantity of zero skips the division.
    const double perUnit = twoDigits(line.quantity != 0 ? modifier.quantity / line.quantity : modifier.quantity);
    modifiersAmount += modifier.price * perUnit;
    Json entry = Json::object();
    entry["id"] = json::utf8(idOf(modifier));
    entry["name"] = json::utf8(modifier.name);
    entry["toppingSection"] = nullptr;
    entry["price"] = modifier.price;
    entry["quantity"] = perUnit;
    modifiers.push_back(std::move(entry));
  }
  Json item = Json::object();
  item["id"] = json::utf8(idOf(line));
  item["name"] = json::utf8(line.name);
  item["quantity"] = line.quantity;
  item["price"] = line.price;
  item["total"] = twoDigits((modifiersAmount + line.price) * line.quantity);
  item["note"] = json::utf8(line.note);
  item["modifiers"] = std::move(modifiers);
  return item;
}

QString orderNumberPart(const std::optional<QString>& value) {
  return value ? *value : QStringLiteral("null");
}

}  // namespace

// Delivery and pick-up orders take the sum of the first remote delivery found by idout; other
// types add up their own fee rows. Having no idout or no delivery record means no charge.
QCoro::Task<double> CreateOrderForOrderout::deliveryCharge(const AOrder& order) {
  const DOrder& header = order.dOrder;
  if (header.order_type == DOrderType::delivery || header.order_type == DOrderType::pickUp) {
    if (!header.idout || header.idout->isEmpty()) co_return 0.0;
    const QString idout = *header.idout;
    const std::vector<AOrder> found = co_await s_.getRemoteDeliveries->getSearchDeliveriesByIdout(idout);
    if (found.empty() || !found.front().dOrderDelivery) co_return 0.0;
    const QString sum = found.front().dOrderDelivery->delivery_sum;
    bool ok = false;
    const double charge = (sum.isEmpty() ? QStringLiteral("0") : sum).toDouble(&ok);
    // Unreadable text and the value -1 both count as no charge.
    co_return ok && charge != -1 ? charge : 0.0;
  }
  // A fee row that was taken off the order is not charged.
  double fees = 0;
  for (const TOrderTax& row : order.tOrderTaxes) {
    if (row.mark_deleted != QStringLiteral("1")) fees += row.fee_amount;
  }
  co_return fees;
}

QCoro::Task<Json> CreateOrderForOrderout::message(const AOrder& order, const std::optional<SClient>& client,
                                                  bool kioskPayHere) {
  DOrder header = order.dOrder;
  const bool kiosk = header.order_type == DOrderType::kiosk;
  const Customer customer = customerOf(header, client);

  std::vector<TOrder> lines = OrderRows::linesWithModifiers(order.tOrders);
  Json items = Json::array();
  for (const TOrder& line : lines) items.push_back(itemOf(line));

  // A kiosk order's servicesum is left out of the gratuity, so there only the tips on its payments
  // count.
  std::vector<double> tips{kiosk ? 0.0 : header.servicesum};
  for (const TOrderPriceType& payment : order.tOrderPriceTypes) tips.push_back(payment.tip_amount.value_or(0));
  const double gratuity = exactSum(tips);

  // The calculation gets its own copy, so the subtotal and total sent below remain those of the
  // order as given.
  DOrder calculated = header;
  SeatGroups noSeats;
  OrderMath::CalcArgs args;
  // Bare pointers to locals: lines and noSeats must live until calc() is done, which the coroutine
  // frame ensures across the co_await. The items were already built from lines above.
  args.tOrders = &lines;
  args.tOrdersWithGuests = &noSeats;
  const CalculateOrderModel model = co_await s_.orderMath->calc(calculated, args);
  const double tax = twoDigits(model.taxSum + model.lineFeesSum);
  const double charge = co_await deliveryCharge(order);

  const QString orderNumber = orderNumberPart(s_.preference(QStringLiteral("accid"))) + QLatin1Char('-') +
                              orderNumberPart(s_.preference(QStringLiteral("wpid"))) + QLatin1Char('-') +
                              s_.today().toString(QStringLiteral("yyMMdd")) + QLatin1Char('-') +
                              orderNumberPart(header.idout);
  Json body = Json::object();
  body["source"]["orderNumber"] = json::utf8(orderNumber);
  body["source"]["deliveryCompany"]["name"] = "VelmarPOS";
  body["source"]["placedOn"] = json::utf8(header.creationdt);
  body["source"]["additionalInfo"] = "";
  body["destination"]["restaurantId"] = json::utf8(s_.orderoutId());
  Json& c = body["payload"]["customer"];
  c["customerName"] = json::utf8(customer.name);
  c["phoneNumber"] = json::utf8(customer.phone);
  c["streetName"] = json::utf8(customer.street);
  c["zipCode"] = json::utf8(customer.zip);
  c["city"] = json::utf8(customer.city);
  c["state"] = json::utf8(customer.state);
  Json& o = body["payload"]["order"];
  o["orderType"] = json::utf8(orderTypeOf(header.order_type));
  o["payment"]["status"] = header.closed == QStringLiteral("1") ? "PAID" : "UNPAID";
  o["payment"]["mode"] = kioskPayHere ? "KIOSK" : "CASHIER";
  o["subtotal"] = header.subtotal;
  // Tips are added only when they change something. With totalsum 20, servicesum 2 and a tip of 3,
  // gratuity is 5 and the total 25; without the tip, gratuity equals servicesum and totalsum is
  // sent untouched. The exact comparison works because exactSum() gives a lone amount back
  // unchanged.
  o["total"] = kiosk || gratuity != header.servicesum ? twoDigits(header.totalsum + gratuity) : header.totalsum;
  o["gratuity"] = gratuity;
  o["surcharge"] = 0;
  o["deliveryCharge"] = charge;
  o["driverComp"] = 0;
  o["tax"] = tax;
  o["orderNotes"] = json::utf8(customer.notes);
  o["ready_by"] = json::utf8(header.creationdt);
  o["items"] = std::move(items);
  co_return body;
}

QCoro::Task<std::optional<RemoteException>> CreateOrderForOrderout::create(AOrder order, std::optional<SClient> client,
                                                                          bool kioskPayHere) {
  Json body = co_await message(order, client, kioskPayHere);
  const QString endpoint = kEndpoint;
  const Json answer = co_await s_.post(endpoint, std::move(body));
  // No answer leaves the outcome unknown, so it is thrown rather than returned as a refusal.
  if (answer.is_null()) {
    throw RuntimeException(QStringLiteral("No answer from the order-out channel"), kOrderoutClass, QStringLiteral("create"));
  }
  // Only an explicit false is a refusal; an answer without "success" counts as taken.
  if (answer.is_object() && answer.contains("success") && answer["success"] == false) {
    const QString message = answer.contains("message") ? json::textForm(answer["message"]) : QString();
    co_return RemoteException(message + QStringLiteral(". Class name: CreateOrderForOrderout. Method name: create()"),
                              kEndpoint);
  }
  co_return std::nullopt;
}
