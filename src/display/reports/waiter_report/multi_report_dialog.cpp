/*
 * Keeps the ticked employee ids in selected_ and, on print, sends them with the period to the
 * machine as a single event.
 */
#include "display/reports/waiter_report/multi_report_dialog.h"

#include "core/async/callback_answer.h"
#include "core/async/guarded.h"
#include "display/reports/reports_logging.h"

MultiReportDialog::MultiReportDialog(std::shared_ptr<WaiterReportBloc> bloc, std::vector<SEmployee> employees,
                                     std::optional<QDateTime> fromDate, std::optional<QDateTime> toDate,
                                     QObject* parent)
    : KitOverlayDialog(parent), bloc_(std::move(bloc)), listed_(std::move(employees)), from_(fromDate), to_(toDate) {
  showTicks();
}

QUrl MultiReportDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/Display/Reports/waiter_report/MultiReportDialogPanel.qml"));
}

// Rebuilds the rows in the order of listed_, so a row number from the view is also an index into
// listed_, as toggle() requires.
void MultiReportDialog::showTicks() {
  std::vector<WaiterPickRow> rows;
  for (const SEmployee& e : listed_) rows.push_back({e.id, e.fio, selected_.contains(e.id)});
  rows_.setRecords(std::move(rows));
}

void MultiReportDialog::toggle(int row) {
  if (row < 0 || row >= static_cast<int>(listed_.size())) return;
  const QString id = listed_[static_cast<size_t>(row)].id;
  // removeOne tells whether the id was ticked. Toggling A, B, A, A leaves B, A: an id ticked again
  // goes to the end of the print order.
  if (!selected_.removeOne(id)) selected_ << id;
  showTicks();
}

void MultiReportDialog::print() {
  if (selected_.isEmpty() || !bloc_) return;
  // The coroutine captures the machine and the event, not the dialog, and waits until done is
  // called.
  std::shared_ptr<WaiterReportBloc> bloc = bloc_;
  WaiterReportPrintMultiReport event{selected_, from_, to_, {}};
  spawnGuarded(
      [bloc, event]() -> QCoro::Task<> {
        co_await callbackAnswer<bool>([bloc, event](std::function<void(bool)> done) mutable {
          event.done = std::move(done);
          bloc->add(std::move(event));
        });
      },
      lcDisplayReports(), QStringLiteral("MultiReportDialog"), QStringLiteral("print"));
}
