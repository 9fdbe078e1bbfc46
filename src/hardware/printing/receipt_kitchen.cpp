/*
 * Turns the order lines in printed state 1 or 3 into queued tickets and moves their state on
 * according to what the queue stored. The run must load the order first, because the ticket data
 * and document number are read from the member it fills. The public steps wrap private ones in
 * logged, so an error in one step becomes an empty result instead of leaving the object. State 2
 * is written only after storing; when routing gives no ticket at all, a run without released ids
 * moves state 0 to 4 instead.
 */
#include "hardware/printing/receipt_kitchen.h"

#include <set>

#include "core/errors/exceptions.h"
#include "core/errors/logged.h"
#include "data/models/t_links.h"
#include "domain/order/line_list_operations.h"
#include "domain/order/line_quantity_text.h"
#include "domain/usecases/devices/get_local_printers.h"
#include "domain/usecases/devices/taxes_and_links.h"
#include "domain/usecases/orders/order_use_cases.h"
#include "domain/usecases/orders/update_remote_order.h"
#include "hardware/printer/printing_web_view.h"
#include "hardware/printer/templates.h"
#include "hardware/printing/printing_queue.h"

namespace {

const QString kReceiptKitchenClass = QStringLiteral("ReceiptKitchen");

bool hasPrinter(const std::vector<SPrinter>& printers, const QString& id) {
  return std::any_of(printers.begin(), printers.end(), [&](const SPrinter& p) { return p.id == id; });
}

}  // namespace

ReceiptKitchen::ReceiptKitchen(Services services, QString orderId)
    : services_(std::move(services)), orderId_(std::move(orderId)) {}

// Even an empty id list makes this a released run: no line matches, so nothing prints and nothing
// is settled.
ReceiptKitchen::ReceiptKitchen(Services services, QString orderId, QStringList releasedLineIds)
    : services_(std::move(services)), orderId_(std::move(orderId)), released_(std::move(releasedLineIds)) {}

QCoro::Task<> ReceiptKitchen::handle() {
  co_await logged(kReceiptKitchenClass, QStringLiteral("handle"), [&]() { return run(); });
}

QCoro::Task<> ReceiptKitchen::run() {
  const RemoteOrderRead read = co_await services_.getOrder->handle(orderId_);
  // Thrown inside logged, so a missing order ends the run there, before any line is routed or
  // changed.
  if (!read.order)
    throw RuntimeException(QStringLiteral("order is null"), kReceiptKitchenClass, QStringLiteral("handle"));
  order_ = read.order;
  std::vector<TOrder> allRows = order_->tOrders;
  // Sorted before the lines are picked, because tickets take their lines in this order. allRows
  // itself stays complete for the settling step at the end.
  AOrder::sortListByPriorityAndLabelAndId(allRows);
  const std::vector<TOrder> topLevel = NewOrderCheckoutBlocInterface::getTOrdersWithModifiers(allRows);

  std::vector<TOrder> fresh;
  std::vector<TOrder> resend;
  std::set<QString> voidedBeforeSent;
  for (const TOrder& line : topLevel) {
    if (line.refuse_id != QLatin1String("0") && line.printed == 4) voidedBeforeSent.insert(line.refuse_id);
  }
  for (const TOrder& line : topLevel) {
    // A released run leaves every other due line to the send it belongs to.
    if (released_ && !released_->contains(line.id)) continue;
    if (line.printed == 1 && !voidedBeforeSent.contains(line.id)) fresh.push_back(line);
    // Lines in state 3 are not checked against the set above; they go out even when a row in state
    // 4 names them.
    if (line.printed == 3) resend.push_back(line);
  }

  // The two groups are routed and queued apart, so a printer that serves both gets two tickets,
  // the fresh one first.
  const KitchenTickets freshTickets = co_await getPrinterAndOrders(fresh);
  const KitchenTickets resendTickets = co_await getPrinterAndOrders(resend);
  co_await printOrders(freshTickets);
  co_await printOrders(resendTickets);
  // Tests whether tickets were made, not whether they were stored. Lines whose job was not stored
  // keep state 1 or 3, so a later run picks them up again.
  if (!freshTickets.empty() || !resendTickets.empty()) co_return;
  // Settling the unsent lines is for a person's send; lines still being
  // taken at another terminal are not the timer's to settle.
  if (released_) co_return;

  std::vector<Json> maps;
  // Works on copies and sends all rows, cancelled ones included; only state 0 changes, to 4, and
  // the others are written with the state they had.
  for (TOrder row : allRows) {
    if (row.printed == 0) row.printed = 4;
    maps.push_back(row.toJsonPrinted());
  }
  UpdateOrderArgs update;
  update.orderId = orderId_;
  update.tOrderMaps = std::move(maps);
  co_await services_.updateOrder->handle(std::move(update));
}

QCoro::Task<KitchenTickets> ReceiptKitchen::getPrinterAndOrders(std::vector<TOrder> lines) {
  co_return co_await logged(kReceiptKitchenClass, QStringLiteral("getPrinterAndOrders"), KitchenTickets{},
                            [&]() { return route(lines); });
}

// Groups lines by printer. If line A goes to printers 1 and 2 and line B to 2, the result is 1
// with A, then 2 with A and B.
QCoro::Task<KitchenTickets> ReceiptKitchen::route(std::vector<TOrder> lines) {
  KitchenTickets tickets;
  for (const TOrder& line : lines) {
    const TOrder copy = TOrder::copy(line);
    for (const SPrinter& printer : co_await getItemPrinters(line.itemid)) {
      // A linear search over a vector keeps the tickets in the order their printers first appear;
      // a map keyed by id would reorder them.
      auto ticket = std::find_if(tickets.begin(), tickets.end(),
                                 [&](const auto& entry) { return entry.first.id == printer.id; });
      if (ticket == tickets.end()) {
        tickets.emplace_back(printer, std::vector<TOrder>{copy});
        continue;
      }
      auto& list = ticket->second;
      const bool present = std::any_of(list.begin(), list.end(), [&](const TOrder& l) { return l.id == copy.id; });
      if (!present) list.push_back(copy);
    }
  }
  co_return tickets;
}

// Starts from the default kitchen printers and applies the links of the item's direct parent, then
// the item's own, so the item has the last word. With default 1, a parent that turns 1 off and 2
// on, and an item that turns 1 on, the list goes from 1 to empty, to 2, to 2 and 1.
QCoro::Task<std::vector<SPrinter>> ReceiptKitchen::getItemPrinters(QString itemId) {
  std::vector<SPrinter> printers = co_await services_.defaultPrinters->handle(QStringLiteral("kitchen_printers"));
  std::vector<QString> owners;
  if (const auto item = co_await services_.item(itemId)) owners.push_back(item->parentid);
  // Added last to keep that precedence, and added even when the catalogue does not know the item.
  owners.push_back(itemId);
  for (const QString& owner : owners) {
    const TItemPrinters links = co_await services_.itemPrinters->getItemsPrintersByItemId(owner);
    for (const TItemPrinter& link : links.list) {
      const QString printerId = link.sPrintersId.value_or(QString());
      // Only "0" and "1" have an effect; a link with another or no value leaves the list as it is.
      if (link.isActive.value_or(QString()) == QLatin1String("0")) {
        std::erase_if(printers, [&](const SPrinter& p) { return p.id == printerId; });
      } else if (link.isActive.value_or(QString()) == QLatin1String("1") && !hasPrinter(printers, printerId)) {
        // A printer that cannot be found locally is skipped, so the link adds nothing.
        if (auto printer = co_await services_.printers->getPrinterById(printerId)) printers.push_back(*printer);
      }
    }
  }
  co_return printers;
}

QCoro::Task<Json> ReceiptKitchen::getKitchenData(std::vector<TOrder> lines, QString printerName) {
  co_return co_await logged(kReceiptKitchenClass, QStringLiteral("getKitchenData"), Json::object(),
                            [&]() { return kitchenData(lines, printerName); });
}

QCoro::Task<Json> ReceiptKitchen::kitchenData(std::vector<TOrder> lines, QString printerName) {
  KitchenReceiptData data = services_.ticketBase ? services_.ticketBase() : KitchenReceiptData{};
  // Without a loaded order the ticket is built on an empty one, which is what a direct call to
  // getKitchenData before handle gets.
  data.order = order_ ? order_->dOrder : DOrder();
  data.salesPoint = co_await services_.salesPoint();
  const QString clientId = data.order.clientid;
  if (!clientId.isEmpty() && clientId != QLatin1String("0")) data.client = co_await services_.client(clientId);
  const QString objectId = data.order.objectid == QLatin1String("0") ? QStringLiteral("-1") : data.order.objectid;
  data.table = co_await services_.table(objectId);
  const std::vector<SUnitMeasurement> units =
      services_.units ? co_await services_.units() : std::vector<SUnitMeasurement>{};
  for (const TOrder& line : lines) {
    // The name map also marks items already looked up. An entry is written even when the name is
    // empty, so an item on several lines is fetched once.
    if (data.alternativeNames.contains(line.itemid)) continue;
    const auto item = co_await services_.item(line.itemid);
    // An item without a second name reads its null column as "null": the
    // ticket then prints the line's own name.
    const bool named = item && item->alternative_name != QLatin1String("null");
    data.alternativeNames[line.itemid] = named ? item->alternative_name : QString();
    const QString unit = item ? LineQuantityText::measuredUnit(*item, line.measure_id, units) : QString();
    if (!unit.isEmpty()) data.units[line.itemid] = unit;
  }
  // Must run before the lines are moved into data below. It replaces the name from ticketBase,
  // even when no sender is found.
  if (released_) data.employeeName = co_await senderName(lines);
  data.lines = std::move(lines);
  data.subdivision = std::move(printerName);
  co_return data.toJson();
}

QCoro::Task<std::optional<QString>> ReceiptKitchen::senderName(const std::vector<TOrder>& lines) {
  if (!services_.employeeName) co_return std::nullopt;
  for (const TOrder& line : lines) {
    if (line.employeeid.isEmpty() || line.employeeid == QLatin1String("0")) continue;
    // The first line with an employee id decides: if that id has no name, later lines are not
    // tried.
    co_return co_await services_.employeeName(line.employeeid);
  }
  co_return std::nullopt;
}

QCoro::Task<> ReceiptKitchen::printOrders(KitchenTickets tickets) {
  co_await logged(kReceiptKitchenClass, QStringLiteral("printOrders"),
                  [&]() { return queueTickets(tickets); });
}

// Fills the job as a picture or as text by the printer's type, then hands it over. The result says
// whether the job was stored, not whether paper came out.
QCoro::Task<bool> ReceiptKitchen::queueTicket(const SPrinter& printer, const Json& data) {
  PrintJobArgs args;
  args.documentNumber = order_ && order_->dOrder.idout ? *order_->dOrder.idout : QString();
  // A new queue for each ticket, owned by this frame so that it outlives both awaited calls on it.
  const std::unique_ptr<PrintingQueue> queue = services_.queue();
  if (printer.printTypeValue == AppPrintType::image) {
    co_await queue->renderPicture(args, *services_.templates, *services_.webView,
                                  TemplateType::kitchenReceipt, data, printer.name);
  } else {
    args.sourceTxt = co_await services_.templates->receiptText(data, printer, TemplateType::kitchenReceipt,
                                                               printer.lineWidth);
  }
  co_return co_await queue->handle(printer, TemplateType::kitchenReceipt, std::move(args));
}

QCoro::Task<> ReceiptKitchen::queueTickets(KitchenTickets tickets) {
  // A line goes out as printed only when every ticket it is on was stored,
  // so a line routed to two printers prints again where its job was lost.
  std::map<QString, bool> storedEverywhere;
  std::vector<TOrder> lines;
  for (const auto& [printer, ticketLines] : tickets) {
    std::vector<TOrder> printedLines;
    for (const TOrder& line : ticketLines) {
      // Lines with quantity 0 still appear on the ticket, since its data takes ticketLines, but
      // their state is not written back.
      if (line.quantity != 0) printedLines.push_back(line);
    }
    const Json data = co_await getKitchenData(ticketLines, printer.name);
    const bool stored = co_await queueTicket(printer, data);
    for (const TOrder& line : printedLines) {
      // The first ticket of a line records its result and lists the line once; later tickets can
      // only lower it. Stored on printer 1 but not on printer 2 gives true, then false, and the
      // line keeps its state.
      auto [it, inserted] = storedEverywhere.emplace(line.id, stored);
      if (inserted) {
        lines.push_back(line);
      } else {
        it->second = it->second && stored;
      }
    }
  }
  std::vector<Json> maps;
  for (const TOrder& line : lines) {
    if (!storedEverywhere.at(line.id)) continue;
    TOrder::CopyArgs marked;
    marked.printed = 2;
    const TOrder printed = TOrder::copy(line, marked);
    maps.push_back(printed.toJsonPrinted());
  }
  // No line was fully stored, so there is no state to write and no request is made.
  if (maps.empty()) co_return;
  UpdateOrderArgs update;
  update.orderId = orderId_;
  update.tOrderMaps = std::move(maps);
  co_await services_.updateOrder->handle(std::move(update));
}
