#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/c_base_config.h"
#include "data/models/i_area.h"

class TableRows;
class VenueRepository;
class SyncTable;

// The floor-plan rows of the back office ("SLocation." + room id in
// c_base_config).
class GetRemoteArea {
 public:
  explicit GetRemoteArea(std::shared_ptr<VenueRepository> repository);
  // The live rows whose key matches the LIKE pattern, first page.
  QCoro::Task<CBaseConfigs> handle(QString keyPattern);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// The floor-plan rows written to the back office, each as its plan row was
// built.
class FloorPlanWrites {
 public:
  explicit FloorPlanWrites(std::shared_ptr<VenueRepository> repository);
  // The stored row; throws with the back office's words when it is not stored.
  QCoro::Task<CBaseConfig> create(ICBaseConfig row) const;
  // True when the back office answered success; a failure to reach it
  // throws.
  QCoro::Task<bool> remove(QString id) const;

 private:
  std::shared_ptr<const TableRows> rows_;
};

// Saving a room's plan from the floor-plan editor. The new plan is stored
// first; only then are the room's older horizontal plans (and rows that do
// not read as a plan) deleted, so that a failed save never leaves the room
// without a plan. Then c_base_config is pulled.
class SaveRemoteArea {
 public:
  SaveRemoteArea(std::shared_ptr<VenueRepository> repository, std::shared_ptr<SyncTable> syncTable);
  // The stored row form of a plan (vertical false).
  static ICBaseConfig storedRow(const QString& roomId, const IArea& plan);
  // Throws when the new plan is not stored, or "Error deleting area row"
  // when an old one could not be deleted.
  QCoro::Task<CBaseConfig> handle(QString roomId, IArea plan);

 private:
  std::shared_ptr<VenueRepository> repository_;
  std::shared_ptr<SyncTable> syncTable_;
};
