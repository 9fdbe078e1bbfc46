#pragma once

#include <QString>

#include <optional>

#include "core/json/json.h"
#include "core/utils/terminal_provider.h"
#include "data/models/s_automated_point.h"
#include "domain/reports/shift_device_sums.h"

// The document map of a card-batch report: the rows of the provider's batch
// answer ("content"."data"), its per-transaction rows ("content"."transaction")
// and the venue's header.
struct CloseBatchReportData {
  Json batchData = Json::object();
  AppTerminalTypeProvider provider = AppTerminalTypeProvider::none;
  std::optional<SAutomatedPoint> salesPoint;
  // True for a batch-information request, false for a batch close.
  bool isBatchInfo = false;
  // The venue address as printed, and the terminal's date and time patterns
  // (ICU syntax) for the moments a provider sends as digits.
  QString address;
  QString dateFormat = QStringLiteral("MM/dd/yyyy");
  QString timeFormat = QStringLiteral("hh:mm a");
  // The batch as this terminal's payment rows add it up, printed after the
  // provider's own rows.
  std::optional<OpenBatchFigures> own;

  Json toJson() const;
  // The summary rows: the provider's, then the terminal's own figures;
  // empty when neither is known.
  Json dataRows() const;
};
