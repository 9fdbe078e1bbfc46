#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "data/db/local_db.h"
#include "data/models/s_automated_point.h"
#include "domain/tables/table_writes.h"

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
  // `readAt` is the change time of the row as read: the venue's server
  // refuses the change when another terminal changed the sales point since.
  // A refusal throws with the server's words.
  QCoro::Task<Row> update(Row values, QString id, QString readAt = {});
  // Marks the row deleted; it is never removed.
  QCoro::Task<> remove(QString id, QString readAt = {});
  // The change time of the row in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id);

 private:
  std::shared_ptr<VenueRepository> repository_;
  std::shared_ptr<SyncTable> syncTable_;
  TableRows rows_;
};
