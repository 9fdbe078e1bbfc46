/*
 * Shows the lines of a closed batch in a dialog and lets the operator print its report. The host's
 * show() builds the dialog, raises it and waits until it has closed.
 */
#include "display/reports/batch_report_after_close_batch/batch_result_dialog.h"

#include <qcoro/qcorosignal.h>

#include "core/async/guarded.h"
#include "display/reports/reports_logging.h"

BatchResultDialog::BatchResultDialog(std::vector<ReportPreviewRow> rows, Json report, Print print, QObject* parent)
    : KitOverlayDialog(parent), report_(std::move(report)), print_(std::move(print)) {
  lines_.setRecords(std::move(rows));
}

QUrl BatchResultDialog::source() const {
  return QUrl(
      QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/batch_report_after_close_batch/BatchResultPanel.qml"));
}

void BatchResultDialog::print() {
  if (!isOpen()) return;
  if (print_) {
    // The dialog closes right after this, so the job gets its own copies of the function and the
    // report.
    spawnGuarded([print = print_, report = report_]() { return print(report); }, lcDisplayReports(),
                 QStringLiteral("BatchReportDialog"), QStringLiteral("print"));
  }
  close();
}

QCoro::Task<> BatchResultDialogHost::show(QStringList lines, Json report) {
  KitDialogHost* host = host_ ? host_() : nullptr;
  if (!host) co_return;
  auto dialog = std::make_shared<BatchResultDialog>(ReportPreview::rowsOf(lines, now_ ? now_() : QString()),
                                                    std::move(report), print_);
  // A dialog that was not raised would never signal closed, and the wait below would not end.
  if (!host->raise(dialog)) co_return;
  co_await qCoro(dialog.get(), &KitOverlayDialog::closed);
}
