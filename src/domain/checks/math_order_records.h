#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"

struct DOrder;
struct RTableDetail;
struct TOrder;
struct TOrderPriceType;
struct TOrderTax;

// What the order-math checker reads of a stored order: plain values taken
// from the JSON forms. A value of the wrong kind makes fromJson throw
// std::invalid_argument; missing values take the defaults shown. `of` reads
// the same values straight from the records those forms are written from,
// as fromJson would read them back.

struct DtoCheckMathDOrder {
  QString id;
  std::optional<QString> idout;
  QString creationdt;
  double subtotal = 0;
  double totalSum = 0;
  double discountSum = 0;
  double serviceSum = 0;
  double paymentFeeSum = 0;  // "svcdiscountsum"
  qint64 guestCount = 0;

  static DtoCheckMathDOrder fromJson(const Json& header);
  // "svcdiscountsum" is the header's serviceFeeSum.
  static DtoCheckMathDOrder of(const DOrder& header);
};

struct DtoCheckMathTOrderTax {
  QString taxId;
  double taxAmount = 0;
  double feeAmount = 0;
  double taxPercent = 0;
  std::optional<double> feePercent;
  QString markDeleted;
  QString tOrderId;
  QString included;
  QString srcTaxFeeId;

  static DtoCheckMathTOrderTax fromJson(const Json& tax);
};

struct DtoCheckMathTOrder {
  QString id;
  QString name;
  QString itemId;
  QString dt;
  double sum = 0;
  double serviceSum = 0;
  double saleSum = 0;
  qint64 quantity = 0;  // cut to a whole number
  double discountSum = 0;
  std::vector<DtoCheckMathTOrderTax> taxes;
  QString refuseId;
  bool isVoid = false;  // the refuse id names a line

  static DtoCheckMathTOrder fromJson(const Json& line);
  // The line alone: its modifiers are lines of their own.
  static DtoCheckMathTOrder of(const TOrder& line);
};

struct DtoCheckMathTOrderPriceType {
  std::optional<double> tipAmount;
  std::optional<double> sum;
  std::optional<QString> tipId;
  std::optional<QString> paymentData;

  static DtoCheckMathTOrderPriceType fromJson(const Json& payment);
  static DtoCheckMathTOrderPriceType of(const TOrderPriceType& payment);
};

struct DtoRTableDetails {
  QString id;
  QString value;  // "key_value"

  static DtoRTableDetails fromJson(const Json& detail);
  static DtoRTableDetails of(const RTableDetail& detail);
};

struct DtoAutoGratuity {
  QString id;

  static DtoAutoGratuity fromJson(const Json& type);
};

// Everything one check works on.
struct MathOrderRecords {
  DtoCheckMathDOrder header;
  std::vector<DtoCheckMathTOrderTax> orderTaxes;
  std::vector<DtoCheckMathTOrderPriceType> payments;
  std::vector<DtoCheckMathTOrder> lines;
  QString reply;
  bool isTaxExempt = false;
  std::optional<DtoRTableDetails> autoGratuityDetails;
  bool isTemp = false;

  // What the JSON forms of these records read as; the order's tax rows go
  // out with their line ids.
  static MathOrderRecords of(const DOrder& header, const std::vector<TOrder>& lines,
                             const std::vector<TOrderPriceType>& payments, const std::vector<TOrderTax>& taxes,
                             QString reply, bool isTaxExempt, const std::optional<RTableDetail>& autoGratuity,
                             bool isTemp);
};

namespace MathOrderJson {

// A present, non-null value must be a text.
std::optional<QString> optText(const Json& object, const char* key);
QString text(const Json& object, const char* key, const QString& fallback = QString());
// A present, non-null value must be a number.
std::optional<double> optNumber(const Json& object, const char* key);
// A number sent as text ("12.5"); a number is taken as it is, text that is
// not a number gives `fallback`.
std::optional<double> optNumberText(const Json& object, const char* key);
double numberText(const Json& object, const char* key, double fallback = 0);

}  // namespace MathOrderJson
