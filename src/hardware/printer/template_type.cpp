#include "hardware/printer/template_type.h"

namespace {

struct TemplateKind {
  const char* name;
  const char* textKey;
  const char* htmlKey;
};

// In the order of the enumeration.
constexpr TemplateKind kKinds[] = {
    {"deliveryReceipt", "delivery_receipt_text", "delivery_receipt_html"},
    {"paymentReceipt", "payment_receipt_text", "payment_receipt_html"},
    {"merchantReceipt", "merchant_receipt_text", "merchant_receipt_hmtl"},
    {"kitchenReceipt", "kitchen_receipt_text", "kitchen_receipt_html"},
    {"testReceipt", "test_receipt_text", "test_receipt_html"},
    {"newReceipt", nullptr, "new_receipt_html"},
    {"productReport", "product_report_text", "product_report_html"},
    {"batchReport", "batch_report_text", nullptr},
    {"waiterReport", "waiter_report_text", "waiter_report_html"},
    {"waiterClockTimeStamp", "waiter_clock_time_stamp_text", nullptr},
    {"calendarReport", nullptr, "calendar_report_html"},
    {"remoteKassaReport", "remote_kassa_report_text", "remote_kassa_report_html"},
    {"closeBatchReport", "close_batch_report_text", "close_batch_report_html"},
    {"salesOverview", "daily_report_text", "daily_report_html"},
    {"voidReport", "void_report_text", "void_report_html"},
    {"reservedFirst", nullptr, nullptr},
    {"reservedSecond", nullptr, nullptr},
    {"priceTicket", nullptr, "price_ticket_html"},
    {"newOrder", nullptr, "new_order_html"},
    {"openCashDrawer", nullptr, nullptr},
};

const TemplateKind& kind(TemplateType type) {
  return kKinds[static_cast<int>(type)];
}

std::optional<QString> key(const char* text) {
  if (!text) return std::nullopt;
  return QString::fromLatin1(text);
}

}  // namespace

QString templateTypeName(TemplateType type) {
  return QString::fromLatin1(kind(type).name);
}
QString templateTypeText(TemplateType type) {
  return QStringLiteral("TemplateType.") + templateTypeName(type);
}
std::optional<QString> textTemplateKey(TemplateType type) {
  return key(kind(type).textKey);
}
std::optional<QString> htmlTemplateKey(TemplateType type) {
  return key(kind(type).htmlKey);
}
