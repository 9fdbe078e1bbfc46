/*
 * Builds the content and labels of the merchant's copy of a payment receipt. toJson() first nests
 * modifiers under their parent lines and picks the items to print, then merges card and fiscal
 * details, and finally writes out amounts, dates and translated labels. Amounts due come from the
 * one payment this copy belongs to, while tips and the payment list cover the order's payment
 * rows. The call is not read-only: it rearranges the order's lines, may fill centerItems and
 * stores computed sums in the tips.
 */
#include "hardware/printing/receipts/merchant_receipt_data.h"

#include <QDateTime>

#include <algorithm>

#include "core/formats/icu_date_format.h"
#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/order_math.h"
#include "hardware/printing/receipts/json_fields.h"
#include "hardware/printing/receipts/payment_data_parse.h"
#include "hardware/printing/receipts/receipt_rate_text.h"

namespace {

QString priceText(double amount) {
  return DecimalExtension::correctWithString(amount);
}

std::string u(const QString& text) {
  return json::utf8(text);
}

// The first of `keys` present among the payment data lines, as text.
QString lineValue(const Json& lines, std::initializer_list<const char*> keys) {
  // The order of the keys is their priority. Just null is passed over, so a member holding an
  // empty text still ends the search.
  for (const char* key : keys) {
    const Json& value = JsonFields::at(lines, key);
    if (!value.is_null()) return JsonFields::text(value);
  }
  return QString();
}

// Merges into an existing object; a key already present is overwritten, so the source added last
// wins.
void addLines(Json& into, const Json& lines) {
  if (!lines.is_object()) return;
  for (const auto& [key, value] : lines.items()) into[key] = value;
}

// Parse failures are not caught here and leave through toJson().
Json parseStored(const QString& text) {
  return Json::parse(json::utf8(text));
}

// Modifier lines moved under their parents, the order's list left with top lines only.
void attachModifiers(std::vector<TOrder>& lines) {
  for (const TOrder& line : lines) {
    if (line.parentid == QLatin1String("0")) continue;
    const auto parent =
        std::find_if(lines.begin(), lines.end(), [&](const TOrder& p) { return p.id == line.parentid; });
    if (parent == lines.end()) continue;
    // An order can arrive with its modifiers already nested; matching by id keeps them from being
    // printed twice.
    const bool held = std::any_of(parent->modifiers.begin(), parent->modifiers.end(),
                                  [&](const TOrder& m) { return m.id == line.id; });
    if (!held) parent->modifiers.push_back(line);
  }
  // Removes each line that has a parentid other than "0", whether or not its parent was found
  // above.
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const TOrder& l) { return l.parentid != QLatin1String("0"); }),
              lines.end());
}

// Makes one printed item. fullName is the ready-made line: a quantity of 1 shows the name alone,
// another quantity is put in front as "X", the number and a space, and a discount is appended
// after the name. The separate fields carry the same figures for a template that lays them out
// itself.
Json centerItem(const TOrder& line) {
  const bool modifier = line.parentid != QLatin1String("0");
  const QString quantity = DecimalExtension::formatQuantityInt(line.quantity);
  // Four spaces set a modifier off from the item above it.
  QString fullName = modifier ? QStringLiteral("    ") : QString();
  fullName += line.quantity == 1 ? line.name : QStringLiteral("X") + quantity + QLatin1Char(' ') + line.name;
  if (line.discountpercent > 0)
    fullName += QLatin1Char(' ') + AppLocalizations::instance().text(u"printingPaymentReceiptDiscountTitle") +
                QLatin1Char(' ') + receiptRateText(line.discountpercent);
  Json modifiers = Json::array();
  for (const TOrder& m : line.modifiers) {
    modifiers.push_back(Json{{"name", u(m.name)},
                             {"quantity", u(priceText(m.quantity))},
                             {"price", u(priceText(m.price))},
                             {"sum", u(priceText(m.sum))}});
  }
  return Json{{"fullName", u(fullName)},
              {"name", u(line.name)},
              {"price", u(priceText(line.price))},
              {"quantity", u(quantity)},
              {"sum", u(priceText(line.sum))},
              {"discountPercent", line.discountpercent},
              {"isModifier", modifier ? "1" : "0"},
              {"modifiers", modifiers}};
}

}  // namespace

// Chooses the receipt's note by order type. Delivery and pick-up print the type's name followed by
// the note, a kiosk order prints the note alone, and the other types print just their name.
QString MerchantReceiptData::getNoteForReceipt(const AOrder& order) {
  AppLocalizations& l10n = AppLocalizations::instance();
  const QString note = order.dOrder.note;
  // Semicolons separate the parts of a note, so "gate 2;call first" becomes "gate 2<br>call
  // first". The copy is needed because replace() changes the string it is called on.
  const QString noteLines = QString(note).replace(QLatin1Char(';'), QStringLiteral("<br>"));
  switch (order.dOrder.order_type) {
    case DOrderType::allTypes:
      return l10n.text(u"orderOrderScreenOrderTypeAllTypes");
    case DOrderType::tableService:
      return l10n.text(u"orderOrderScreenOrderTypeDineIn");
    case DOrderType::togo:
      return l10n.text(u"orderOrderScreenOrderTypeToGo");
    case DOrderType::delivery:
      return l10n.text(u"orderOrderScreenOrderTypeDelivery") + QStringLiteral("<br>") + noteLines;
    case DOrderType::pickUp:
      return l10n.text(u"orderOrderScreenOrderTypePickUp") + QStringLiteral("<br>") + noteLines;
    case DOrderType::quickOrder:
      return l10n.text(u"orderOrderScreenOrderTypeQuickOrder");
    case DOrderType::kiosk:
      return note;
  }
  // Reached when the stored type matches none of the cases above.
  return note;
}

// Computes the suggested tips for `amount`, which toJson() passes as this payment's sum. With 50,
// a tip of 20 percent comes to 10.
Json MerchantReceiptData::getTipsSuggestions(double amount) {
  Json rows = Json::array();
  for (STip& tip : tips) {
    // A negative percent marks the tip the guest writes in by hand, so it gets a blank line
    // instead of a sum. Its row is built from the order's subtotal, the others from the amount.
    const bool custom = tip.percent < 0;
    tip.totalSum = custom ? QStringLiteral("______") : priceText(DecimalExtension::percentOf(amount, tip.percent));
    rows.push_back(tip.toJsonForPrint(custom ? order.dOrder.subtotal : amount));
  }
  return rows;
}

Json MerchantReceiptData::toJson() {
  AppLocalizations& l10n = AppLocalizations::instance();
  const DOrder& header = order.dOrder;
  const std::vector<TOrderPriceType>& rows = order.tOrderPriceTypes;

  // Has to run before the items are picked below, because they are copied and would otherwise lack
  // the modifiers nested here.
  attachModifiers(order.tOrders);
  // A list supplied beforehand is kept as it is. Once filled, it is also reused by a later call on
  // the same object.
  if (centerItems.empty()) {
    for (const TOrder& line : order.tOrders) {
      if (line.label == QLatin1String("center")) centerItems.push_back(line);
    }
  }

  double tipSum = 0;
  for (const TOrderPriceType& row : rows)
    tipSum = DecimalExtension::correct(tipSum + row.tip_amount.value_or(0));
  // An order without payment rows counts as cash. With rows but no sales point the cash type is
  // unknown, so the answer is false.
  const bool allCash =
      rows.empty() || (salesPoint && std::all_of(rows.begin(), rows.end(), [&](const TOrderPriceType& r) {
                         return r.pricetypeid.value_or(QString()) == salesPoint->cashid;
                       }));

  // The card lines come from this copy's own payment, never from whichever
  // payment happens to be the order's last.
  Json paymentLines = Json::object();
  // An empty text is no valid JSON, so it is skipped before parsing.
  if (payment.payment_data && !payment.payment_data->isEmpty())
    addLines(paymentLines, PaymentDataParse::toJsonTerminal(
                               parseStored(QString(*payment.payment_data).remove(QLatin1Char('\\')))));
  for (const RTableDetail& detail : order.rTableDetails) {
    // Fiscal details come from the first "remote_kassa" entry alone. They are merged after the
    // card lines and replace those of the same name.
    if (detail.key_name != QLatin1String("remote_kassa")) continue;
    addLines(paymentLines, PaymentDataParse::toJsonFiscal(parseStored(detail.key_value)));
    break;
  }
  // Kept apart from paymentLines, which by now may also hold fiscal details; this object has the
  // terminal's part alone.
  Json terminalLines = Json::object();
  if (payment.payment_data && !payment.payment_data->isEmpty())
    terminalLines = PaymentDataParse::toJsonTerminal(parseStored(*payment.payment_data));

  const double paymentSum = payment.sum.value_or(0);
  const double fee = header.feeSum.value_or(0);
  // Taken once, so the printed date and time describe the same moment. A valid context.now takes
  // precedence over the clock.
  const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
  // Tries the form with a space between date and time first, then ISO with its "T", and falls back
  // to the print time, so the created fields are never blank for want of a readable value.
  QDateTime created = QDateTime::fromString(header.creationdt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!created.isValid()) created = QDateTime::fromString(header.creationdt, Qt::ISODate);
  if (!created.isValid()) created = now;
  const IcuDateFormat dateFormat(context.dateFormat);
  const IcuDateFormat timeFormat(context.timeFormat.isEmpty() ? QStringLiteral("hh:mm a")
                                                              : context.timeFormat);

  Json c = Json::object();
  // The spelling of the keys differs between sources, hence the alternatives here and below.
  c["cardType"] = u(lineValue(paymentLines, {"CardType", "cardType"}));
  c["cardNum"] =
      u(PaymentDataParse::lastFour(json::utf8(lineValue(paymentLines, {"pan", "Pan", "CardNumber"}))));
  c["cardHold"] = u(lineValue(paymentLines, {"cardHolder", "CardHolder"}));
  // Left out entirely when no tendered sum was recorded, so the key's presence carries meaning.
  if (payment.sum_client) c["tendedSum"] = u(priceText(*payment.sum_client));
  if (payment.sum_client.value_or(0) > paymentSum)
    c["changeSum"] = u(DecimalExtension::correctWithMark(*payment.sum_client - paymentSum));
  c["tableName"] = u(table ? table->name : QString());
  c["isBill"] = false;
  c["svc"] = u(priceText(fee));
  c["feeSum"] = u(priceText(fee));
  c["cashDiscountSum"] = u(priceText(header.cashDiscountSum));
  // The cash discount has its own line, so it is taken out here: 12 in total with 5 for cash
  // leaves 7.
  c["discountSum"] = u(priceText(header.discountsum - header.cashDiscountSum));
  c["isCopy"] = false;
  c["note"] = u(getNoteForReceipt(order).replace(QLatin1Char('|'), QLatin1Char(' ')));
  c["subtotal"] = u(priceText(header.subtotal));
  // This payment's sum, not the order's total, which matters when an order is paid in several
  // parts.
  c["totalSum"] = u(DecimalExtension::correctWithMark(paymentSum));
  c["taxSum"] = 0;
  c["includedTaxSum"] = 0;
  c["notIncludedTaxSum"] = 0;
  Json includedTaxes = Json::object();
  for (const auto& [name, amount] : header.includedTaxes) {
    includedTaxes[u(OrderMath::shownLabel(name))] = u(priceText(amount));
  }
  c["isTaxes"] = !header.includedTaxes.empty();
  c["isIncludedTaxes"] = !includedTaxes.empty();
  c["includedTaxes"] = includedTaxes;
  // Taxes are passed on through includedTaxes alone; the not-included side is fixed as empty.
  c["isNotIncludedTaxes"] = false;
  c["notIncludedTaxes"] = Json::object();
  c["serviceSum"] = u(priceText(header.servicesum));
  Json paymentItems = Json::array();
  for (const TOrderPriceType& row : rows) {
    const QString typeId = row.pricetypeid.value_or(QStringLiteral("0"));
    // A row without a type is looked up as "0". If no type matches, a fixed name is printed, while
    // pricetypeid below still shows null for the missing value.
    const auto type = std::find_if(typesOfPayment.begin(), typesOfPayment.end(),
                                   [&](const STypesPayment& t) { return t.id == typeId; });
    Json item{{"name", u(type != typesOfPayment.end() ? type->name : QStringLiteral("No payment type name"))},
              {"pricetypeid", row.pricetypeid ? Json(u(*row.pricetypeid)) : Json()}};
    // Sum and tip are written just when the row has them. The tip stays a number, unlike the sum,
    // which is formatted text.
    if (row.sum) item["sum"] = u(priceText(*row.sum));
    if (row.tip_amount) item["tipAmount"] = *row.tip_amount;
    paymentItems.push_back(item);
  }
  c["paymentItems"] = paymentItems;
  c["isPaymentData"] = !paymentLines.empty();
  c["paymentData"] = paymentLines;
  Json center = Json::array();
  for (const TOrder& line : centerItems) center.push_back(centerItem(line));
  c["isCenterItems"] = !center.empty();
  c["centerItems"] = center;
  c["splitCount"] = splitCount;
  c["createdDate"] = u(dateFormat.format(created));
  c["createdTime"] = u(timeFormat.format(created));
  c["printedDate"] = u(dateFormat.format(now));
  c["printedTime"] = u(timeFormat.format(now));
  c["employee"] = u(context.employeeName.value_or(QString()));
  // The sales point's designated cash client stands for an unnamed guest, so that name is not
  // printed as the customer.
  const bool cashClient = client && salesPoint && client->id == salesPoint->cashclientid;
  c["customer"] = u(client && !cashClient ? client->name : QString());
  c["tipsSuggestions"] = getTipsSuggestions(paymentSum);
  // Offers the tip section only when no tip has been recorded and the order is not paid wholly in
  // cash. A card row with no tip gives true; the same row with a tip of 3 gives false.
  c["isTips"] = tipSum == 0 && !allCash;
  c["tipsSum"] = u(priceText(tipSum));
  const Json paid = payment.sum ? Json(u(priceText(*payment.sum))) : Json();
  // A payment without a sum leaves both keys out, although totalSum above still prints zero.
  if (!paid.is_null()) {
    c["paidSum"] = paid;
    c["totalCash"] = paid;
  }
  c["isPaymentDataTerminal"] = !terminalLines.empty();
  c["paymentDataTerminal"] = terminalLines;
  c["phone"] = u(salesPoint ? salesPoint->phone : QString());
  c["lastBuild"] = u(context.lastBuild);

  auto text = [&](const char16_t* key) { return u(l10n.text(key)); };
  Json l = Json::object();
  l["totalUp"] = text(u"printingMerchantReceiptTotalUp");
  l["customTip"] = text(u"printingMerchantReceiptCustomTip");
  l["tipTitle"] = text(u"printingMerchantReceiptTipAmountTitle");
  l["totalTitle"] = text(u"printingMerchantReceiptTipTotalTitle");
  l["nameTitle"] = text(u"printingMerchantReceiptTipNameTitle");
  l["agreement"] = text(u"printingMerchantReceiptAgreement");
  l["cardType"] = text(u"printingMerchantReceiptCardType");
  l["cardNum"] = text(u"printingMerchantReceiptCardNumber");
  l["cardHold"] = text(u"printingMerchantReceiptCardholder");
  l["changeTitle"] = text(u"printingPaymentReceiptChange");
  l["tendedTitle"] = text(u"printingPaymentReceiptTended");
  l["recieptTitle"] = text(u"printingPaymentReceiptTitle");
  l["table"] = text(u"printingPaymentReceiptTable");
  l["companyName"] = salesPoint ? u(salesPoint->nameForPrint) : text(u"printingPaymentReceiptNoName");
  l["address"] = u(context.address);
  l["phone"] = u(salesPoint ? salesPoint->phone : QString());
  l["orderId"] = u(l10n.text(u"printingPaymentReceiptOrder") + QLatin1Char(' ') +
                   header.idout.value_or(QStringLiteral("No idout")));
  l["employee"] = text(u"printingPaymentReceiptEmployee");
  l["customer"] = text(u"printingPaymentReceiptCustomer");
  l["dateTitle"] = text(u"printingPaymentReceiptDate");
  l["createdDateTitle"] = text(u"printingPaymentReceiptCreatedDate");
  l["createdTimeTitle"] = text(u"printingPaymentReceiptCreatedTime");
  l["printedDateTitle"] = text(u"printingPaymentReceiptPrintedDate");
  l["printedTimeTitle"] = text(u"printingPaymentReceiptPrintedTime");
  l["itemsOrdered"] = text(u"printingPaymentReceiptItemsOrdered");
  l["itemsAmount"] = text(u"printingPaymentReceiptItemsAmount");
  l["sharedItems"] = text(u"printingPaymentReceiptSharedItems");
  l["subtotalTitle"] = text(u"printingPaymentReceiptSubtotalTitle");
  l["totalSumTitle"] = text(u"printingMerchantReceiptCheckTitle");
  l["discountSumTitle"] = text(u"printingPaymentReceiptDiscountTitle");
  // This title and the fee title come from the order itself instead of the translations, so they
  // follow what was stored with it.
  l["cashDiscountSumTitle"] = u(header.cashDiscountSumTitle);
  l["gratuityTitle"] = text(u"printingPaymentReceiptGratuityTitle");
  l["taxTitle"] = text(u"printingPaymentReceiptTaxTitle");
  // Written as an empty text, so the label key exists and prints nothing; tipsTitle below is
  // handled the same way.
  l["copyTitle"] = "";
  l["includedTaxesTitle"] = text(u"printingPaymentReceiptIncludedTaxesTitle");
  l["addedTaxesTitle"] = text(u"printingPaymentReceiptAddedTaxesTitle");
  l["totalPaidTitle"] = text(u"printingPaymentReceiptCheck");
  l["tipsTitle"] = "";
  l["paymentDataTitle"] = text(u"printingPaymentReceiptIsPaymentDataInfo");
  l["tipsSumName"] = text(u"printingPaymentReceiptTipsSumName");
  l["signature"] = text(u"printingPaymentReceiptSignature");
  l["totalCashTitle"] = text(u"printingPaymentReceiptTotalCashTitle");
  l["svcTitle"] = text(u"printingPaymentReceiptSvcTitle");
  l["feeSumTitle"] = u(header.feeSumTitle.value_or(QStringLiteral("fee")));
  l["license"] = "Velmar365";
  l["merchant"] = text(u"printingMerchantReceiptMerchantCopy");
  l["bottomTitle"] = u(bottomTitle);
  return Json{{"content", c}, {"labels", l}};
}
