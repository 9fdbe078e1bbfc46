#include "domain/reports/product_sales_model.h"

#include "core/l10n/app_localizations.h"
#include "domain/reports/daily_report_models.h"

ReportProductSalesModel ReportProductSalesModel::fromJson(const Json& row) {
  ReportProductSalesModel model;
  const Json name = row.is_object() ? row.value("name", Json()) : Json();
  model.name = name.is_null() ? QString() : json::textForm(name);
  if (model.name == QLatin1String("No Category"))
    model.name = AppLocalizations::instance().text(QStringLiteral("noCategory"));
  model.total_quantity = ReportRow::strictNumber(row, "total_quantity");
  // Read only so that a row of the wrong shape is refused as a whole.
  for (const char* key : {"fee_sum", "total_net", "tax_sum"}) (void)ReportRow::strictNumber(row, key);
  model.total_sum = ReportRow::strictNumber(row, "total_sum");
  return model;
}
