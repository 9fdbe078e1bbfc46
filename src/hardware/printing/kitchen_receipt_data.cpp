#include "hardware/printing/kitchen_receipt_data.h"

#include <QSet>

#include <cmath>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "domain/order/line_quantity_text.h"
#include "domain/order/order_operations.h"

namespace {

QString message(QStringView key) {
  return AppLocalizations::instance().text(key);
}

QString highlighted(const QString& text) {
  return QStringLiteral("#r") + text + QStringLiteral("#b");
}

double withModifiers(const TOrder& line) {
  if (line.sumWithModifiers != 0) return line.sumWithModifiers;
  double sum = line.sum;
  for (const TOrder& modifier : line.modifiers) sum += modifier.sum;
  return sum;
}

QSet<QString> modifierSet(const TOrder& line) {
  QSet<QString> set;
  for (const TOrder& modifier : line.modifiers) {
    set.insert(modifier.itemid + QLatin1Char('&') + DecimalExtension::formatQuantityInt(modifier.quantity));
  }
  return set;
}

bool matches(const TOrder& stored, const TOrder& line) {
  if (stored.quantity == 0) return false;
  if (!line.modifiers.empty()) {
    return modifierSet(stored) == modifierSet(line) &&
           withModifiers(line) == DecimalExtension::correct(withModifiers(stored) / stored.quantity);
  }
  return stored.modifiers.empty() &&
         line.salesum == DecimalExtension::correct(stored.salesum / stored.quantity);
}

TOrder merged(const TOrder& stored, const TOrder& line) {
  TOrder m;
  m.name = line.name;
  m.itemid = line.itemid;
  m.label = line.label;
  m.price = line.price;
  m.servicepercent = line.servicepercent;
  m.print_priority = line.print_priority;
  m.employeeid = line.employeeid;
  m.note = line.note;
  m.cooking_priority = line.cooking_priority;
  m.t_order_tax = line.t_order_tax;
  m.modifiers = line.modifiers;
  m.quantity = stored.quantity + line.quantity;
  m.sum = stored.sum + line.sum;
  m.servicesum = stored.servicesum + line.servicesum;
  m.salesum = stored.salesum + line.salesum;
  m.discountsum = stored.discountsum + line.discountsum;
  if (!line.modifiers.empty()) m.sumWithModifiers = withModifiers(stored) + withModifiers(line);
  m.id = QString();
  m.parentid = QStringLiteral("0");
  m.refuse_id = QStringLiteral("0");
  m.unit_quantity = 1;
  m.printed = line.printed;
  return m;
}

// A column the server left out reads as the text "null"; it is no note.
QString noteOf(const TOrder& line) {
  return line.note == QLatin1String("null") ? QString() : line.note;
}

int courseOf(const TOrder& line) {
  bool ok = false;
  const int course = line.cooking_priority.trimmed().toInt(&ok);
  return ok ? course : 0;
}

}  // namespace

KitchenTicketTexts KitchenTicketTexts::localized() {
  KitchenTicketTexts t;
  t.noCompanyName = message(u"printingPaymentReceiptNoName");
  t.title = message(u"printingKitchenReceiptTitle");
  t.voidTitle = message(u"printingKitchenReceiptVoid");
  t.resendTitle = message(u"printingKitchenReceiptResend");
  t.client = message(u"printingKitchenReceiptClient");
  t.employee = message(u"printingKitchenReceiptEmployee");
  t.guest = message(u"printingKitchenReceiptGuest");
  t.printedDateTitle = message(u"printingPaymentReceiptDate");
  t.printedTimeTitle = message(u"printingPaymentReceiptPrintedTime");
  t.hold = message(u"printingKitchenReceiptStatusHold");
  t.fire = message(u"printingKitchenReceiptStatusFire");
  t.holdFor = [](qint64 minutes) {
    return AppLocalizations::instance().format(u"printingKitchenReceiptStatusHoldFor",
                                               {{QStringLiteral("minutes"), minutes}});
  };
  t.nameColumn = message(u"printingKitchenReceiptNameColumn");
  t.priceColumn = message(u"printingKitchenReceiptPriceColumn");
  t.orderType = [](DOrderType type) { return OrderOperations::typeName(type); };
  return t;
}

QString KitchenReceiptData::priorityLabel(qint64 printPriority, const KitchenTicketTexts& texts) {
  if (printPriority == 0) return QString();
  if (printPriority == -2) return texts.hold;
  if (printPriority == -1) return texts.fire;
  if (texts.holdFor) return texts.holdFor(printPriority);
  return texts.hold + QLatin1Char(' ') + QString::number(printPriority) + QStringLiteral(" min");
}

QString KitchenReceiptData::noteForReceipt() const {
  const QString label = texts.orderType ? texts.orderType(order.order_type) : QString();
  switch (order.order_type) {
    case DOrderType::delivery:
    case DOrderType::pickUp:
      return label + QLatin1Char(' ') + QString(order.note).replace(QLatin1Char(';'), QLatin1Char(' '));
    case DOrderType::kiosk:
      return order.note;
    default:
      return label;
  }
}

std::vector<TOrder> KitchenReceiptData::groupingItems(const std::vector<TOrder>& lines) {
  std::vector<QString> keys;
  std::map<QString, TOrder> stored;
  for (const TOrder& line : lines) {
    QString key = line.itemid + QLatin1Char('&') + line.cooking_priority + QLatin1Char('&') + noteOf(line);
    if (line.discountpercent != 0 || line.discountAmountWithModifiers != 0) key = line.id;
    auto it = stored.find(key);
    if (it != stored.end() && !matches(it->second, line)) {
      key = line.id;
      it = stored.find(key);
    }
    if (it == stored.end()) {
      keys.push_back(key);
      stored.emplace(key, line);
    } else {
      it->second = merged(it->second, line);
    }
  }
  std::vector<TOrder> result;
  result.reserve(keys.size());
  for (const QString& key : keys) result.push_back(stored.at(key));
  return result;
}

Json KitchenReceiptData::toJson() const {
  std::vector<TOrder> list;
  for (const TOrder& line : lines) {
    if (line.quantity != 0) list.push_back(line);
  }
  if (options.groupItemsKitchen) list = groupingItems(list);

  bool isVoid = false;
  bool isResend = false;
  Json items = Json::array();
  for (std::size_t index = 0; index < list.size(); ++index) {
    const TOrder& line = list[index];
    const bool last = index + 1 == list.size();
    if (line.quantity < 0) isVoid = true;
    if (line.printed == 3) isResend = true;
    const QString note = noteOf(line);
    const QString notePart =
        note.isEmpty() ? QString() : QStringLiteral(" #r(") + note + QStringLiteral(")#b");
    const QString label = priorityLabel(line.print_priority, texts).toUpper();
    const auto unitFound = units.find(line.itemid);
    const QString unit = unitFound != units.end() ? unitFound->second : QString();
    // Without grouping every whole portion is an entry of its own; a part of
    // one or a weight is one entry with its amount.
    const bool portions = unit.isEmpty() && line.quantity == std::trunc(line.quantity);
    const bool onePerPortion = !options.groupItemsKitchen && portions;
    const int repeats = onePerPortion ? int(std::abs(line.quantity)) : 1;
    const auto alternative = alternativeNames.find(line.itemid);
    const QString baseName = alternative != alternativeNames.end() && !alternative->second.isEmpty()
                                 ? alternative->second
                                 : line.name;
    for (int r = 0; r < repeats; ++r) {
      QString name = baseName + notePart;
      if (onePerPortion) {
        name = QStringLiteral("1 X ") + name;
      } else if (!unit.isEmpty()) {
        name = LineQuantityText::withUnit(line.quantity, unit) + QLatin1Char(' ') + name;
      } else if (line.quantity != 1 || options.printItemCount || !options.groupItemsKitchen) {
        name = LineQuantityText::number(line.quantity) + QStringLiteral(" X ") + name;
      }
      Json entry = Json::object();
      entry["#"] = "";
      entry["name"] = json::utf8(name);
      entry["price"] = DecimalExtension::correct(line.sum);
      entry["printPriority"] =
          json::utf8(!label.isEmpty() && !isVoid ? highlighted(label) + QLatin1Char(' ') : QString());
      entry["void"] =
          json::utf8(line.quantity < 0 ? highlighted(texts.voidTitle) + QLatin1Char(' ') : QString());
      entry["isModifier"] = false;
      const int course = courseOf(line);
      entry["group1"] = json::utf8(course >= 1 ? QStringLiteral("#r##### COURSE ") + QString::number(course) +
                                                     QStringLiteral(" #####") + QStringLiteral("#b")
                                               : QString());
      if (options.groupSeatsKitchen) {
        QString seat;
        if (order.guestcount >= 2) {
          seat = line.label == QLatin1String("center") ? QStringLiteral("Center")
                                                       : QStringLiteral("Seat #") + line.label;
        }
        entry["group2"] = json::utf8(seat);
      }
      if (options.printDivider && line.modifiers.empty() && !last) entry["divider"] = "-";
      items.push_back(std::move(entry));

      for (std::size_t m = 0; m < line.modifiers.size(); ++m) {
        const TOrder& modifier = line.modifiers[m];
        QString text = modifier.name;
        if (modifier.quantity != 1 || options.printModifierCount) {
          text = LineQuantityText::number(modifier.quantity) + QStringLiteral(" X ") + text;
        }
        if (options.highlightModifiersKitchen) text = QStringLiteral("#u+") + text + QStringLiteral("#u-");
        Json mod = Json::object();
        mod["#"] = " ";
        mod["name"] = json::utf8(QStringLiteral("    ") + text);
        mod["price"] = DecimalExtension::correct(modifier.sum);
        mod["printPriority"] = "";
        mod["void"] = "";
        mod["isModifier"] = true;
        mod["label"] = "";
        if (options.printDivider && m + 1 == line.modifiers.size() && !last) mod["divider"] = "-";
        items.push_back(std::move(mod));
      }
    }
  }

  const bool hasClient = client.has_value();
  Json content = Json::object();
  const QString company =
      salesPoint && !salesPoint->nameForPrint.isEmpty() ? salesPoint->nameForPrint : texts.noCompanyName;
  content["companyName"] = json::utf8(company);
  content["note"] = json::utf8(highlighted(noteForReceipt()));
  content["idout"] = json::utf8(order.idout && !order.idout->isEmpty() ? QStringLiteral("#") + *order.idout
                                                                       : QStringLiteral("#000"));
  content["subdivision"] = json::utf8(subdivision);
  content["tableName"] = json::utf8(table ? table->name : QString());
  content["guestCount"] = order.guestcount > 1 ? order.guestcount : 0;
  content["isClient"] = hasClient && (!salesPoint || client->id != salesPoint->cashclientid);
  content["clientName"] = hasClient ? Json(json::utf8(client->name)) : Json();
  content["employee"] = employeeName ? Json(json::utf8(*employeeName)) : Json();
  content["items"] = std::move(items);
  content["printedDate"] = json::utf8(printedDate);
  content["printedTime"] = json::utf8(printedTime);
  content["isVoidReceipt"] = isVoid;
  content["isResend"] = isResend;
  content["deviceSn"] = json::utf8(deviceSn);
  content["lastBuild"] = json::utf8(lastBuild);

  Json labels = Json::object();
  labels["recieptTitle"] = json::utf8(texts.title);
  labels["voidTitle"] = json::utf8(texts.voidTitle);
  labels["resendTitle"] = json::utf8(texts.resendTitle);
  labels["nameTableRow"] = json::utf8(texts.nameColumn);
  labels["client"] = json::utf8(texts.client);
  labels["employee"] = json::utf8(texts.employee);
  labels["guest"] = json::utf8(texts.guest);
  labels["priceTableRow"] = json::utf8(texts.priceColumn);
  labels["printedDateTitle"] = json::utf8(texts.printedDateTitle);
  labels["printedTimeTitle"] = json::utf8(texts.printedTimeTitle);
  labels["license"] = "Velmar365";

  Json data = Json::object();
  data["content"] = std::move(content);
  data["labels"] = std::move(labels);
  return data;
}
