/*
 * Follows the state of a shared export machine and turns it into operator messages and, at the
 * end, a file handed to the share callback. A start only adds an event; everything after it
 * arrives through the subscription made in the constructor. Without an exporter there is no
 * subscription and a start does nothing. The message and share callbacks may be left empty too,
 * and each is tested before it is called.
 */
#include "display/inventory/export/inventory_export_flow.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "data/models/exchange/exchange_file.h"
#include "display/inventory/inventory_logging.h"
#include "domain/exchange/inventory_export_bloc.h"

InventoryExportFlow::InventoryExportFlow(Services services) : services_(std::move(services)) {
  if (services_.exporter) {
    following_ = services_.exporter->onState([this](const InventoryExportState& state) { follow(state); });
  }
}

// The subscription's callback holds a bare pointer to this object, while the machine is shared and
// may live longer, so following has to end here.
InventoryExportFlow::~InventoryExportFlow() { following_.cancel(); }

QString InventoryExportFlow::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void InventoryExportFlow::start() {
  if (services_.exporter) services_.exporter->add(InventoryExportInitiate{});
}

std::optional<QString> InventoryExportFlow::stored(const ExchangeFile& file) const {
  // A workbook that already has a path is used where it lies; the export folder matters only for
  // one held in memory.
  if (file.path) return file.path;
  if (!file.bytes || services_.exportFolder.isEmpty()) return std::nullopt;
  if (!QDir().mkpath(services_.exportFolder)) return std::nullopt;
  // The workbook's own name, never a folder of its own.
  const QString name = QFileInfo(file.name).fileName().isEmpty() ? QStringLiteral("inventory.xlsx")
                                                                 : QFileInfo(file.name).fileName();
  // By now "reports/may.xlsx" has become "may.xlsx", and a name ending in a slash has become
  // "inventory.xlsx".
  const QString path = QDir(services_.exportFolder).filePath(name);
  QSaveFile out(path);
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed or short
  // write leaves an earlier workbook of the same name as it was.
  if (!out.open(QIODevice::WriteOnly) || out.write(*file.bytes) != file.bytes->size() || !out.commit()) {
    qCWarning(lcDisplayInventory) << "The exported workbook could not be written to" << path;
    return std::nullopt;
  }
  return path;
}

void InventoryExportFlow::follow(const InventoryExportState& state) {
  const AppLocalizations& tr = AppLocalizations::instance();
  switch (state.status) {
    case InventoryExportStatus::prepearingInventory:
    case InventoryExportStatus::buildingFile:
      if (services_.status) services_.status(tr.text(u"inventoryExportBuildingFile"), kBuildingFileMs, false);
      break;
    case InventoryExportStatus::exportFileConfigured: {
      if (services_.status) services_.status(QString(), 0, false);
      const std::optional<QString> path = state.file ? stored(*state.file) : std::nullopt;
      if (!path) {
        if (services_.status) services_.status(tr.text(u"unknownError"), kFailureMs, true);
        break;
      }
      // The callbacks and the path are copied into the task, which uses nothing of this object,
      // because sharing can still be waiting when the page and its flow are gone.
      auto save = services_.saveFile;
      auto status = services_.status;
      spawnGuarded(
          [save, status, file = *path]() -> QCoro::Task<> {
            const ShareResult shared = save ? co_await save(file) : ShareResult{};
            // Without a share sheet the file stays where it was written; the operator is told
            // the file's and the folder's names, as a file manager shows them, not the path.
            if (!shared.shared && status) {
              // For "/home/ann/Documents/inventory.xlsx" the message names "inventory.xlsx" and
              // "Documents".
              const QFileInfo written(file);
              status(AppLocalizations::instance().format(u"inventoryExportSavedTo",
                                                         {{QStringLiteral("name"), written.fileName()},
                                                          {QStringLiteral("folder"), written.dir().dirName()}}),
                     kSavedMs, false);
            }
          },
          lcDisplayInventory(), QStringLiteral("ItemsDashboardScreen"), QStringLiteral("saveExport"));
      break;
    }
    case InventoryExportStatus::error:
      if (services_.status) services_.status(tr.text(u"unknownError"), kFailureMs, true);
      break;
    case InventoryExportStatus::idle:
      break;
  }
}
