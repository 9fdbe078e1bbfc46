#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "core/json/json.h"

// What a payment row records; `operation_type` stores "0", "1", "2".
enum class PriceTypeOperation { sale, refund, voidOperation };

namespace PriceTypeOperations {
QString stored(PriceTypeOperation operation);
// The operation whose stored text equals `text`; sale when none does.
PriceTypeOperation fromStored(const QString& text);
// "Sale", "Refund", "Void" in every language.
QString label(PriceTypeOperation operation);
}  // namespace PriceTypeOperations

// One payment row of an order (table `t_order_price_type`).
struct TOrderPriceType {
  std::optional<QString> id;
  std::optional<QString> pricetypeid;
  std::optional<double> sum;
  std::optional<QDateTime> dt;
  std::optional<QString> parentid;
  std::optional<QString> payment_device_id;
  std::optional<QString> type_card;
  std::optional<PriceTypeOperation> operation_type;
  std::optional<QString> payment_data;
  std::optional<double> sum_client;
  std::optional<QString> tip_id;
  std::optional<double> tip_amount;
  std::optional<QString> orderid;
  std::optional<QString> note;
  std::optional<QString> label;
  std::optional<QString> discount_id;

  static constexpr const char* table = "t_order_price_type";

  // Throws std::invalid_argument when "payment_data", "label" or "type_card"
  // is present and not a text.
  static TOrderPriceType fromJson(const Json& row);

  // The form sent with an order. A row without a time is new and asks the
  // server to stamp it ("now()"); a stored row keeps the time it was paid at.
  Json toJson() const;
  // The form of the order consistency check.
  Json toJsonWithoutID() const;
  // `dt` as "yyyy-MM-dd HH:mm:ss".
  std::optional<QString> dtString() const;
  // The tip preset the payment records, "0" for none: a null or blank
  // column is read as the text "null" or "", neither of which is a preset.
  QString tipRecord() const;
};

// One discount of an order or a line (table `t_order_discount`).
struct TOrderDiscounts {
  QString id;
  QString guid;
  QString idout;
  QString idlink;
  QString parentid;
  QString isgroup;
  QString d_order_id;
  QString t_order_id;
  double discount_amount = 0;
  double discount_percent = 0;
  QString discount_id;
  QString comment;
  QString dt;
  QString dtedit;
  QString mark_deleted;

  static constexpr const char* table = "t_order_discount";

  static TOrderDiscounts fromJson(const Json& row);
  Json toJson() const;
};

// One row of the detail register (table `r_table_details`).
struct RTableDetail {
  QString id;
  QString table_name;
  QString table_row_id;
  QString key_name;
  QString key_value;
  QString dtedit;
  QString mark_deleted;

  static constexpr const char* table = "r_table_details";

  static RTableDetail fromJson(const Json& row);
  Json toJson() const;
};
