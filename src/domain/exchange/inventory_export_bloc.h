#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <variant>

#include "core/bloc/bloc.h"
#include "data/models/exchange/exchange_catalogue.h"
#include "data/models/exchange/exchange_file.h"

class InventoryExportRepository;

struct InventoryExportInitiate {
  bool operator==(const InventoryExportInitiate&) const = default;
};
using InventoryExportEvent = std::variant<InventoryExportInitiate>;

enum class InventoryExportStatus { idle, prepearingInventory, buildingFile, exportFileConfigured, error };

struct InventoryExportState {
  InventoryExportStatus status = InventoryExportStatus::idle;
  std::optional<ExchangeCatalogue> data;  // buildingFile
  std::optional<ExchangeFile> file;       // exportFileConfigured: the only copy of the workbook
  QString error;                          // error: the failure's text

  QString toString() const;
  bool operator==(const InventoryExportState&) const = default;
};

// Exports the local catalogue into the workbook "inventory.xlsx", one export
// at a time:
//
//   idle -> prepearingInventory -> buildingFile -> exportFileConfigured -> idle
//   a failed step:  ... -> error -> idle
//
// An initiate that arrives while an export runs is dropped; one in any other
// state than idle is logged as invalid. Lives for the application run: the
// shell's device scope holds the one machine every screen shares; the items
// dashboard sends the initiate and hands the file on to be saved or shared.
class InventoryExportBloc : public Bloc<InventoryExportEvent, InventoryExportState> {
 public:
  explicit InventoryExportBloc(std::shared_ptr<const InventoryExportRepository> repository);

 private:
  QCoro::Task<> onInitiate(const InventoryExportInitiate& event, Emit& emitter);

  std::shared_ptr<const InventoryExportRepository> repository_;
};
