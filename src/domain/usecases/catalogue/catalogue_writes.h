#pragma once

#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/forms/row_write.h"
#include "core/json/json_fwd.h"
#include "data/db/local_db.h"
#include "data/models/s_menu.h"
#include "data/models/s_modifier.h"
#include "data/models/s_picture.h"
#include "data/models/s_stop_list.h"
#include "domain/tables/table_writes.h"

class CatalogueRepository;

// The catalogue editors' writes. Rows go to the back office only and come
// back by the pull; the two local writes change the local copy at once so
// that an editor shows the change before the next pull. Each class is one
// operation over the repository facade with its fixed table.
class CatalogueWrite {
 public:
  explicit CatalogueWrite(std::shared_ptr<CatalogueRepository> repository) : repository_(std::move(repository)) {}

 protected:
  std::shared_ptr<CatalogueRepository> repository_;
};

// --- stop list ---
class CreateRemoteStopList : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<SStopList> handle(SStopList row);
};
class UpdateRemoteStopList : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(Row values, QString id);
};

// --- modifier groups and their links to items ---
class CreateRemoteModifierGroup : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<SModifier> handle(SModifier group);
};
class UpdateRemoteModifierGroup : public CatalogueWrite {
 public:
  explicit UpdateRemoteModifierGroup(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<> handle(Row values, QString id);
  // As handle, with the server's own words when it refused. `readAt` is the
  // change time of the group as read: the venue's server refuses the change
  // when another terminal changed the group since.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt = {});
  // The change time of the group in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id);

 private:
  TableRows rows_;
};
class CreateRemoteModifier : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<SModifierItem> handle(SModifierItem link);
};
// A link is marked deleted on the back office, never removed.
class DeleteRemoteModifierItem : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(QString linkId);
};
class DeleteLocalModifierItem : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(QString linkId);
};
class SModifierItemActions : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  // All links in one request; nothing is sent for an empty list.
  QCoro::Task<> updateMultipleRemoteModiferItem(Rows links);
};

// --- pictures ---
class CreateRemotePictures : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<SPicture>> handle(Row row);
};
class UpdateRemotePictures : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(Row values, QString id);
};
class DeleteRemotePictures : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(QString id);
};

// --- menus, their entries and schedules ---
class CreateRemoteMenu : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<SMenu>> handle(Row row);
};
class UpdateRemoteSMenu : public CatalogueWrite {
 public:
  explicit UpdateRemoteSMenu(std::shared_ptr<CatalogueRepository> repository);
  // False when the server refused the write.
  QCoro::Task<bool> handle(Row values, QString id);
  // As handle, from a menu read at `readAt`: the venue's server refuses it
  // when another terminal changed the menu since. The server's own words
  // when refused.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt);
  // The change time of the menu in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id);

 private:
  TableRows rows_;
};
class CreateRemoteTMenuItem : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<TMenuItem>> handle(Row row);
};
class UpdateRemoteTMenuItems : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(Row values, QString id);
};
class DeleteRemoteTMenuItem : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  // False when the back office refused the write.
  QCoro::Task<bool> handle(QString id);
};
class CreateRemoteTMenuSchedule : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<TMenuShedule>> handle(Row row);
};
class UpdateRemoteTMenuSchedule : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  // False when the back office refused the write.
  QCoro::Task<bool> handle(Row values, QString id);
};

// --- time prices and their sales points ---
class CreateRemoteSTimePrice : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<STimePrice>> handle(Row row);
};
class UpdateRemoteSTimePrice : public CatalogueWrite {
 public:
  explicit UpdateRemoteSTimePrice(std::shared_ptr<CatalogueRepository> repository);
  // False when the server did not store the change. The row's `dtedit` is
  // the time it was read at, which the venue's server checks.
  QCoro::Task<bool> handle(Row values, QString id);
  // As handle, with the server's own words when refused.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt);

 private:
  TableRows rows_;
};
class CreateRemoteTTimePriceAp : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<std::optional<TTimePriceAp>> handle(Row row);
};
class DeleteRemoteSTimePriceAp : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(QString id);
};
// Removes the local row itself.
class DeleteLocalSTimePriceAp : public CatalogueWrite {
 public:
  using CatalogueWrite::CatalogueWrite;
  QCoro::Task<> handle(QString id);
};
