#include "hardware/printer/templates.h"

#include "core/errors/logged.h"
#include "domain/settings/print_template_form.h"
#include "domain/usecases/settings/get_local_settings.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_html.h"
#include "hardware/printer/template_text.h"

namespace {

const QString kTemplatesClass = QStringLiteral("Templates");

QString textDefault(TemplateType type) {
  switch (type) {
    case TemplateType::deliveryReceipt:
      return TemplateText::deliveryReceiptText();
    case TemplateType::paymentReceipt:
      return TemplateText::paymentReceiptText();
    case TemplateType::merchantReceipt:
      return TemplateText::merchantReceiptText();
    case TemplateType::kitchenReceipt:
      return TemplateText::kitchenReceiptText();
    case TemplateType::testReceipt:
      return TemplateText::testReceiptText();
    case TemplateType::productReport:
      return TemplateText::productSalesReportText();
    case TemplateType::waiterReport:
      return TemplateText::waiterReportText();
    case TemplateType::waiterClockTimeStamp:
      return TemplateText::waiterClockTimeStampText();
    case TemplateType::remoteKassaReport:
      return TemplateText::remoteKassaReportText();
    case TemplateType::closeBatchReport:
      return TemplateText::closeBatchReportText();
    case TemplateType::voidReport:
      return TemplateText::voidReportText();
    default:
      return {};
  }
}

QString maskedCard(const QString& number) {
  QString digits;
  for (const QChar c : number)
    if (c.isDigit()) digits += c;
  if (digits.isEmpty()) return number;
  return QStringLiteral("****") + digits.right(4);
}

}  // namespace

Templates::Templates(std::shared_ptr<GetLocalSettings> settings, QString currencySymbol)
    : settings_(std::move(settings)), currencySymbol_(std::move(currencySymbol)) {}

QString Templates::toStoredForm(const QString& templateText) { return PrintTemplateForm::toStored(templateText); }

QString Templates::fromStoredForm(const QString& stored) { return PrintTemplateForm::fromStored(stored); }

QString Templates::builtInTemplate(const QString& key) {
  if (key.endsWith(QLatin1String("_html"))) return TemplateHtml::page(key);
  if (key == QLatin1String("payment_receipt_text")) return TemplateText::paymentReceiptText();
  if (key == QLatin1String("kitchen_receipt_text")) return TemplateText::kitchenReceiptText();
  if (key == QLatin1String("delivery_receipt_text")) return TemplateText::deliveryReceiptText();
  if (key == QLatin1String("test_receipt_text")) return TemplateText::testReceiptText();
  if (key == QLatin1String("daily_report_text")) return TemplateText::salesOverviewReportText(1);
  return QString();
}

Json Templates::maskedCardNumbers(Json data) {
  if (!data.is_object()) return data;
  auto content = data.find("content");
  if (content == data.end() || !content->is_object()) return data;
  for (const char* key : {"cardNum", "cardNumber"}) {
    auto card = content->find(key);
    if (card != content->end() && card->is_string())
      *card = json::utf8(maskedCard(json::qs(card->get<std::string>())));
  }
  return data;
}

QString Templates::scriptSafeJson(const Json& data) {
  QString text = json::dump(data);
  text.replace(QLatin1Char('<'), QStringLiteral("\\u003c"));
  text.replace(QLatin1Char('>'), QStringLiteral("\\u003e"));
  text.replace(QLatin1Char('&'), QStringLiteral("\\u0026"));
  text.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  text.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return text;
}

QCoro::Task<QStringList> Templates::receiptText(Json data, std::optional<SPrinter> printer, TemplateType type,
                                                std::optional<int> textSize,
                                                std::optional<QString> defaultConfig) {
  co_return co_await logged(
      kTemplatesClass, QStringLiteral("testText"), QStringList{}, [&]() -> QCoro::Task<QStringList> {
        const auto kind = printer ? printerTypeByName(printer->type) : std::nullopt;
        const QString fallback = defaultConfig ? *defaultConfig : textDefault(type);
        const auto key = textTemplateKey(type);
        if (!key) co_return QStringList{};
        const QString templateText = co_await getTemplateSettings(*key, fallback);
        if (templateText.isEmpty()) co_return QStringList{};
        const GeneratorText generator(textSize.value_or(45), currencySymbol_);
        co_return generator.templateToList(templateText, maskedCardNumbers(std::move(data)),
                                           kind == AppPrinterType::ValorPrinter);
      });
}

QCoro::Task<QString> Templates::getTemplateSettings(QString key, QString defaultTemplate) {
  co_return co_await logged(
      kTemplatesClass, QStringLiteral("getTemplate"), QString(), [&]() -> QCoro::Task<QString> {
        const auto row = co_await settings_->getSettingByNameConfig(QStringLiteral("printouts.") + key);
        if (row && !row->keyValue.isEmpty()) co_return fromStoredForm(row->keyValue);
        co_return defaultTemplate;
      });
}

QCoro::Task<QString> Templates::receiptHtml(TemplateType type, Json data) {
  co_return co_await logged(
      kTemplatesClass, QStringLiteral("testHtml"), QString(), [&]() -> QCoro::Task<QString> {
        const auto key = htmlTemplateKey(type);
        if (!key) co_return QString();
        QString page = co_await getTemplateSettings(*key, TemplateHtml::page(*key));
        const qsizetype at = page.indexOf(QStringLiteral("[]"));
        if (at < 0) co_return page;
        page.replace(
            at, 2, QLatin1Char('[') + scriptSafeJson(maskedCardNumbers(std::move(data))) + QLatin1Char(']'));
        co_return page;
      });
}
