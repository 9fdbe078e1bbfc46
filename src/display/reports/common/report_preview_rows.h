#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "display/reports/common/report_preview.h"

class Clock;

namespace ReportPreview {

// The preview rows of the printed lines `make` gives, the date placeholder
// read as the time they came (`dateTime` of the clock's present); none
// when the lines cannot be made (logged under `owner`).
QCoro::Task<std::optional<std::vector<ReportPreviewRow>>> madeRows(
    std::function<QCoro::Task<QStringList>()> make, const Clock* clock,
    std::function<QString(const QDateTime&)> dateTime, QString owner);

}  // namespace ReportPreview
