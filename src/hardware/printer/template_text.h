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
const QString& testRecieptText();
const QString& kitchenRecieptText();
const QString& merchantRecieptText();
const QString& paymentRecieptText();
const QString& deliveryRecieptText();
const QString& productLabelReportText();
const QString& None();

}  // namespace TemplateText
