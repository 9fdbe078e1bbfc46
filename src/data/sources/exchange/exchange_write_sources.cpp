/*
 * Sends the catalogue records of an import to the remote database. Each Remote method turns its
 * list of DTOs into rows through exchangeRows and toJson, then awaits a create or an update on one
 * table and returns the rows that the remote source answers with. The DTOs settle the column names
 * and the text form of flags, and the table constants settle where the rows go. Errors are not
 * caught here, so they reach the awaiting caller.
 */
#include "data/sources/exchange/exchange_write_sources.h"

#include "core/json/json.h"
#include "data/sources/remote/db_remote_source.h"

namespace {

// Flags travel as the texts "1" and "0", the form the exchange's readers compare with.
Json exchangeFlag(bool set) { return set ? "1" : "0"; }

// An unset value leaves the column out of the row instead of sending a null, so the row says
// nothing about it.
void putExchangeColumn(Row& row, const char* key, const std::optional<QString>& value) {
  if (value) row[key] = json::utf8(*value);
}

// Numbers stay JSON numbers; only text needs the UTF-8 conversion.
void putExchangeColumn(Row& row, const char* key, const std::optional<double>& value) {
  if (value) row[key] = *value;
}

// Works for any DTO with a toJson() that gives a Row; the rows keep the list's order, and an empty
// list gives no rows.
template <typename Dto>
Rows exchangeRows(const QList<Dto>& dtos) {
  Rows rows;
  rows.reserve(dtos.size());
  for (const Dto& dto : dtos) rows.push_back(dto.toJson());
  return rows;
}

const QString kItems = QStringLiteral("s_items");
const QString kModifiers = QStringLiteral("s_modifier");
const QString kItemModifiers = QStringLiteral("s_modificator_s_items");
const QString kTaxes = QStringLiteral("s_nds_type");
const QString kItemTaxes = QStringLiteral("t_tax");

}  // namespace

// Serves items and categories, told apart by isGroup. The row is written as live, which the
// look-ups require; the four optional columns appear only when set.
Row ExchangeItemDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["name"] = json::utf8(name);
  row["i_useInMenu"] = exchangeFlag(useInMenu);
  row["isgroup"] = exchangeFlag(isGroup);
  row["mark_deleted"] = "0";
  putExchangeColumn(row, "idlink", externalId);
  putExchangeColumn(row, "description", description);
  row["price"] = price;
  putExchangeColumn(row, "mainShtrih", barcode);
  row["cost_price"] = costPrice;
  putExchangeColumn(row, "product_type", productType);
  return row;
}

// The id is the item's own, so this row updates the item itself and names no column but its
// parent.
Row ExchangeItemCategoryPairDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(itemId);
  row["parentid"] = json::utf8(categoryId);
  return row;
}

// The link has an id of its own; modifier_id holds the group's id.
Row ExchangeItemModificatorPairDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["itemid"] = json::utf8(itemId);
  row["modifier_id"] = json::utf8(groupId);
  row["mark_deleted"] = "0";
  return row;
}

// Here modifier_id holds the id of the mirror item, unlike the same column name in the link row
// above. Groups and modifiers share this form, and parentid is present only when a parent is set.
Row ExchangeModifierDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["name"] = json::utf8(name);
  putExchangeColumn(row, "maxcount", maxCount);
  putExchangeColumn(row, "mincount", minCount);
  putExchangeColumn(row, "modifier_id", mirrorItemId);
  putExchangeColumn(row, "parentid", parentId);
  row["isgroup"] = exchangeFlag(isGroup);
  row["price"] = price;
  return row;
}

Row ExchangeTaxDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["name"] = json::utf8(name);
  row["value"] = value;
  row["is_default"] = exchangeFlag(isDefault);
  return row;
}

Row ExchangeItemTaxPairDto::toJson() const {
  Row row = Json::object();
  row["id"] = json::utf8(id);
  row["itemid"] = json::utf8(itemId);
  row["idtax"] = json::utf8(taxId);
  return row;
}

// `remote` must not be null, since the methods call through it without a check.
WriteItemDataSource::Remote::Remote(std::shared_ptr<DBRemoteSource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Rows> WriteItemDataSource::Remote::createItems(QList<ExchangeItemDto> items) {
  co_return co_await remote_->createRemoteRows(exchangeRows(items), kItems);
}

QCoro::Task<Rows> WriteItemDataSource::Remote::updateItems(QList<ExchangeItemDto> items) {
  co_return co_await remote_->updateMultipleRows(exchangeRows(items), kItems);
}

// Goes to the items table as well, because a category is assigned through the item's parentid and
// not through a link table.
QCoro::Task<Rows> WriteItemDataSource::Remote::updateItemsCategories(QList<ExchangeItemCategoryPairDto> pairs) {
  co_return co_await remote_->updateMultipleRows(exchangeRows(pairs), kItems);
}

QCoro::Task<Rows> WriteItemDataSource::Remote::createItemTaxPairs(QList<ExchangeItemTaxPairDto> pairs) {
  co_return co_await remote_->createRemoteRows(exchangeRows(pairs), kItemTaxes);
}

WriteModifierDataSource::Remote::Remote(std::shared_ptr<DBRemoteSource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Rows> WriteModifierDataSource::Remote::createModifiers(QList<ExchangeModifierDto> modifiers) {
  co_return co_await remote_->createRemoteRows(exchangeRows(modifiers), kModifiers);
}

QCoro::Task<Rows> WriteModifierDataSource::Remote::updateModifiers(QList<ExchangeModifierDto> modifiers) {
  co_return co_await remote_->updateMultipleRows(exchangeRows(modifiers), kModifiers);
}

// Writes link rows, not modifiers, hence the separate table.
QCoro::Task<Rows> WriteModifierDataSource::Remote::createItemModifierPairs(
    QList<ExchangeItemModificatorPairDto> pairs) {
  co_return co_await remote_->createRemoteRows(exchangeRows(pairs), kItemModifiers);
}

WriteTaxDataSource::Remote::Remote(std::shared_ptr<DBRemoteSource> remote) : remote_(std::move(remote)) {}

QCoro::Task<Rows> WriteTaxDataSource::Remote::createTaxes(QList<ExchangeTaxDto> taxes) {
  co_return co_await remote_->createRemoteRows(exchangeRows(taxes), kTaxes);
}

QCoro::Task<Rows> WriteTaxDataSource::Remote::updateTaxes(QList<ExchangeTaxDto> taxes) {
  co_return co_await remote_->updateMultipleRows(exchangeRows(taxes), kTaxes);
}
