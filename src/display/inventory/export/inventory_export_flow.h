#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "platform/share/share_file.h"

class InventoryExportBloc;
struct InventoryExportState;
struct ExchangeFile;

// The catalogue workbook's export as every inventory page offers it: starts
// the one export machine, tells the operator while the file is built, writes
// a workbook that came in memory into the export folder and hands it to the
// share layer; a failure says "Unknown error". Lives as long as its page.
class InventoryExportFlow {
 public:
  struct Services {
    std::shared_ptr<InventoryExportBloc> exporter;
    // The folder the exported workbook is written to, then handed to `saveFile`
    // (the share layer; a recording double in tests).
    QString exportFolder;
    std::function<QCoro::Task<ShareResult>(QString path)> saveFile;
    // The root view's bottom messages; `failure` for the red ones.
    std::function<void(const QString& text, int milliseconds, bool failure)> status;
  };

  // The folder the export writes to on this device.
  static QString defaultFolder();

  static constexpr int kBuildingFileMs = 5000;
  static constexpr int kFailureMs = 3000;
  static constexpr int kSavedMs = 5000;

  explicit InventoryExportFlow(Services services);
  ~InventoryExportFlow();
  InventoryExportFlow(const InventoryExportFlow&) = delete;
  InventoryExportFlow& operator=(const InventoryExportFlow&) = delete;

  bool offered() const { return services_.exporter != nullptr; }
  void start();

 private:
  void follow(const InventoryExportState& state);
  // The exported workbook's file: written into the export folder when it came in memory.
  std::optional<QString> stored(const ExchangeFile& file) const;

  Services services_;
  Subscription following_;
};
