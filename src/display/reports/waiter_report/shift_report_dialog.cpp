/*
 * Fetches the shift list on construction and, at the first completed answer with a shift, builds
 * the waiter report controller that the dialog then keeps.
 */
#include "display/reports/waiter_report/shift_report_dialog.h"

ShiftReportDialog::ShiftReportDialog(Services services, QObject* parent)
    : KitOverlayDialog(parent), s_(std::move(services)) {
  subscription_ = s_.bloc->onState([this](const ShiftReportState& state) { show(state); });
  s_.bloc->add(ShiftReportFetch{});
}

ShiftReportDialog::~ShiftReportDialog() {
  // Unsubscribing first keeps states from reaching show() during teardown; the report goes next,
  // while the dialog its close callback points to still exists.
  subscription_ = Subscription();
  report_.reset();
  s_.bloc->close();
}

void ShiftReportDialog::show(const ShiftReportState& state) {
  // The report, once made, stays for as long as the dialog: its own
  // pickers change what it shows.
  if (report_) return;
  // The fallback for initial and error states, an empty list and a missing report factory alike.
  Status next = Status::NoData;
  switch (state.status) {
    case ShiftReportStatus::loading:
      next = Status::Loading;
      break;
    case ShiftReportStatus::completed:
      if (state.transactions.empty() || !s_.report) break;
      {
        const WorkShift& first = state.transactions.front();
        MultiReportController::Services r = s_.report();
        r.employee = first.employee;
        r.fromDate = first.clockIn;
        r.toDate = s_.now ? s_.now() : QDateTime::currentDateTime();
        r.showControls = true;
        r.showCloseButton = true;
        r.onPrinted = nullptr;
        r.close = [this] { close(); };
        report_ = std::make_unique<MultiReportController>(std::move(r));
        next = Status::Shown;
      }
      break;
    case ShiftReportStatus::initial:
    case ShiftReportStatus::error:
      break;
  }
  // Repeats raise no signal: a loading state right after opening changes nothing, as status_
  // starts as Loading.
  if (next == status_ && next != Status::Shown) return;
  status_ = next;
  emit statusChanged();
}
