#pragma once

#include <QString>

#include <optional>

// The kinds of printed documents. The name of a value is what a print job
// stores as its `document_type`.
enum class TemplateType {
  deliveryReceipt,
  paymentReceipt,
  merchantReceipt,
  kitchenReceipt,
  testReceipt,
  newReceipt,
  productReport,
  batchReport,
  waiterReport,
  waiterClockTimeStamp,
  calendarReport,
  remoteKassaReport,
  closeBatchReport,
  salesOverview,
  voidReport,
  reservedFirst,
  reservedSecond,
  priceTicket,
  newOrder,
  openCashDrawer
};

QString templateTypeName(TemplateType type);
// "TemplateType.kitchenReceipt".
QString templateTypeText(TemplateType type);
// The settings keys of the kind's text and HTML template (after "printouts."),
// none for a kind without that form.
std::optional<QString> textTemplateKey(TemplateType type);
std::optional<QString> htmlTemplateKey(TemplateType type);
