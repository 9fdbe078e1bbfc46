#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "data/models/order_payment.h"

// A tax or fee of a line, or of the whole order when `t_order_id` is "0"
// (table `t_order_tax`).
struct TOrderTax {
  std::optional<QString> name;
  QString id;
  QString idlink;
  QString d_order_id;
  QString t_order_id;
  QString tax_id;
  double tax_amount = 0;
  double tax_percent = 0;
  QString included;
  QString dt;
  QString mark_deleted;
  std::optional<QString> src_tax_fee_id;
  double fee_amount = 0;
  std::optional<double> fee_percent;
  bool showTax = true;
  bool isDefault = false;

  static constexpr const char* table = "t_order_tax";

  // Throws std::invalid_argument when "name" is present and not a text.
  static TOrderTax fromJson(const Json& row);
  // The order and line ids under "d_order_id" / "t_order_id".
  Json toJsonWithID() const;
  // The same, with the ids under "df_request_id" / "tf_request_id": the form
  // for lines the server has not stored yet.
  Json toJson() const;
  // A copy with an optional new id and line id; the fee link stays.
  static TOrderTax copy(const TOrderTax& other, const std::optional<QString>& newId = std::nullopt,
                        const std::optional<QString>& newTOrderId = std::nullopt);
};

// One cooking-status row of a line (table `t_order_cookingtime`).
struct TOrderCookingTime {
  QString id;
  QString d_order_id;
  QString t_order_id;
  qint64 cooking_status = 0;  // 0 new, 1 cooking, 2 ready, 3 done
  QString dt;
  QString mark_deleted;

  static constexpr const char* table = "t_order_cookingtime";

  static TOrderCookingTime fromJson(const Json& row);
  Json toJson() const;
};

// One cooking-status change made on the kitchen display.
struct CookingStatus {
  QString id;         // the cooking-time row to create
  QString tOrderId;   // the line
  qint64 status = 0;  // as TOrderCookingTime::cooking_status
};

// One order line or modifier line (table `t_order`).
struct TOrder {
  QString id;
  QString idlink;
  QString parentid = QStringLiteral("0");
  QString name;
  QString label;
  QString orderid;
  QString refuse_id = QStringLiteral("0");
  QString note;
  std::vector<TOrderTax> t_order_tax;
  std::optional<std::vector<TOrderCookingTime>> t_order_cookingtime;
  QString itemid;
  double quantity = 1;
  double unit_quantity = 1;
  QString dt;
  QString printerid = QStringLiteral("0");
  qint64 printed = 0;
  qint64 print_priority = 0;
  qint64 mark_deleted = 0;
  QString employeeid;
  std::optional<QString> discountid;
  std::optional<QString> measure_id;
  double price = 0;
  double sum = 0;
  double servicepercent = 0;
  double servicesum = 0;
  double discountpercent = 0;
  double discountamount = 0;
  double discountsum = 0;
  double salesum = 0;
  QString isgroup = QStringLiteral("0");
  QString cooking_priority = QStringLiteral("0");
  std::optional<std::vector<TOrderDiscounts>> t_order_discount;

  // Working values of the order engine; never read or written.
  std::vector<TOrder> modifiers;
  std::optional<QString> parentItemId;
  std::optional<QString> modifierId;
  bool isWeight = false;
  bool isDiscountOn = false;
  bool isDisabled = false;
  bool isVoided = false;  // a shown line whose whole quantity was voided
  bool isWrapped = false;
  bool isSelected = false;
  bool showModifiers = false;
  bool isOriginalPrice = true;
  double discountAmountWithModifiers = 0;
  double discountSumWithModifiers = 0;
  double discountAmountCalc = 0;
  double sumWithModifiers = 0;
  double priceAmount = 0;  // the price times the quantity, after a typed price
  std::optional<QString> measurementName;
  std::optional<QString> picture;
  std::optional<double> stockQuantity;
  std::vector<RTableDetail> rTableDetails;

  static constexpr const char* table = "t_order";

  // Throws std::invalid_argument when "t_order_tax", "t_order_cookingtime"
  // or "t_order_discount" is present and not a list of maps.
  static TOrder fromJson(const Json& row);
  // The 31 keys without the line id (a line the server has not stored yet).
  Json toJson() const;
  // "id" and the 31 keys; taxes with their stored ids, discounts as numbers.
  Json toJsonWithID() const;
  // Marks a line as printed: "id", "printed", "print_priority".
  Json toJsonPrinted() const;
  // "" for no seat, "[C]" for the centre, "[S<n>]" for a seat.
  QString seatLabelString() const;

  struct CopyArgs {
    std::optional<std::vector<TOrderCookingTime>> cookingTime;
    std::optional<bool> disable;
    std::optional<QString> dt;
    std::optional<std::vector<TOrderTax>> itemTaxes;
    std::optional<qint64> markDeleted;
    std::optional<std::vector<TOrder>> modifiers;
    std::optional<QString> newId;
    std::optional<QString> orderId;
    std::optional<QString> parentid;
    std::optional<qint64> printed;
    std::optional<double> quantity;
    std::optional<QString> refuseId;
  };
  // A new line from `source`; the source itself is left as it was.
  static TOrder copy(const TOrder& source, const CopyArgs& args = {});
};
