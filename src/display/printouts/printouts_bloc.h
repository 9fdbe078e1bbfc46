#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/bloc/bloc.h"
#include "data/models/print_queue.h"
#include "data/models/s_employee.h"
#include "data/models/s_printer.h"
#include "hardware/printing/printouts_use_cases.h"

class GetRemotePrintQueue;

struct PrintoutsLoadPrintoutsEvent {};
struct PrintoutsFilterByPrinterEvent {
  std::optional<QString> printerId;  // none: every printer
};
struct PrintoutsFilterByTaskEvent {
  PrinterTask task = PrinterTask::failed;
};
struct PrintoutsGetPrintDataImageEvent {
  std::optional<QString> printoutId;
};
struct PrintoutsReprintPrintoutEvent {
  std::optional<QString> printoutId;
  bool fromNotifications = false;
};
struct PrintoutsStopPrintoutEvent {
  std::optional<QString> printoutId;
  bool fromNotifications = false;
};
struct PrintoutsRemovePrintoutEvent {
  std::optional<QString> printoutId;
  bool fromNotifications = false;
};
struct PrintoutsReprintAllPrintoutsEvent {
  bool fromNotifications = false;
};
struct PrintoutsStopAllPrintoutsEvent {
  bool fromNotifications = false;
};
struct PrintoutsRemoveAllPrintoutsEvent {
  bool fromNotifications = false;
};

using PrintoutsEvent =
    std::variant<PrintoutsLoadPrintoutsEvent, PrintoutsFilterByPrinterEvent, PrintoutsFilterByTaskEvent,
                 PrintoutsGetPrintDataImageEvent, PrintoutsReprintPrintoutEvent, PrintoutsStopPrintoutEvent,
                 PrintoutsRemovePrintoutEvent, PrintoutsReprintAllPrintoutsEvent, PrintoutsStopAllPrintoutsEvent,
                 PrintoutsRemoveAllPrintoutsEvent>;

enum class PrintoutsBlocStatus { initial, loading, completed, error };

struct PrintoutsState {
  PrintoutsBlocStatus status = PrintoutsBlocStatus::initial;
  std::optional<SEmployee> employee;
  std::vector<SPrinter> printers;  // the distinct printers of the task's rows
  std::optional<QString> printer;  // the chosen printer; none: all
  std::vector<PrintQueue> documentTypePrintouts;  // newest first
  PrinterTask printerTask = PrinterTask::failed;
  std::optional<PrintQueue> printerWithImage;
  std::optional<QString> error;
};

// The shared print queue as staff inspect and correct it: the rows of one
// task filter and optionally one printer, one row's stored document, and
// reprint, stop or remove of one row or of every selected row. Changing a
// row needs the settings right and is done on this venue's rows only.
//
//   initial -> loading -> completed | error, after every event; a row
//   action ends by adding a load (or by reloading the notifications).
//
// Lives per device: the shell's device scope holds the one machine, which
// every printouts screen shares.
class PrintoutsBloc : public Bloc<PrintoutsEvent, PrintoutsState> {
 public:
  struct Services {
    std::shared_ptr<GetRemotePrintouts> printouts;
    std::shared_ptr<UpdateRemoteSinglePrintout> updateSingle;
    std::shared_ptr<UpdateRemotePrintouts> updateMany;
    std::shared_ptr<GetRemotePrintQueue> queue;
    // Prints one job through the printer dispatch.
    std::function<QCoro::Task<>(PrintQueue job)> print;
    // True when the signed-in employee or a just-confirmed access PIN holds
    // the right to change print jobs.
    std::function<QCoro::Task<bool>()> confirmAccess;
    std::function<QString()> venueId;
    std::function<std::optional<SEmployee>()> employee;
    // The notifications dialog: show it loading, reload it.
    std::function<void()> notificationsLoading;
    std::function<void()> reloadNotifications;
  };

  explicit PrintoutsBloc(Services services, QObject* parent = nullptr);

  static std::vector<SPrinter> printersOf(const std::vector<PrintQueue>& rows);
  static std::vector<PrintQueue> filterByPrinter(const std::optional<QString>& printerId,
                                                 std::vector<PrintQueue> rows);

 private:
  QCoro::Task<> onLoad(const PrintoutsLoadPrintoutsEvent& event, Emit& emitter);
  QCoro::Task<> onFilterByPrinter(const PrintoutsFilterByPrinterEvent& event, Emit& emitter);
  QCoro::Task<> onFilterByTask(const PrintoutsFilterByTaskEvent& event, Emit& emitter);
  QCoro::Task<> onGetPrintDataImage(const PrintoutsGetPrintDataImageEvent& event, Emit& emitter);
  QCoro::Task<> onReprint(const PrintoutsReprintPrintoutEvent& event, Emit& emitter);
  QCoro::Task<> onStop(const PrintoutsStopPrintoutEvent& event, Emit& emitter);
  QCoro::Task<> onRemove(const PrintoutsRemovePrintoutEvent& event, Emit& emitter);
  QCoro::Task<> onReprintAll(const PrintoutsReprintAllPrintoutsEvent& event, Emit& emitter);
  QCoro::Task<> onStopAll(const PrintoutsStopAllPrintoutsEvent& event, Emit& emitter);
  QCoro::Task<> onRemoveAll(const PrintoutsRemoveAllPrintoutsEvent& event, Emit& emitter);

  // Runs one handler's work: loading first (unless told not to), any
  // failure logged and shown as the error state.
  QCoro::Task<> guarded(Emit& emitter, const char* method, std::function<QCoro::Task<>()> work, bool showLoading = true);
  QCoro::Task<std::vector<PrintQueue>> getPrintouts(PrinterTask task);
  // The rows of the current filters that belong to this venue.
  QCoro::Task<std::vector<PrintQueue>> selection(const PrintoutsState& state);
  QCoro::Task<bool> isVenueJob(const PrintQueue& job);
  // Resets and prints one row again.
  QCoro::Task<> reprint(const QString& id);
  // The single-row action's guard: an id, the right and a row of this
  // venue; the row when the action may go on.
  QCoro::Task<std::optional<PrintQueue>> admitted(const std::optional<QString>& id, Emit& emitter);
  void afterRowAction(bool fromNotifications);
  // Asks for the right; a refusal is shown as the error state.
  QCoro::Task<bool> granted(Emit& emitter);
  void refuse(Emit& emitter);
  QCoro::Task<> singleUpdate(const std::optional<QString>& id, bool fromNotifications, Json values,
                             const char* method, Emit& emitter);

  Services services_;
};
