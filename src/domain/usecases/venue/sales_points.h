#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_automated_point.h"

class VenueRepository;
class SyncTable;

// The sales point with the id (deleted or not), or none.
class GetLocalSAutomatedPoint {
 public:
  explicit GetLocalSAutomatedPoint(std::shared_ptr<VenueRepository> repository);
  QCoro::Task<std::optional<SAutomatedPoint>> handle(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

// The same through the generic table read; none on any failure.
class GetAutomatedPoints {
 public:
  explicit GetAutomatedPoints(std::shared_ptr<VenueRepository> repository);
  QCoro::Task<std::optional<SAutomatedPoint>> handle(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
};

class SAutomatedPointsOperations {
 public:
  SAutomatedPointsOperations(std::shared_ptr<VenueRepository> repository, std::shared_ptr<SyncTable> syncTable);

  // The live sales points; when none is stored, the table is pulled once
  // and read again.
  QCoro::Task<SAutomatedPoints> getAllLocal();
  // The back office's live sales points by name, first page.
  QCoro::Task<SAutomatedPoints> getAllRemote();
  QCoro::Task<Row> create(Row row);
  QCoro::Task<Row> update(Row values, QString id);
  // Marks the row deleted; it is never removed.
  QCoro::Task<> remove(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
  std::shared_ptr<SyncTable> syncTable_;
};
