#pragma once

#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "core/bloc/bloc.h"
#include "data/models/exchange/exchange_file.h"
#include "data/models/exchange/import_draft.h"
#include "data/models/exchange/import_progress.h"

class BaseInventoryImportException;
class ImportRunGate;
class InventoryImportRepository;

// A workbook the user picked.
struct InventoryImportAttachFile {
  ExchangeFile file;
  bool operator==(const InventoryImportAttachFile&) const = default;
};
// "Continue" of the preview, or "Continue import" of a failed import.
struct InventoryImportInitiateImporting {
  bool operator==(const InventoryImportInitiateImporting&) const = default;
};
// "Cancel" of the preview, or leaving a failure.
struct InventoryImportReset {
  bool operator==(const InventoryImportReset&) const = default;
};
using InventoryImportEvent =
    std::variant<InventoryImportAttachFile, InventoryImportInitiateImporting, InventoryImportReset>;

enum class InventoryImportStatus { idle, parsing, importPreview, importing, success, error };

struct InventoryImportState {
  InventoryImportStatus status = InventoryImportStatus::idle;
  double progress = 0;                     // parsing: the share of the file read
  std::optional<ImportDraft> draft;        // importPreview
  std::optional<ImportProgressStage> stage;  // importing, success; error: the last one reached
  std::exception_ptr error;                // error

  static InventoryImportState parsing(double progress);
  static InventoryImportState preview(ImportDraft draft);
  static InventoryImportState importing(ImportProgressStage stage);
  static InventoryImportState success(ImportProgressStage stage);
  static InventoryImportState failed(std::exception_ptr error, std::optional<ImportProgressStage> stage);

  // An import failure the screen explains; none for another error.
  const BaseInventoryImportException* importFailure() const;
  // Another failure in the venue's words: the HTTP client's time-out message
  // for a request left unanswered, the back office's own words for a write
  // it refused, the general failure text otherwise. The whole failure,
  // request paths and all, is for the log only.
  QString otherFailureText() const;
  QString toString() const;
  // By the fields of the status: two stages are equal when they have come
  // as far, two failures when they are the same error.
  bool operator==(const InventoryImportState& other) const;
};

// What the screen says once, beside the state.
enum class InventoryImportEffect {
  anotherImportRunning,  // the application's other import screen is writing
};

// The import of a picked workbook, one per import page or tab:
//
//   idle --attach--> parsing --> importPreview --continue--> importing --> success
//                          \--> error             \--cancel--> idle    \--> error
//   error --continue (with a stage)--> importing;  error --cancel--> idle
//   importPreview, success, error --attach--> parsing
//
// Every event is dropped while a parse or an import runs; an event the state
// cannot take is logged and changes nothing. Only one import runs in the
// application at a time (`gate`): a continue while another machine imports
// stays in its state and says so as an effect. Closing the machine drops
// its further states; an import that was started still runs to its end.
class InventoryImportBloc : public Bloc<InventoryImportEvent, InventoryImportState, InventoryImportEffect> {
 public:
  InventoryImportBloc(std::shared_ptr<const InventoryImportRepository> repository,
                      std::shared_ptr<ImportRunGate> gate);

 private:
  QCoro::Task<> onAttachFile(const InventoryImportAttachFile& event, Emit& emitter);
  QCoro::Task<> onInitiateImporting(const InventoryImportInitiateImporting& event, Emit& emitter);
  QCoro::Task<> onReset(const InventoryImportReset& event, Emit& emitter);

  std::shared_ptr<const InventoryImportRepository> repository_;
  std::shared_ptr<ImportRunGate> gate_;
  // Set while any handler runs: the events of the other handlers are
  // dropped too. Shared with the runs, which may outlive the machine.
  std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
};
