/*
 * Passes item reads straight to the catalogue repository and sends item writes through two
 * TableRows objects over the same item table. Creating, updating and bulk updating use `sent_`,
 * which sends rows as built and does not keep them locally, so the caller must pull the table to
 * see the result. Only changeItem uses `rows_`. The reads are plain functions that return the
 * repository's own task, while the writes are coroutines that await the outcome and reduce it to
 * what the caller needs.
 */
#include "domain/usecases/catalogue/s_item_operations.h"

#include "data/repositories/catalogue_repository.h"

// The parameter is moved from first, so both TableRows must be built from the member
// `repository_`. This relies on `repository_` being declared before them in the class, as members
// are initialised in declaration order.
SItemOperations::SItemOperations(std::shared_ptr<CatalogueRepository> repository)
    : repository_(std::move(repository)),
      rows_(repository_, QString::fromLatin1(SItem::table), nullptr, TableBody{.changeTime = false}),
      sent_(repository_, QString::fromLatin1(SItem::table), nullptr,
            TableBody{.asBuilt = true, .keepLocally = false}) {}

QCoro::Task<std::optional<SItem>> SItemOperations::getItemById(QString id) { return repository_->getItemById(id); }
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsByParentId(QString parentId) {
  return repository_->getItemsByParentId(parentId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getCatalogsById(QString id) { return repository_->getCatalogsById(id); }
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsWithPictureJoin(QString parentId) {
  return repository_->getItemsWithPictureJoin(parentId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsWithSeacrh(QString search) {
  return repository_->getItemsWithSeacrh(search);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsWithShtrih(QString code) {
  return repository_->getItemsWithShtrih(code);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getCustomItems() { return repository_->getCustomItems(); }
QCoro::Task<std::vector<SItem>> SItemOperations::getAllCatalogItems() { return repository_->getAllCatalogItems(); }
QCoro::Task<std::vector<SItem>> SItemOperations::getItems() { return repository_->getItems(); }

// The filter is moved into the repository call, so whatever it captures by reference must outlive
// the returned task.
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsWhere(std::function<bool(SItem&)> keep) {
  return repository_->getItemsWhere(std::move(keep));
}
QCoro::Task<SPictures> SItemOperations::getPicturesByItemId(QString itemId) {
  return repository_->getPicturesByItemId(itemId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsAndCategoriesFromModifier(QString groupId) {
  // The second argument is fixed at "0" here; callers choose only the group.
  return repository_->getModifiersGroupItemsAndCategories(groupId, QStringLiteral("0"));
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsByModifierId(QString itemId) {
  return repository_->getItemsByModifierId(itemId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemByGuid() { return repository_->getItemsByGuid(); }
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsFromMenu(QString menuId) {
  return repository_->getItemsWithMenu(menuId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getItemsByMenuId(QString menuId) {
  return repository_->getItemsByMenuId(menuId);
}
QCoro::Task<std::vector<SItem>> SItemOperations::getTMenuItemsItemsByItemId(QString itemId) {
  return repository_->getTMenuItemsItemsByItemId(itemId);
}

QCoro::Task<std::optional<SItem>> SItemOperations::createItem(Row row) {
  // The row goes as its editor built it (its own id, "now()" as its change
  // time); the editor pulls the table after.
  const RowWriteOutcome outcome = co_await sent_.create(std::move(row));
  // A stored reply that is not an object also gives none, since there would be no row to build the
  // item from.
  if (!outcome.ok || !outcome.stored.is_object()) co_return std::nullopt;
  co_return SItem::fromJson(outcome.stored);
}

QCoro::Task<bool> SItemOperations::updateItem(Row values, QString id) {
  // The empty read time means this path passes on no version of the row, and the refusal text is
  // dropped. Use changeItem when either matters.
  co_return (co_await sent_.change(std::move(values), std::move(id), QString())).ok;
}

QCoro::Task<RowWriteOutcome> SItemOperations::changeItem(Row values, QString id, QString readAt) {
  co_return co_await rows_.change(std::move(values), std::move(id), std::move(readAt));
}

QCoro::Task<> SItemOperations::updateItems(Rows rows, QStringList readAt) {
  // Without read times the rows go out through updateMany; with them, changeMany gets both lists,
  // and `readAt` must match `rows` in length and order. Both results go through storedOrThrow, as
  // this method returns no outcome.
  if (readAt.isEmpty()) {
    storedOrThrow(co_await sent_.updateMany(std::move(rows)));
    co_return;
  }
  storedOrThrow(co_await sent_.changeMany(std::move(rows), std::move(readAt)));
}
