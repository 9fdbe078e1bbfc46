/*
 * Reads the local catalogue for the exchange: whole lists as export records, and look-ups that
 * tell an import which rows already exist. The list reads run one SQL statement, or one per page
 * for items, and turn each row into a record through the small column readers. The look-ups pass
 * through lookupInSlices or livePairs, which bind a limited number of values per statement, merge
 * the answers and let the event loop run after each slice. The sources keep no state; they share
 * the LocalDB instance and the SQL conditions kIsTax and kNoMirror, so export and import judge
 * taxes and mirror items alike.
 */
#include "data/sources/exchange/exchange_read_sources.h"

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "data/db/local_db.h"
#include "data/models/exchange/excel_cell_codecs.h"
#include "data/models/exchange/exchange_name_list.h"

namespace {

// Items read by one statement; the event loop runs between two.
constexpr int kItemPage = 1000;

// A tax, not a fee: a row without a type reads as a tax.
const QString kIsTax = QStringLiteral("(nds.type IS NULL OR nds.type = '' OR nds.type = '0')");
// %1 takes the table name or alias used in the query. COALESCE matters: for a NULL product_type a
// bare comparison gives NULL, and the WHERE would drop that ordinary row.
const QString kNoMirror = QStringLiteral("COALESCE(%1.product_type, '') <> '7'");

// Leaves the default to the caller: a missing tax name becomes "DEFAULT", a missing group name an
// empty text.
std::optional<QString> readColumn(const Json& row, std::string_view key) {
  return json::optText(row, key);
}

// The text of a column, empty when it is missing or holds the text "null".
QString readTextOrEmpty(const Json& row, std::string_view key) {
  const std::optional<QString> value = readColumn(row, key);
  if (!value || *value == QStringLiteral("null")) return {};
  return *value;
}

// Parses the column's text, and leaves an absent number to the caller: a price falls back to 0,
// while a cost stays unset.
std::optional<double> readNumber(const Json& row, std::string_view key) {
  const std::optional<QString> value = readColumn(row, key);
  if (!value) return std::nullopt;
  return ExcelCellText::parseReal(*value);
}

// A name column must hold a text.
QString readName(const Json& row, std::string_view key) {
  auto it = row.find(key);
  // A missing column, a null and a number all end the whole read here, since a record without a
  // name could not be matched again by name.
  if (it == row.end() || !it->is_string()) {
    // A string_view need not end in a zero byte, so its length goes along with its data.
    throw LocalException(QStringLiteral("type error: %1 is no text").arg(QString::fromUtf8(key.data(), key.size())),
                         QStringLiteral("exchange read"));
  }
  return json::qs(it->get<std::string>());
}

// Gives "?, ?, ?" for 3. The slicing loop does not run for an empty list, so no statement with an
// empty IN list is built there.
QString placeholders(qsizetype count) {
  QStringList marks(count, QStringLiteral("?"));
  return marks.join(QStringLiteral(", "));
}

// A turn of the event loop between two slices of a look-up: an import looks
// up tens of thousands of names, and each slice's statement runs on the loop.
QCoro::Task<> lookupLoopTurn() {
  // A zero delay still goes through a timer, so events already waiting are handled before the
  // coroutine resumes.
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

// Runs `head` + "(?, ...)" over `values` in slices of kLookupChunk and hands
// each answer row to `take`, slice after slice.
QCoro::Task<> lookupInSlices(QString head, QStringList values, std::function<void(const Json&)> take) {
  // 1200 values make three statements of 500, 500 and 200; an empty list makes none.
  for (qsizetype from = 0; from < values.size(); from += ExchangeReads::kLookupChunk) {
    const QStringList slice = values.mid(from, ExchangeReads::kLookupChunk);
    Json args = Json::array();
    for (const QString& value : slice) args.push_back(json::utf8(value));
    // `head` must end with the opening bracket of its IN list, as only the marks and the closing
    // bracket are added. The values themselves are bound, so quotes in a name need no escaping.
    const Rows rows =
        co_await LocalDB::instance().rawQuery(head + placeholders(slice.size()) + QLatin1Char(')'), std::move(args));
    // Rows are handed over before the next slice is asked for, so in a map filled with insert a
    // later row replaces an earlier one of the same key.
    for (const Json& row : rows) take(row);
    co_await lookupLoopTurn();
  }
}

// `head` must select columns called "name" and "id". A name without a row is simply absent from
// the result, which is how a caller tells that it does not exist; a name given twice does no harm.
QCoro::Task<QHash<QString, QString>> namesToIds(QString head, QStringList names) {
  QHash<QString, QString> ids;
  co_await lookupInSlices(std::move(head), std::move(names), [&ids](const Json& row) {
    ids.insert(json::text(row, "name"), json::text(row, "id"));
  });
  co_return ids;
}

// The (item id, other id) pairs among `pairs` that a live row of `table`
// joins, its item in "itemid" and the other id in `otherColumn`.
QCoro::Task<QSet<std::pair<QString, QString>>> livePairs(QString table, QString otherColumn,
                                                         QList<std::pair<QString, QString>> pairs) {
  QSet<std::pair<QString, QString>> found;
  // Two values a pair: half as many pairs as names in a statement.
  constexpr qsizetype kPairs = ExchangeReads::kLookupChunk / 2;
  // With 250 pairs a slice, 600 pairs make statements of 250, 250 and 100, none binding more than
  // 500 values.
  for (qsizetype from = 0; from < pairs.size(); from += kPairs) {
    const QList<std::pair<QString, QString>> slice = pairs.mid(from, kPairs);
    Json args = Json::array();
    QStringList marks;
    for (const auto& [item, other] : slice) {
      args.push_back(json::utf8(item));
      args.push_back(json::utf8(other));
      marks.append(QStringLiteral("(?, ?)"));
    }
    // Table and column names cannot be bound, so they are put into the text and must be fixed
    // names from this code; the ids are bound. Two pairs end the statement as "IN (VALUES (?, ?),
    // (?, ?))". A link marked deleted does not count as found.
    const Rows rows = co_await LocalDB::instance().rawQuery(
        QStringLiteral("SELECT itemid, %2 AS other FROM %1 WHERE mark_deleted = 0 AND (itemid, %2) IN (VALUES ")
                .arg(table, otherColumn) +
            marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
        std::move(args));
    // The alias "other" lets one reader serve both link tables, whatever their second column is
    // called.
    for (const Json& row : rows) found.insert({json::text(row, "itemid"), json::text(row, "other")});
    co_await lookupLoopTurn();
  }
  co_return found;
}

}  // namespace

// `page` picks the next items by rowid and the other parts look only at those. `links` folds
// repeated links to one group name, keeping the lowest position: G1 at 2, G2 at 1 and G1 at 0 give
// G1, G2. `item_groups` joins the names from a sorted subquery to get that order. In `item_taxes`
// SQLite takes nds.name from the row that holds MIN(tax.rowid), so the lowest link decides the
// tax. The LEFT JOINs keep items that have no group or tax.
QCoro::Task<QList<InventoryExchangeModel::Item>> ReadItemDataSource::Local::fetchAllItems() const {
  // A page of items at a time, the event loop served in between; per item
  // its groups once each, in the order of its links, and its first live tax.
  const QString sql =
      QStringLiteral(
          "WITH page AS ("
          " SELECT items.rowid AS item_seq, items.id, items.name, items.price, items.description, items.i_useInMenu,"
          "  items.mainShtrih, items.cost_price"
          " FROM s_items items"
          " WHERE items.rowid > ?1 AND items.mark_deleted = 0 AND items.isgroup = 0 AND %3"
          " ORDER BY items.rowid LIMIT ?2),"
          " links AS ("
          " SELECT link.itemid AS itemid, g.name AS name,"
          "  MIN(CAST(link.sortindex AS INTEGER)) AS position, MIN(link.rowid) AS seq"
          " FROM s_modificator_s_items link JOIN s_modifier g ON g.id = link.modifier_id"
          " WHERE link.itemid IN (SELECT id FROM page) AND link.mark_deleted = 0 AND g.mark_deleted = 0"
          "  AND g.isgroup = 1"
          " GROUP BY link.itemid, g.name),"
          " item_groups AS ("
          " SELECT itemid, %1 AS names FROM (SELECT * FROM links ORDER BY itemid, position, seq) GROUP BY itemid),"
          " item_taxes AS ("
          " SELECT tax.itemid AS itemid, nds.name AS name, MIN(tax.rowid) AS seq"
          " FROM t_tax tax JOIN s_nds_type nds ON nds.id = tax.idtax"
          " WHERE tax.itemid IN (SELECT id FROM page) AND tax.mark_deleted = 0 AND nds.mark_deleted = 0 AND %2"
          " GROUP BY tax.itemid)"
          " SELECT page.item_seq, page.id AS item_id, page.name AS item_name, page.price AS item_price,"
          " page.description AS item_description, page.i_useInMenu AS visible_in_menu,"
          " page.mainShtrih AS main_shtrih, page.cost_price AS cost_price,"
          " item_groups.names AS modifier_names, item_taxes.name AS tax_name"
          " FROM page"
          " LEFT JOIN item_groups ON item_groups.itemid = page.id"
          " LEFT JOIN item_taxes ON item_taxes.itemid = page.id"
          " ORDER BY page.item_seq")
          .arg(ExchangeNameList::sqlAggregate(QStringLiteral("name")), kIsTax, kNoMirror.arg(QStringLiteral("items")));
  QList<InventoryExchangeModel::Item> items;
  // Lies below the rowids SQLite hands out by default, so the first page starts at the first item.
  qint64 after = -1;
  while (true) {
    // The order matters: ?1 is the rowid to continue after, ?2 the page size.
    const Rows rows = co_await LocalDB::instance().rawQuery(sql, Json::array({after, kItemPage}));
    for (const Json& row : rows) {
      InventoryExchangeModel::Item item;
      item.id = json::text(row, "item_id");
      item.name = readName(row, "item_name");
      item.alternativeName = readTextOrEmpty(row, "item_description");
      // The fallback keeps the price set, which the next line needs to read it.
      item.price = readNumber(row, "item_price").value_or(0);
      // A price of -1 marks an item whose price is open; the -1 itself stays in the record.
      item.priceType = *item.price == -1 ? QStringLiteral("Variable") : QStringLiteral("Fixed");
      item.taxRates = readColumn(row, "tax_name").value_or(QStringLiteral("DEFAULT"));
      // Stays unset when there is no number, so an unknown cost is not mistaken for a cost of 0.
      item.cost = readNumber(row, "cost_price");
      item.sku = readTextOrEmpty(row, "main_shtrih");
      // Undoes ExchangeNameList::sqlAggregate from the query; the two must agree on how names are
      // joined.
      item.modifierGroups = ExchangeNameList::split(readColumn(row, "modifier_names").value_or(QString()));
      // Only a stored "0" hides an item; a missing value leaves it visible.
      item.hidden = readColumn(row, "visible_in_menu") == QStringLiteral("0");
      items.append(std::move(item));
    }
    // A short page is the last one: 2300 items come as 1000, 1000 and 300. Exactly 2000 take a
    // third, empty page. Past this line the page is full, so rows.back() exists.
    if (static_cast<qsizetype>(rows.size()) < kItemPage) break;
    // The rows are sorted by item_seq, so the last holds the highest. Continuing from a rowid
    // rather than an offset means that items added or removed between two pages do not shift the
    // next one.
    after = rows.back().value("item_seq", Json(after)).get<qint64>();
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
  }
  co_return items;
}

// The inner query sorts by category and then item, so that the names are joined in item order.
// Grouping is by id, which keeps two categories of one name apart, and the inner join leaves out a
// category without a live item. MIN(category_seq) restores the categories' order after grouping.
QCoro::Task<QList<InventoryExchangeModel::Category>> ReadItemDataSource::Local::fetchAllCategories() const {
  const QString sql =
      QStringLiteral(
          "SELECT category_id, category_name, %1 AS item_names FROM ("
          " SELECT parent.id AS category_id, parent.name AS category_name, items.name AS item_name,"
          "  parent.rowid AS category_seq"
          " FROM s_items items JOIN s_items parent ON parent.id = items.parentid"
          " WHERE items.mark_deleted = 0 AND items.isgroup = 0 AND %2"
          "  AND parent.mark_deleted = 0 AND parent.isgroup = 1 AND %3"
          " ORDER BY parent.rowid, items.rowid)"
          " GROUP BY category_id ORDER BY MIN(category_seq)")
          .arg(ExchangeNameList::sqlAggregate(QStringLiteral("item_name")), kNoMirror.arg(QStringLiteral("items")),
               kNoMirror.arg(QStringLiteral("parent")));
  const Rows rows = co_await LocalDB::instance().rawQuery(sql);
  QList<InventoryExchangeModel::Category> categories;
  for (const Json& row : rows) {
    const std::optional<QString> name = readColumn(row, "category_name");
    // A category without a name is passed over, whereas an item without one ends its read.
    if (!name) continue;
    categories.append({*name, ExchangeNameList::split(readColumn(row, "item_names").value_or(QString()))});
  }
  co_return categories;
}

// Items and categories share s_items and differ by isgroup, so an item and a category of the same
// name are not mixed up.
QCoro::Task<QHash<QString, QString>> ReadItemDataSource::Local::findByNames(QStringList names,
                                                                            bool categories) const {
  co_return co_await namesToIds(QStringLiteral("SELECT id, name FROM s_items WHERE isgroup = ") +
                                    (categories ? QStringLiteral("1") : QStringLiteral("0")) +
                                    QStringLiteral(" AND ") + kNoMirror.arg(QStringLiteral("s_items")) +
                                    QStringLiteral(" AND mark_deleted = 0 AND name IN ("),
                                std::move(names));
}

QCoro::Task<QHash<QString, QString>> ReadItemDataSource::Local::findByExternalId(QStringList externalIds) const {
  QHash<QString, QString> ids;
  // This pass must come first, because the second one overwrites its entries. If "A1" is the
  // external id of item "x" and also the own id of another item, the result is "A1". The list is
  // copied here and moved only into the last pass.
  co_await lookupInSlices(
      QStringLiteral("SELECT id, idlink FROM s_items WHERE isgroup = 0 AND mark_deleted = 0 AND idlink IN ("),
      externalIds, [&ids](const Json& row) { ids.insert(json::text(row, "idlink"), json::text(row, "id")); });
  // The export writes an item's own id: that row is the one meant, whatever
  // external id another row carries.
  co_await lookupInSlices(QStringLiteral("SELECT id FROM s_items WHERE isgroup = 0 AND mark_deleted = 0 AND ") +
                              kNoMirror.arg(QStringLiteral("s_items")) + QStringLiteral(" AND id IN ("),
                          std::move(externalIds), [&ids](const Json& row) {
                            const QString id = json::text(row, "id");
                            ids.insert(id, id);
                          });
  co_return ids;
}

// The result holds lists because several items can carry one barcode; a barcode that no live item
// carries has no entry.
QCoro::Task<QHash<QString, QStringList>> ReadItemDataSource::Local::findByBarcodes(QStringList barcodes) const {
  QHash<QString, QStringList> holders;
  const auto take = [&holders](const Json& row) {
    const QString code = json::text(row, "code");
    const QString id = json::text(row, "id");
    // An item may hold the same code as its main barcode and as a further one; its id is still
    // listed once. value() does not create an entry for the check.
    if (!holders.value(code).contains(id)) holders[code].append(id);
  };
  // Columns are written with their table name because the second query joins s_shtrih, which has a
  // mark_deleted too.
  const QString liveItem = QStringLiteral("s_items.isgroup = 0 AND s_items.mark_deleted = 0 AND ") +
                           kNoMirror.arg(QStringLiteral("s_items"));
  co_await lookupInSlices(QStringLiteral("SELECT id, mainShtrih AS code FROM s_items WHERE ") + liveItem +
                              QStringLiteral(" AND mainShtrih IN ("),
                          barcodes, take);
  // The other barcodes are rows of their own.
  co_await lookupInSlices(QStringLiteral("SELECT s_items.id AS id, s_shtrih.shtrih AS code FROM s_shtrih"
                                         " JOIN s_items ON s_items.id = s_shtrih.itemid"
                                         " WHERE s_shtrih.mark_deleted = 0 AND ") +
                              liveItem + QStringLiteral(" AND s_shtrih.shtrih IN ("),
                          std::move(barcodes), take);
  co_return holders;
}

// A group sorts by its own rowid and a modifier by its group's, so they share a key; isgroup DESC
// then puts the group first. Take a group at rowid 7 with modifiers at rowid 3 (sortindex 2) and
// rowid 9 (sortindex 1): the order is 7, 9, 3. The CAST makes 10 follow 2, which text order would
// not. A modifier with no group row is kept and sorts by its own rowid.
QCoro::Task<QList<InventoryExchangeModel::Modifier>> ReadModifierDataSource::Local::fetchAllModifiers() const {
  // Groups first in their order, each followed by its modifiers; a modifier
  // of a deleted group goes with its group.
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral(
      "SELECT m.id AS modifier_id, m.name AS modifier_name, m.price AS modifier_price, m.isgroup AS is_group,"
      " g.name AS group_name, m.mincount AS required_quantity, m.maxcount AS max_quantity"
      " FROM s_modifier m LEFT JOIN s_modifier g ON m.parentid = g.id"
      " WHERE m.mark_deleted = 0 AND (g.id IS NULL OR g.mark_deleted = 0)"
      " ORDER BY CASE WHEN m.isgroup = 1 THEN m.rowid ELSE COALESCE(g.rowid, m.rowid) END,"
      "  m.isgroup DESC, CAST(m.sortindex AS INTEGER), m.rowid"));
  QList<InventoryExchangeModel::Modifier> entries;
  for (const Json& row : rows) {
    const std::optional<QString> kind = readColumn(row, "is_group");
    // A row whose is_group is neither "1" nor "0" gives no entry.
    if (kind == QStringLiteral("1")) {
      // Quantities that are not set stay empty rather than becoming 0.
      entries.append(InventoryExchangeModel::Modifier::Group{readName(row, "modifier_name"),
                                                             readNumber(row, "required_quantity"),
                                                             readNumber(row, "max_quantity"), std::nullopt});
    } else if (kind == QStringLiteral("0")) {
      // An empty group name stands for a modifier without a group; a missing price counts as 0.
      entries.append(InventoryExchangeModel::Modifier::Item{readName(row, "modifier_name"),
                                                            readNumber(row, "modifier_price").value_or(0),
                                                            readColumn(row, "group_name").value_or(QString())});
    }
  }
  co_return entries;
}

// Takes groups and modifiers alike, so a name that both carry ends in a single id; the two
// look-ups below keep them apart.
QCoro::Task<QHash<QString, QString>> ReadModifierDataSource::Local::getByNames(QStringList names) const {
  co_return co_await namesToIds(QStringLiteral("SELECT id, name FROM s_modifier WHERE mark_deleted = 0 AND name IN ("),
                                std::move(names));
}

QCoro::Task<QSet<std::pair<QString, QString>>> ReadModifierDataSource::Local::findAlreadyCreatedPairs(
    QList<std::pair<QString, QString>> pairs) const {
  co_return co_await livePairs(QStringLiteral("s_modificator_s_items"), QStringLiteral("modifier_id"), std::move(pairs));
}

// The isgroup condition keeps a modifier that has the group's name from being taken for the group.
QCoro::Task<QHash<QString, QString>> ReadModifierDataSource::Local::getGroupsByNames(QStringList names) const {
  co_return co_await namesToIds(
      QStringLiteral("SELECT id, name FROM s_modifier WHERE mark_deleted = 0 AND isgroup = 1 AND name IN ("),
      std::move(names));
}

// Only the modifier names are bound, and the group comes back with each row. Asking for "Large"
// can give both ("Size", "Large") and ("Cup", "Large"), so the caller picks by the full pair.
QCoro::Task<QHash<std::pair<QString, QString>, QString>> ReadModifierDataSource::Local::getModifiersByNames(
    QStringList names) const {
  QHash<std::pair<QString, QString>, QString> ids;
  // By the group's name, as the workbook names it: a modifier of either of
  // two groups of one name is found, and not written again.
  co_await lookupInSlices(
      QStringLiteral("SELECT m.id AS id, m.name AS name, g.name AS group_name FROM s_modifier m"
                     " JOIN s_modifier g ON g.id = m.parentid"
                     " WHERE m.mark_deleted = 0 AND m.isgroup = 0 AND g.mark_deleted = 0 AND g.isgroup = 1"
                     " AND m.name IN ("),
      std::move(names), [&ids](const Json& row) {
        ids.insert({json::text(row, "group_name"), json::text(row, "name")}, json::text(row, "id"));
      });
  co_return ids;
}

// kIsTax names its columns through the alias "nds", so a query that uses it must give s_nds_type
// that alias. Only a stored "1" makes a rate the default; a missing value counts as 0.
QCoro::Task<QList<InventoryExchangeModel::TaxRate>> ReadTaxDataSource::Local::fetchAllTaxes() const {
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT nds.id, nds.name, nds.value, nds.is_default FROM s_nds_type nds"
                     " WHERE nds.mark_deleted = 0 AND ") +
      kIsTax + QStringLiteral(" ORDER BY nds.rowid"));
  QList<InventoryExchangeModel::TaxRate> rates;
  for (const Json& row : rows) {
    rates.append({readColumn(row, "name").value_or(QString()), readNumber(row, "value").value_or(0),
                  readColumn(row, "is_default") == QStringLiteral("1")});
  }
  co_return rates;
}

QCoro::Task<QHash<QString, QString>> ReadTaxDataSource::Local::getByNames(QStringList names) const {
  // A fee is no tax rate: a Tax Rates row of a fee's name is a new tax and
  // leaves the fee's percent and default as they are, as the export reads.
  co_return co_await namesToIds(
      QStringLiteral("SELECT nds.id, nds.name FROM s_nds_type nds WHERE nds.mark_deleted = 0 AND ") + kIsTax +
          QStringLiteral(" AND nds.name IN ("),
      std::move(names));
}

// The pairs are (item id, tax id); those absent from the answer have no live link yet.
QCoro::Task<QSet<std::pair<QString, QString>>> ReadTaxDataSource::Local::findLinkedPairs(
    QList<std::pair<QString, QString>> pairs) const {
  co_return co_await livePairs(QStringLiteral("t_tax"), QStringLiteral("idtax"), std::move(pairs));
}
