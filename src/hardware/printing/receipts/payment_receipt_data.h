#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_aggregate.h"
#include "data/models/s_automated_point.h"
#include "data/models/s_client.h"
#include "data/models/s_tip.h"
#include "data/models/s_types_payment.h"
#include "domain/order/split_check.h"

class OrderMath;

// The print switches of "interface.order" that shape the item rows.
struct ReceiptLineOptions {
  bool groupItems = false;
  bool printZeroModifiers = false;
  bool printNotesItems = true;
  bool printItemCount = false;
  bool printModifierCount = false;
  // The order note prints on every receipt, not only on deliveries.
  bool printNotes = true;
};

// The order settings a receipt reads.
struct ReceiptOrderSettings {
  bool tipAskSignature = false;
  bool tipAsk = false;
  bool printTipsSuggestion = false;
};

// What a receipt takes from the terminal around it, read when the run starts.
struct ReceiptContext {
  std::optional<QString> employeeName;
  QString dateFormat = QStringLiteral("MM/dd/yyyy");
  QString timeFormat = QStringLiteral("hh:mm a");
  QString lastBuild;
  QDateTime now;
  QString address;
  // The sales point's cash payment type, held since sign-in.
  QString cashPaymentTypeId;
  ReceiptLineOptions lines;
  // The setting "currency.symbol.second" as JSON text, none when unset.
  std::optional<QString> secondCurrency;
  std::function<QString(DOrderType)> orderTypeName;
  // The receipt's QR code as base64 PNG.
  std::function<QString(QString)> qrImage;
  // A tip preset by id.
  std::function<QCoro::Task<std::optional<STip>>(QString)> tipById;
};

// The split check a receipt is for.
struct PaymentSplitData {
  QString paymentLabel;
  QString splitType;
  QString currentNumber;
  double payment = 0;
  double cashPayment = 0;
  double partially = 0;
  double remaining = 0;
  double subtotal = 0;
};

// The document map of one payment receipt or guest check:
// {"content": values, "labels": captions}, filled into the payment receipt
// template. Works on its own copy of the order.
class PaymentReceiptData {
 public:
  AOrder order;
  std::vector<STypesPayment> typesOfPayment;
  ReceiptOrderSettings orderSettings;
  std::optional<SClient> client;
  std::optional<SAutomatedPoint> salesPoint;
  std::optional<QString> tableName;
  bool isCopy = false;
  bool isBill = false;
  bool isKiosk = false;
  std::vector<STip> tips;
  std::optional<TOrderPriceType> payment;
  // The order's paper lists every payment of the order; a paper asked for a
  // check whose payment is not found lists none.
  bool listsOrderPayments = true;
  std::optional<SplitCheck> splitCheck;
  ReceiptContext context;
  std::shared_ptr<OrderMath> orderMath;

  // Throws on a payment data or split label that cannot be read.
  QCoro::Task<Json> toJson();

  // The receipt's own lines: modifiers under their lines, the other seats'
  // (or the shared) lines of a split check left out, voided lines removed.
  std::vector<TOrder> localItems(const std::vector<TOrder>& lines, const std::optional<PaymentSplitData>& split) const;
  // Drops every fully voided line with its void rows; a partly voided line
  // and its void row both stay.
  static std::vector<TOrder>& removeRefusedItems(std::vector<TOrder>& lines);
  // Equal lines merged into one row.
  std::vector<TOrder> groupingItems(const std::vector<TOrder>& lines) const;
  // The item rows {"title", "value"}, each line's discount row under its line.
  Json itemsToJson(std::vector<TOrder> lines) const;
  // A line's discount as the paper lists it under the subtotal.
  struct LineDiscountRow {
    QString title;
    double amount = 0;  // what it takes off the line
  };
  // The item rows as `itemsToJson` makes them, once with each line's
  // discount row under its line (`listed`) and once without (`items`), the
  // discounts apart in the lines' order.
  struct ItemRows {
    Json listed;
    Json items;
    std::vector<LineDiscountRow> discounts;
  };
  ItemRows itemRows(std::vector<TOrder> lines) const;
  // Tip suggestion rows for `base`.
  Json getTipsSuggestions(double base, bool isPayment = false) const;

 private:
  QString paymentTypeName(const QString& id) const;
  std::optional<PaymentSplitData> splitData() const;
};
