/*
 * Reads the print queue, filters it and carries out reprint, stop and remove on one row or on the
 * filtered selection. The handlers run inside guarded(), which turns a thrown failure into the
 * error state. A change first passes the access check and keeps to rows whose workplace belongs to
 * the current venue: single rows go through admitted(), bulk actions through granted() and
 * selection(). Changes do not touch the listed rows in the state; they are written to the queue,
 * and then a load event or a reload of the notifications brings the new rows.
 */
#include "display/printouts/printouts_bloc.h"

#include <algorithm>
#include <map>

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"
#include "display/printouts/printouts_logging.h"
#include "hardware/printing/get_remote_print_queue.h"

namespace {

const QString kClass = QStringLiteral("PrintoutsBloc");

// Only the status changes; the other fields, the filters and the last error among them, carry
// over.
PrintoutsState with(PrintoutsState state, PrintoutsBlocStatus status) {
  state.status = status;
  return state;
}

std::vector<PrintQueue> reversed(std::vector<PrintQueue> rows) {
  std::reverse(rows.begin(), rows.end());
  return rows;
}

QString noAccess() { return AppLocalizations::instance().text(u"tableServiceNoAccess"); }

// Column values travel as texts.
Json oneValue(const char* key, const char* value) {
  Json object = Json::object();
  object[key] = value;
  return object;
}

// JSON null clears the print time and the last result, so these columns keep nothing of the
// earlier run.
Json resetValues() {
  Json object = oneValue("attempt_count", "0");
  object["printed_dt"] = nullptr;
  object["last_result"] = nullptr;
  return object;
}

Json stopValues() { return oneValue("attempt_count", "5"); }
// Removal sets a flag on the row; the row itself is not deleted here.
Json removeValues() { return oneValue("mark_deleted", "1"); }

}  // namespace

PrintoutsBloc::PrintoutsBloc(Services services, QObject* parent)
    : Bloc(PrintoutsState{}, parent), services_(std::move(services)) {
  on<PrintoutsLoadPrintoutsEvent>(&PrintoutsBloc::onLoad);
  on<PrintoutsFilterByPrinterEvent>(&PrintoutsBloc::onFilterByPrinter);
  on<PrintoutsFilterByTaskEvent>(&PrintoutsBloc::onFilterByTask);
  on<PrintoutsGetPrintDataImageEvent>(&PrintoutsBloc::onGetPrintDataImage);
  on<PrintoutsReprintPrintoutEvent>(&PrintoutsBloc::onReprint);
  on<PrintoutsStopPrintoutEvent>(&PrintoutsBloc::onStop);
  on<PrintoutsRemovePrintoutEvent>(&PrintoutsBloc::onRemove);
  on<PrintoutsReprintAllPrintoutsEvent>(&PrintoutsBloc::onReprintAll);
  on<PrintoutsStopAllPrintoutsEvent>(&PrintoutsBloc::onStopAll);
  on<PrintoutsRemoveAllPrintoutsEvent>(&PrintoutsBloc::onRemoveAll);
}

// Keeps the first printer seen for each id, in row order: rows on printers A, B, none, A give A,
// B.
std::vector<SPrinter> PrintoutsBloc::printersOf(const std::vector<PrintQueue>& rows) {
  std::vector<SPrinter> printers;
  for (const PrintQueue& row : rows) {
    if (!row.printer) continue;
    const bool known = std::any_of(printers.begin(), printers.end(),
                                   [&](const SPrinter& p) { return p.id == row.printer->id; });
    if (!known) printers.push_back(*row.printer);
  }
  return printers;
}

std::vector<PrintQueue> PrintoutsBloc::filterByPrinter(const std::optional<QString>& printerId,
                                                       std::vector<PrintQueue> rows) {
  if (!printerId) return rows;
  // With a printer chosen, rows that have no printer drop out too.
  std::erase_if(rows, [&](const PrintQueue& row) { return !row.printer || row.printer->id != *printerId; });
  return rows;
}

QCoro::Task<> PrintoutsBloc::guarded(Emit& emitter, const char* method, std::function<QCoro::Task<>()> work,
                                     bool showLoading) {
  if (showLoading) emitter(with(emitter.state(), PrintoutsBlocStatus::loading));
  // C++ does not allow co_await inside a catch block, so the failure is carried out of it before
  // the awaited logging below.
  std::exception_ptr failure;
  try {
    co_await work();
  } catch (...) {
    failure = std::current_exception();
  }
  // Success emits nothing here: the work must emit its own completed state. After a row action the
  // loading status stays until the added load event finishes.
  if (!failure) co_return;
  qCWarning(lcDisplayPrintouts).noquote() << kClass << method << ExceptionUtils::describe(failure);
  co_await ExceptionUtils::logRuntime(failure, QString(), kClass, QString::fromLatin1(method));
  PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::error);
  state.error = ExceptionUtils::describe(failure);
  emitter(std::move(state));
}

QCoro::Task<std::vector<PrintQueue>> PrintoutsBloc::getPrintouts(PrinterTask task) {
  co_return co_await services_.printouts->handle(PrintoutConditions::forTask(task));
}

QCoro::Task<bool> PrintoutsBloc::isVenueJob(const PrintQueue& job) {
  const QString venue = services_.venueId ? services_.venueId() : QString();
  // An empty venue or workplace id counts as foreign, so two unknown ids can never match each
  // other.
  if (venue.isEmpty() || job.wpId.isEmpty()) co_return false;
  const auto salesPoint = co_await services_.printouts->salesPointOf(job.wpId);
  co_return salesPoint && *salesPoint == venue;
}

// Reads the queue afresh instead of using the listed rows, so a bulk action works on what the
// queue holds now. The venue answer depends only on the workplace, so it is kept per wpId: five
// rows from two workplaces cost at most two lookups.
QCoro::Task<std::vector<PrintQueue>> PrintoutsBloc::selection(const PrintoutsState& state) {
  std::vector<PrintQueue> rows = filterByPrinter(state.printer, co_await getPrintouts(state.printerTask));
  std::map<QString, bool> venueOf;
  std::vector<PrintQueue> selected;
  for (PrintQueue& row : rows) {
    // Updates address a row by its id, so a row without one cannot be changed.
    if (row.id.isEmpty()) continue;
    auto known = venueOf.find(row.wpId);
    if (known == venueOf.end()) known = venueOf.emplace(row.wpId, co_await isVenueJob(row)).first;
    if (known->second) selected.push_back(std::move(row));
  }
  co_return selected;
}

void PrintoutsBloc::afterRowAction(bool fromNotifications) {
  if (fromNotifications) {
    if (services_.reloadNotifications) services_.reloadNotifications();
    return;
  }
  add(PrintoutsLoadPrintoutsEvent{});
}

// An empty result means the error state is already shown, so the caller just returns. The right is
// asked for before the row is read, and a row that does not exist throws, which guarded() turns
// into the error state.
QCoro::Task<std::optional<PrintQueue>> PrintoutsBloc::admitted(const std::optional<QString>& id, Emit& emitter) {
  if (!id) {
    PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::error);
    state.error = QStringLiteral("Printout id is null");
    emitter(std::move(state));
    co_return std::nullopt;
  }
  if (!co_await granted(emitter)) co_return std::nullopt;
  const std::optional<PrintQueue> job = co_await services_.queue->queueWithId(*id);
  if (job && !co_await isVenueJob(*job)) {
    refuse(emitter);
    co_return std::nullopt;
  }
  if (!job) throw RuntimeException(QStringLiteral("Printout not found"), kClass, QString());
  co_return job;
}

void PrintoutsBloc::refuse(Emit& emitter) {
  PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::error);
  state.error = noAccess();
  emitter(std::move(state));
}

QCoro::Task<bool> PrintoutsBloc::granted(Emit& emitter) {
  // Without a confirmAccess service the answer is a refusal.
  const bool allowed = services_.confirmAccess && co_await services_.confirmAccess();
  if (!allowed) refuse(emitter);
  co_return allowed;
}

// The reset is written before the row is read back, so the job handed to the printer comes from
// the queue after the update. If the row has gone meanwhile, nothing is printed.
QCoro::Task<> PrintoutsBloc::reprint(const QString& id) {
  co_await services_.updateSingle->handle(resetValues(), id);
  if (const auto job = co_await services_.queue->queueWithId(id)) co_await services_.print(*job);
}

QCoro::Task<> PrintoutsBloc::onLoad(const PrintoutsLoadPrintoutsEvent&, Emit& emitter) {
  co_await guarded(emitter, "_loadPrintouts", [&]() -> QCoro::Task<> {
    const std::optional<SEmployee> employee = services_.employee ? services_.employee() : std::nullopt;
    const std::vector<PrintQueue> rows = co_await getPrintouts(emitter.state().printerTask);
    // The handler may have been ended during the wait; its rows are then dropped.
    if (!emitter.isActive()) co_return;
    PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::completed);
    state.employee = employee;
    state.printers = printersOf(rows);
    state.documentTypePrintouts = reversed(rows);
    emitter(std::move(state));
  });
}

QCoro::Task<> PrintoutsBloc::onFilterByPrinter(const PrintoutsFilterByPrinterEvent& event, Emit& emitter) {
  co_await guarded(emitter, "_filterByPrinterEvent", [&]() -> QCoro::Task<> {
    const std::vector<PrintQueue> rows = co_await getPrintouts(emitter.state().printerTask);
    PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::completed);
    // The printers come from the unfiltered rows, so the picker still offers the others once one
    // is chosen.
    state.printers = printersOf(rows);
    state.printer = event.printerId;
    state.documentTypePrintouts = reversed(filterByPrinter(event.printerId, rows));
    emitter(std::move(state));
  });
}

QCoro::Task<> PrintoutsBloc::onFilterByTask(const PrintoutsFilterByTaskEvent& event, Emit& emitter) {
  co_await guarded(emitter, "_filterByTaskEvent", [&]() -> QCoro::Task<> {
    const std::vector<PrintQueue> rows = co_await getPrintouts(event.task);
    PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::completed);
    state.printers = printersOf(rows);
    // The new task enters the state only after its rows were read, so a failed read leaves the old
    // filter in place. The chosen printer stays and may leave the list empty.
    state.printerTask = event.task;
    state.documentTypePrintouts = reversed(filterByPrinter(state.printer, rows));
    emitter(std::move(state));
  });
}

QCoro::Task<> PrintoutsBloc::onGetPrintDataImage(const PrintoutsGetPrintDataImageEvent& event, Emit& emitter) {
  co_await guarded(emitter, "_getPrintDataImage", [&]() -> QCoro::Task<> {
    std::vector<PrintQueue> read;
    if (event.printoutId) read = co_await services_.printouts->getPrintDataImage(*event.printoutId);
    const std::vector<PrintQueue> rows = co_await getPrintouts(emitter.state().printerTask);
    // A missing id and an id without a stored row both end here, before the state is touched, so
    // an earlier picture is kept.
    if (read.empty()) throw RuntimeException(QStringLiteral("Printout not found"), kClass, QString());
    PrintoutsState state = with(emitter.state(), PrintoutsBlocStatus::completed);
    state.printerWithImage = read.front();
    state.printers = printersOf(rows);
    state.documentTypePrintouts = reversed(filterByPrinter(state.printer, rows));
    emitter(std::move(state));
  });
}

QCoro::Task<> PrintoutsBloc::onReprint(const PrintoutsReprintPrintoutEvent& event, Emit& emitter) {
  co_await guarded(emitter, "_reprintPrintout", [&]() -> QCoro::Task<> {
    const auto job = co_await admitted(event.printoutId, emitter);
    if (!job) co_return;
    co_await reprint(job->id);
    if (emitter.isActive()) afterRowAction(event.fromNotifications);
  });
}

QCoro::Task<> PrintoutsBloc::singleUpdate(const std::optional<QString>& id, bool fromNotifications, Json change,
                                          const char* method, Emit& emitter) {
  co_await guarded(emitter, method, [&]() -> QCoro::Task<> {
    const auto job = co_await admitted(id, emitter);
    if (!job) co_return;
    // The job's own id from the queue is used, after admitted() has let it through.
    co_await services_.updateSingle->handle(change, job->id);
    if (emitter.isActive()) afterRowAction(fromNotifications);
  });
}

QCoro::Task<> PrintoutsBloc::onStop(const PrintoutsStopPrintoutEvent& event, Emit& emitter) {
  co_await singleUpdate(event.printoutId, event.fromNotifications, stopValues(),
                        "_stopPrintout", emitter);
}

QCoro::Task<> PrintoutsBloc::onRemove(const PrintoutsRemovePrintoutEvent& event, Emit& emitter) {
  co_await singleUpdate(event.printoutId, event.fromNotifications, removeValues(),
                        "_removePrintout", emitter);
}

QCoro::Task<> PrintoutsBloc::onReprintAll(const PrintoutsReprintAllPrintoutsEvent&, Emit& emitter) {
  co_await guarded(emitter, "_reprintAllPrintouts", [&]() -> QCoro::Task<> {
    if (!co_await granted(emitter)) co_return;
    // Rows are reprinted one after another. A failure at the third of five leaves two done, skips
    // the rest and adds no load event.
    for (const PrintQueue& row : co_await selection(emitter.state())) co_await reprint(row.id);
    if (emitter.isActive()) add(PrintoutsLoadPrintoutsEvent{});
  });
}

QCoro::Task<> PrintoutsBloc::onStopAll(const PrintoutsStopAllPrintoutsEvent&, Emit& emitter) {
  co_await guarded(emitter, "_stopAllPrintouts", [&]() -> QCoro::Task<> {
    if (!co_await granted(emitter)) co_return;
    for (const PrintQueue& row : co_await selection(emitter.state())) {
      co_await services_.updateSingle->handle(stopValues(), row.id);
    }
    if (emitter.isActive()) add(PrintoutsLoadPrintoutsEvent{});
  });
}

QCoro::Task<> PrintoutsBloc::onRemoveAll(const PrintoutsRemoveAllPrintoutsEvent& event, Emit& emitter) {
  // From the notifications their dialog shows the loading, so guarded() is told below not to emit
  // it for the print queue screens.
  if (event.fromNotifications && services_.notificationsLoading) services_.notificationsLoading();
  co_await guarded(emitter, "_removeAllPrintouts", [&]() -> QCoro::Task<> {
    if (!co_await granted(emitter)) co_return;
    // The ids are gathered first so that one call marks all the rows, unlike the stop action,
    // which updates row by row.
    QStringList ids;
    for (const PrintQueue& row : co_await selection(emitter.state())) ids << row.id;
    co_await services_.updateMany->handle(removeValues(), ids);
    if (emitter.isActive()) afterRowAction(event.fromNotifications);
  }, !event.fromNotifications);
}
