#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_item.h"
#include "data/models/s_location.h"
#include "data/models/s_picture.h"
#include "data/models/s_printer.h"
#include "hardware/printing/kitchen_receipt_data.h"

class GetLocalDefaultPrinters;
class GetLocalItemPrinters;
class GetLocalPrinters;
class GetRemoteOrder;
class PrintingQueue;
class PrintingWebView;
class Templates;
class UpdateRemoteOrder;

// A printer with the lines of one ticket, in the order of the printers' first lines.
using KitchenTickets = std::vector<std::pair<SPrinter, std::vector<TOrder>>>;

// Prints the kitchen tickets of one order: loads it from the server, routes
// every due line to its kitchen printers, queues one ticket per printer and
// writes the new printed state of the lines back. Made for one run; never
// fails towards its caller.
class ReceiptKitchen {
 public:
  struct Services {
    std::shared_ptr<GetRemoteOrder> getOrder;
    std::shared_ptr<UpdateRemoteOrder> updateOrder;
    std::shared_ptr<GetLocalDefaultPrinters> defaultPrinters;
    std::shared_ptr<GetLocalItemPrinters> itemPrinters;
    std::shared_ptr<GetLocalPrinters> printers;
    std::shared_ptr<Templates> templates;
    std::shared_ptr<PrintingWebView> webView;
    std::function<std::unique_ptr<PrintingQueue>()> queue;
    // Catalogue item, client, table (by object id) and this sales point.
    std::function<QCoro::Task<std::optional<SItem>>(QString)> item;
    std::function<QCoro::Task<std::optional<SClient>>(QString)> client;
    std::function<QCoro::Task<std::optional<SObject>>(QString)> table;
    std::function<QCoro::Task<std::optional<SAutomatedPoint>>()> salesPoint;
    // The ticket's settings and the texts around the lines, read per ticket.
    std::function<KitchenReceiptData()> ticketBase;
    // The units of measure, for the unit of an item sold by weight; without
    // them the ticket prints bare quantities.
    std::function<QCoro::Task<std::vector<SUnitMeasurement>>()> units;
    // An employee's name as a ticket prints it; none for an unknown id.
    std::function<QCoro::Task<std::optional<QString>>(QString)> employeeName;
  };

  // A run for what a person just did to the order: every due line prints,
  // under the employee signed in.
  ReceiptKitchen(Services services, QString orderId);
  // A run for the lines whose delay a timer released: those lines alone
  // print, and the ticket names the employee who sent them, since no one
  // acted at this terminal.
  ReceiptKitchen(Services services, QString orderId, QStringList releasedLineIds);

  QCoro::Task<> handle();

  QCoro::Task<KitchenTickets> getPrinterAndOrders(std::vector<TOrder> lines);
  QCoro::Task<std::vector<SPrinter>> getItemPrinters(QString itemId);
  QCoro::Task<Json> getKitchenData(std::vector<TOrder> lines, QString printerName);
  QCoro::Task<> printOrders(KitchenTickets tickets);

 private:
  QCoro::Task<> run();
  QCoro::Task<KitchenTickets> route(std::vector<TOrder> lines);
  QCoro::Task<> queueTickets(KitchenTickets tickets);
  QCoro::Task<Json> kitchenData(std::vector<TOrder> lines, QString printerName);
  QCoro::Task<bool> queueTicket(const SPrinter& printer, const Json& data);
  // The name of the employee who sent the first of the lines that says.
  QCoro::Task<std::optional<QString>> senderName(const std::vector<TOrder>& lines);

  Services services_;
  QString orderId_;
  std::optional<QStringList> released_;
  std::optional<AOrder> order_;
};
