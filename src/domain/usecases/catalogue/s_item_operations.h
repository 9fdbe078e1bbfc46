#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/forms/row_write.h"
#include "data/db/local_db.h"
#include "data/models/s_item.h"
#include "data/models/s_picture.h"
#include "domain/tables/table_writes.h"

class CatalogueRepository;

// The item reads of the order screens, the kiosk and the catalogue editors.
class SItemOperations {
 public:
  explicit SItemOperations(std::shared_ptr<CatalogueRepository> repository);

  QCoro::Task<std::optional<SItem>> getItemById(QString id);
  QCoro::Task<std::vector<SItem>> getItemsByParentId(QString parentId);
  QCoro::Task<std::vector<SItem>> getCatalogsById(QString id);
  QCoro::Task<std::vector<SItem>> getItemsWithPictureJoin(QString parentId);
  QCoro::Task<std::vector<SItem>> getItemsWithSeacrh(QString search);
  QCoro::Task<std::vector<SItem>> getItemsWithShtrih(QString code);
  QCoro::Task<std::vector<SItem>> getCustomItems();
  QCoro::Task<std::vector<SItem>> getAllCatalogItems();
  QCoro::Task<std::vector<SItem>> getItems();
  // Every item as getItems reads it, only those `keep` accepts (it may mark
  // them): a list of thousands is thinned as it is read.
  QCoro::Task<std::vector<SItem>> getItemsWhere(std::function<bool(SItem&)> keep);
  QCoro::Task<SPictures> getPicturesByItemId(QString itemId);
  QCoro::Task<std::vector<SItem>> getItemsAndCategoriesFromModifier(QString groupId);
  QCoro::Task<std::vector<SItem>> getItemsByModifierId(QString itemId);
  QCoro::Task<std::vector<SItem>> getItemByGuid();
  QCoro::Task<std::vector<SItem>> getItemsFromMenu(QString menuId);
  QCoro::Task<std::vector<SItem>> getItemsByMenuId(QString menuId);
  QCoro::Task<std::vector<SItem>> getTMenuItemsItemsByItemId(QString itemId);

  // Writes to the back office; the rows return by the pull.
  QCoro::Task<std::optional<SItem>> createItem(Row row);
  // True when the back office stored the change.
  QCoro::Task<bool> updateItem(Row values, QString id);
  // As updateItem, with the server's own words when it refused. `readAt`
  // is the change time of the row as the editor read it: the venue's local
  // server refuses the change when another terminal changed the row since.
  QCoro::Task<RowWriteOutcome> changeItem(Row values, QString id, QString readAt = {});
  // All rows in one request; nothing is sent for an empty list. `readAt`,
  // one for each row, holds the change times the rows were read at when they
  // do not carry them: the venue's local server is sent them, the back
  // office the rows as they stand.
  QCoro::Task<> updateItems(Rows rows, QStringList readAt = {});

 private:
  std::shared_ptr<CatalogueRepository> repository_;
  // The editors send the changed columns only and no change time of their own.
  TableRows rows_;
  // The rows as their writers built them, home with the next pull.
  TableRows sent_;
};
