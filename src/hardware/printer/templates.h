#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/s_printer.h"
#include "hardware/printer/template_type.h"

class GetLocalSettings;

// Chooses a document kind's template (the venue's "printouts." override of
// this workplace, else the built-in default) and fills it with the
// document's data: text templates into printed lines at a width, HTML pages
// with the data as JSON. Reads the override anew on every call.
class Templates {
 public:
  explicit Templates(std::shared_ptr<GetLocalSettings> settings,
                     QString currencySymbol = QStringLiteral("$"));

  // An empty list when the document cannot be printed (failure logged).
  QCoro::Task<QStringList> receiptText(Json data, std::optional<SPrinter> printer, TemplateType type,
                                       std::optional<int> textSize = {},
                                       std::optional<QString> defaultConfig = {});
  QCoro::Task<QString> getTemplateSettings(QString key, QString defaultTemplate);
  QCoro::Task<QString> receiptHtml(TemplateType type, Json data);

  // The stored form of a template in a settings row, and back.
  static QString toStoredForm(const QString& templateText);
  static QString fromStoredForm(const QString& stored);
  // The currency mark the documents' amounts are written with.
  const QString& currencySymbol() const { return currencySymbol_; }
  // The built-in text of a template by its settings key (after
  // "printouts."); the daily report's text is the one of a single employee.
  static QString builtInTemplate(const QString& key);
  // The data map with its card number cut to the last four digits.
  static Json maskedCardNumbers(Json data);
  // JSON of the data that cannot end the page's script or open markup.
  static QString scriptSafeJson(const Json& data);

 private:
  std::shared_ptr<GetLocalSettings> settings_;
  QString currencySymbol_;
};
