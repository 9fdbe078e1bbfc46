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

// The catalogue editors' writes, each table's through the shared table
// writes. A row goes as its editor built it (a new row of the menus,
// schedules and pictures with an id of the terminal's making) and comes back
// by the pull; the two local writes change the local copy at once so that an
// editor shows the change before the next pull. A refused change or create
// is false or none where its editor words the failure itself, and thrown
// where the editor's step fails with the server's words.
class CatalogueTableWrites {
 public:
  CatalogueTableWrites(std::shared_ptr<CatalogueRepository> repository, const char* table, TableBody body);

 protected:
  std::shared_ptr<CatalogueRepository> repository_;
  TableRows rows_;
};

// A catalogue table whose new rows take an id of the terminal's making.
template <typename Record>
class NewIdRowWrites : public CatalogueTableWrites {
 public:
  NewIdRowWrites(std::shared_ptr<CatalogueRepository> repository, const char* table);
  // None when the server did not store the row.
  QCoro::Task<std::optional<Record>> create(Row row) const;
};

// The stock rows of the items (s_stop_list).
class StopListWrites : public CatalogueTableWrites {
 public:
  explicit StopListWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<SStopList> create(SStopList row) const;
  QCoro::Task<> update(Row values, QString id) const;
};

// The modifier groups and their modifiers (s_modifier).
class ModifierGroupWrites : public CatalogueTableWrites {
 public:
  explicit ModifierGroupWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<SModifier> create(SModifier group) const;
  QCoro::Task<> update(Row values, QString id) const;
  // As update, with the server's own words when it refused; the stored row
  // is kept in the local copy. `readAt` is the change time of the group as
  // read: the venue's server refuses the change when another terminal changed
  // the group since.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt = {}) const;
  // The change time of the group in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id) const;

 private:
  TableRows keptRows_;
};

// The links of modifier groups to items and categories (s_modificator_s_items).
// A link is marked deleted, never removed.
class ModifierLinkWrites : public CatalogueTableWrites {
 public:
  explicit ModifierLinkWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<SModifierItem> create(SModifierItem link) const;
  QCoro::Task<> remove(QString linkId) const;
  QCoro::Task<> removeLocally(QString linkId) const;
  // All links in one request; nothing is sent for an empty list.
  QCoro::Task<> updateMany(Rows links) const;
};

class PictureWrites : public NewIdRowWrites<SPicture> {
 public:
  explicit PictureWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<> update(Row values, QString id) const;
  QCoro::Task<> remove(QString id) const;
};

// The menus (s_menu); a stored change is kept in the local copy.
class MenuWrites : public NewIdRowWrites<SMenu> {
 public:
  explicit MenuWrites(std::shared_ptr<CatalogueRepository> repository);
  // False when the server refused the write.
  QCoro::Task<bool> update(Row values, QString id) const;
  // As update, from a menu read at `readAt`: the venue's server refuses it
  // when another terminal changed the menu since. The server's own words
  // when refused.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt) const;
  // The change time of the menu in the local copy; empty when it holds none.
  QCoro::Task<QString> readTime(QString id) const;

 private:
  TableRows keptRows_;
};

// A menu's entries (t_menu_items).
class MenuEntryWrites : public NewIdRowWrites<TMenuItem> {
 public:
  explicit MenuEntryWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<> update(Row values, QString id) const;
  // False when the back office refused the write.
  QCoro::Task<bool> remove(QString id) const;
};

// A menu's links to its schedules (t_menu_schedule).
class MenuScheduleWrites : public NewIdRowWrites<TMenuShedule> {
 public:
  explicit MenuScheduleWrites(std::shared_ptr<CatalogueRepository> repository);
  // False when the back office refused the write.
  QCoro::Task<bool> update(Row values, QString id) const;
};

// The schedules of time prices (s_time_price); a stored change is kept in
// the local copy.
class TimePriceWrites : public NewIdRowWrites<STimePrice> {
 public:
  explicit TimePriceWrites(std::shared_ptr<CatalogueRepository> repository);
  // False when the server did not store the change. The row's `dtedit` is
  // the time it was read at, which the venue's server checks.
  QCoro::Task<bool> update(Row values, QString id) const;
  // As update, with the server's own words when refused.
  QCoro::Task<RowWriteOutcome> change(Row values, QString id, QString readAt) const;

 private:
  TableRows keptRows_;
};

// A schedule's sales points (t_time_price_ap).
class TimePricePointWrites : public NewIdRowWrites<TTimePriceAp> {
 public:
  explicit TimePricePointWrites(std::shared_ptr<CatalogueRepository> repository);
  QCoro::Task<> remove(QString id) const;
  // Removes the local row itself.
  QCoro::Task<> removeLocally(QString id) const;
};
