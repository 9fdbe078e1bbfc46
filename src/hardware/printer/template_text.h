#pragma once

#include <QString>

// The built-in text templates of the printed documents, the defaults when a
// venue stores no override of its own.
namespace TemplateText {

const QString& voidReportText();
const QString& closeBatchReportText();
const QString& remoteKassaReportText();
const QString& waiterClockTimeStampText();
const QString& waiterReportText();
const QString& productSalesReportText();
const QString& testReceiptText();
const QString& kitchenReceiptText();
const QString& merchantReceiptText();
const QString& paymentReceiptText();
const QString& deliveryReceiptText();
const QString& productLabelReportText();
const QString& None();

// The two templates with one block per employee or per terminal batch, built
// for the report at hand: the employee section reads the content keys
// employee_summary0, employee_summary1, ...; each batch its keys with the
// batch's number appended (name0, period_start0, ...).
QString salesOverviewReportText(int employeeCount);
QString batchReportText(int batchCount);

}  // namespace TemplateText
