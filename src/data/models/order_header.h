#pragma once

#include <QString>

#include <map>
#include <optional>
#include <vector>

#include "core/json/json.h"

// The kind of an order. The declaration order is the index that screens and
// route guards compare; `code` is what `d_order.order_type` stores.
enum class DOrderType { allTypes, tableService, togo, delivery, pickUp, quickOrder, kiosk };

namespace DOrderTypes {
// "all_types", "dine_in", "to_go", "delivery", "pick_up", "quick_order", "kiosk".
QString key(DOrderType type);
// 0, 1, 3, 5, 4, 2, 6.
int code(DOrderType type);
// Stored code to kind; every code without a kind (0 included) is quickOrder.
DOrderType fromCode(qint64 code);
// The stored value (a JSON number 3 or the text "3") to a kind. Throws
// std::invalid_argument when the value's text is not a decimal integer.
DOrderType fromStored(const Json& value);
// The same from the value's text form.
DOrderType fromStoredText(const QString& text);
}  // namespace DOrderTypes

// One order header (table `d_order`).
// A cash discount taken on the lines of one check: the part of each main
// line (by id; its modifiers go with it) the check holds, 1 for its own
// lines and its equal part of the lines the checks share.
struct LinesCashDiscount {
  double amount = 0;
  std::map<QString, double> partOfLine;
};

struct DOrder {
  QString id;
  QString guid;
  QString idlink;
  QString clientid;
  QString employeeid;
  QString idautomated_point;
  QString wpid;
  QString objectid;
  QString paymentid = QStringLiteral("0");
  QString changeid;
  qint64 guestcount = 1;
  QString creationdt = QStringLiteral("now()");
  QString dtclose;
  std::optional<QString> idout;
  QString conducted = QStringLiteral("0");
  QString closed = QStringLiteral("0");
  QString note;
  QString printed = QStringLiteral("0");
  double totalsum = 0;
  double subtotal = 0;
  double servicepercent = 0;
  double servicesum = 0;
  double discountpercent = 0;
  double discountamount = 0;
  double discountsum = 0;
  QString discountid;
  DOrderType order_type = DOrderType::tableService;
  std::optional<QString> last_action_dt;
  QString parentid;
  QString mark_deleted = QStringLiteral("0");

  // Working values of the order engine; never read, only serviceFeeSum written.
  std::optional<double> feeSum;
  std::optional<QString> feeSumTitle;
  double serviceFeeSum = 0;
  double serviceFeePercent = 0;
  std::optional<QString> taxesandfeesid;
  double cashDiscountSum = 0;
  double cashDiscountPercent = 0;
  // The part of `discountamount` that the totals calculation put there as
  // the cash discount, so that a recalculation replaces it instead of adding
  // it again. A copy keeps it, as it keeps `discountamount`.
  double cashDiscountApplied = 0;
  // The cash discounts that payments already took, which a stored order
  // holds in `discountamount` beside its own discounts (its rows of
  // discount "-1"). Set by whoever calculates a stored order with its
  // discount rows at hand (`AOrder::cashDiscountGiven`); the order
  // discount's percent is never worked out on them. A copy keeps it.
  double cashDiscountGiven = 0;
  // The part of `cashDiscountGiven` that checks owning lines of their own
  // took (checks by seats, or checks the operator put lines on): each is
  // taken off that check's lines only, so that the other checks' lines keep
  // the prices they are paid at. Set beside `cashDiscountGiven`; the rest of
  // it is shared by all lines. A copy keeps it.
  std::vector<LinesCashDiscount> cashDiscountsOnLines;
  QString cashDiscountSumTitle = QStringLiteral("Cash Discount");
  // What the order comes to paid in cash, as the cash payment works it out:
  // the cash discount taken off the prices, and the added taxes, fees and
  // service charged on what that leaves (so it can be less than
  // `totalsum - cashDiscountSum`). Set by every totals calculation; the
  // total itself where no cash discount is worked out.
  double cashTotalSum = 0;
  // The lines' own discounts (not the order discount's share), as the last
  // totals calculation took them off.
  double lineDiscountSum = 0;
  std::map<QString, double> includedTaxes;

  static constexpr const char* table = "d_order";

  // Throws std::invalid_argument when "order_type" is absent or not an integer.
  static DOrder fromJson(const Json& row);
  // The blank header: like a default one, but with an empty `paymentid`.
  static DOrder empty();
  // The stored fields of `other`; the working values start afresh.
  static DOrder copy(const DOrder& other);

  // Gives the order a version 4 UUID when it has none, so that every write of
  // the same order (a retry of a timed-out create included) carries the same
  // guid and the back office can recognise it.
  const QString& ensureGuid();

  // 30 keys; 31 with isCheckMath ("svcdiscountsum" last). Writes the held
  // guid, made first by ensureGuid() when the order has none.
  Json toJson(bool isCheckMath = false);
};

// The delivery details of one order (table `d_order_delivery`).
struct DOrderDelivery {
  QString d_order_id;
  QString client_id;
  QString create_ap_id;
  std::optional<QString> idlink_order_id;
  std::optional<QString> request_type_id;
  std::optional<QString> foreign_order_id;
  std::optional<QString> courier_id;
  QString status_id = QStringLiteral("0");
  QString create_dt;
  QString dtedit;
  QString dt;
  std::optional<QString> asap_dt;
  QString delivery_sum;
  QString tip_amount;
  QString paymentid_order;
  QString paymentid_delivery;
  std::optional<QString> tel;
  std::optional<QString> adress;
  std::optional<QString> cooktime;
  std::optional<QString> cancel_reason;
  std::optional<QString> tracking_url;
  QString use_delivery;
  QString is_payed;
  std::optional<QString> foreign_system_name;
  QString source_name;

  static constexpr const char* table = "d_order_delivery";

  // Throws nlohmann's type_error when a present value is not a text.
  static DOrderDelivery fromJson(const Json& row);
  Json toJson() const;
};
