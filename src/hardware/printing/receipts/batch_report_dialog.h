#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/json/json_fwd.h"

// The preview of a card-batch report with its print and close buttons; the
// screen side implements it. Completes when the dialog has been closed.
class BatchReportDialog {
 public:
  virtual ~BatchReportDialog() = default;
  virtual QCoro::Task<> show(QStringList lines, Json report) = 0;
};
