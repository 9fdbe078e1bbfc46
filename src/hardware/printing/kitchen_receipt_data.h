#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_location.h"

// The kitchen flags of the order-interface settings ("interface.order").
struct KitchenTicketOptions {
  bool groupItemsKitchen = true;
  bool groupSeatsKitchen = true;
  bool printDivider = false;
  bool printItemCount = false;
  bool printModifierCount = false;
  bool highlightModifiersKitchen = false;
};

// The captions a ticket prints, in the interface language.
struct KitchenTicketTexts {
  QString noCompanyName;
  QString title;
  QString voidTitle;
  QString resendTitle;
  QString nameColumn;
  QString client;
  QString employee;
  QString guest;
  QString priceColumn;
  QString printedDateTitle;
  QString printedTimeTitle;
  QString hold;
  QString fire;
  // A hold of some minutes: "Hold 10 min".
  std::function<QString(qint64 minutes)> holdFor;
  std::function<QString(DOrderType)> orderType;

  // From the message tables, the order type's name included.
  static KitchenTicketTexts localized();
};

// The data of one kitchen ticket: the lines one kitchen printer prints,
// merged, repeated, labelled and grouped by course and seat, as the map the
// kitchen templates fill in.
struct KitchenReceiptData {
  std::vector<TOrder> lines;  // top-level lines in print order, modifiers nested
  DOrder order;
  std::optional<SClient> client;
  std::optional<SObject> table;
  std::optional<SAutomatedPoint> salesPoint;
  QString subdivision;
  QString deviceSn;
  // Item id to the item's name for the kitchen, for items that have one.
  std::map<QString, QString> alternativeNames;
  // Item id to the unit of an item sold by weight or volume ("kg").
  std::map<QString, QString> units;
  std::optional<QString> employeeName;
  QString printedDate;
  QString printedTime;
  QString lastBuild;
  KitchenTicketOptions options;
  KitchenTicketTexts texts;

  Json toJson() const;

  // Equal lines (item, course and note, the same unit price and modifiers)
  // as one line with the summed quantity and amounts.
  static std::vector<TOrder> groupingItems(const std::vector<TOrder>& lines);
  // The print-priority label: empty, the hold or fire text, or the hold of
  // so many minutes.
  static QString priorityLabel(qint64 printPriority, const KitchenTicketTexts& texts);
  QString noteForReceipt() const;
};
