#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "display/reports/common/report_preview.h"
#include "hardware/printing/receipts/batch_report_dialog.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The result of a batch just closed: its report's lines, a print that
// prints the report's map and closes, and a cancel that only closes.
//
// Lives while it is open.
class BatchResultDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised after a batch close")
  Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)

 public:
  using Print = std::function<QCoro::Task<>(Json report)>;

  BatchResultDialog(std::vector<ReportPreviewRow> rows, Json report, Print print, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QAbstractItemModel* linesModel() { return &lines_; }
  const std::vector<ReportPreviewRow>& rows() const { return lines_.records(); }

  Q_INVOKABLE void print();

 private:
  RecordListModel<ReportPreviewRow> lines_;
  Json report_;
  Print print_;
};

// Shows the result of each batch close through the dialog host; completes
// when the operator closed it, at once without a window.
class BatchResultDialogHost : public BatchReportDialog {
 public:
  BatchResultDialogHost(KitDialogHostLookup host, BatchResultDialog::Print print,
                        std::function<QString()> now = {})
      : host_(std::move(host)), print_(std::move(print)), now_(std::move(now)) {}

  QCoro::Task<> show(QStringList lines, Json report) override;

 private:
  KitDialogHostLookup host_;
  BatchResultDialog::Print print_;
  std::function<QString()> now_;
};
