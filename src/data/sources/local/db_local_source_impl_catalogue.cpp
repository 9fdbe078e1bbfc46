#include "data/sources/local/db_local_source_impl.h"

#include <QDebug>
#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "data/db/shared_db.h"
#include "data/models/order_utils.h"
#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "data/models/s_modifier.h"
#include "data/models/s_picture.h"
#include "data/sources/local/catalogue_statements.h"

// Catalogue reads: items, modifiers, menus and time prices.

namespace {

const QString kDbLocalSourceImplCatalogueClass = QStringLiteral("DBLocalSourceImpl");

// Built outside the awaiting expression: g++ 12 rejects braced lists there.
template <typename... T>
Json boundDbLocalSourceImplCatalogue(const T&... values) {
  Json args = Json::array();
  (args.push_back(json::utf8(values)), ...);
  return args;
}

QString salesPoint() { return SharedDB::instance().read(QStringLiteral("apid")).value_or(QStringLiteral("0")); }

// Time prices are judged against the terminal's local clock, the same clock
// that the menu windows are compared with. A category tap reads three times
// and a search once a key: the text is made once a second of the clock's,
// as the local time's conversion reads the time zone afresh every time.
QString localNow() {
  thread_local qint64 second = std::numeric_limits<qint64>::min();
  thread_local QString text;
  const Clock& clock = Clock::instance();
  const qint64 now = clock.nowMicros() / 1'000'000;
  if (now != second || text.isEmpty()) {
    text = clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    second = now;
  }
  return text;
}

std::vector<SItem> plainItems(const Rows& rows) {
  std::vector<SItem> items;
  items.reserve(rows.size());
  for (const Row& row : rows) items.push_back(SItem::fromJson(row));
  return items;
}

// The plain reads keep the stored price. A row that cannot be read (a missing
// or non-numeric price) is logged under `method` and left out, so that one
// bad row does not hide every item after it.
void appendReadableItems(const Rows& rows, std::vector<SItem>& items, const char* method) {
  for (const Row& row : rows) {
    try {
      items.push_back(SItem::fromJson(row));
    } catch (...) {
      ExceptionUtils::logRuntime(std::current_exception(), QString(), kDbLocalSourceImplCatalogueClass,
                                 QLatin1String(method));
    }
  }
}

// The hot catalogue reads fill their records straight from the statement's
// columns: a JSON row per row, then its record, cost more than the SQL.
// What each record holds is what the JSON rows would give it.
QCoro::Task<std::vector<SItem>> itemsFromColumns(const QString& sql, Json args) {
  std::vector<SItem> items;
  ColumnPositions columns;
  co_await LocalDB::instance().readEach(sql, std::move(args), [&](const LocalRowView& row) {
    if (columns.empty()) columns = SItem::columnsIn(row);
    OrderUtils::appendItem(items, row, columns);
  });
  co_return items;
}

// Every row of a table as an item read straight from its columns, at its
// stored price. A row that cannot be read is logged under `method` and left
// out, as appendReadableItems leaves it; a failed read is logged as the
// table reads log it and reaches the caller. Each item read is handed to
// `keep`, when given, while it stands in its place: the ones it refuses are
// dropped there, rather than the whole list being thinned afterwards.
QCoro::Task<std::vector<SItem>> readableItemsFromColumns(QString table, const char* method,
                                                         std::function<bool(SItem&)> keep = {}) {
  std::vector<SItem> items;
  std::vector<std::exception_ptr> unreadable;
  co_await loggedRethrow(kDbLocalSourceImplCatalogueClass, QStringLiteral("getTable"), [&]() -> QCoro::Task<> {
    // Room for every row at once: a menu of thousands of items would
    // otherwise be moved to larger storage a dozen times as it grows.
    co_await LocalDB::instance().readEach(QStringLiteral("SELECT count(*) FROM ") + table, Json(),
                                          [&](const LocalRowView& row) {
                                            items.reserve(static_cast<size_t>(std::max<qint64>(0, row.integer(0))));
                                          });
    // Only the columns an item is read from, as one row of the table shows
    // them: the table holds others (cooking times, the remains' dates) that
    // every row would otherwise step through.
    QStringList read;
    co_await LocalDB::instance().readEach(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" LIMIT 1"),
                                          Json(), [&](const LocalRowView& row) {
                                            for (int at : SItem::columnsIn(row)) {
                                              if (at < 0) continue;
                                              const std::string_view name = row.name(at);
                                              QString quoted = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
                                              quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
                                              read << QLatin1Char('"') + quoted + QLatin1Char('"');
                                            }
                                          });
    const QString columnList = read.isEmpty() ? QStringLiteral("*") : read.join(QLatin1String(", "));
    ColumnPositions columns;
    co_await LocalDB::instance().readEach(QStringLiteral("SELECT ") + columnList + QStringLiteral(" FROM ") + table,
                                          Json(), [&](const LocalRowView& row) {
                                            if (columns.empty()) columns = SItem::columnsIn(row);
                                            SItem& item = items.emplace_back();
                                            try {
                                              SItem::readColumns(row, columns, item);
                                            } catch (...) {
                                              items.pop_back();
                                              unreadable.push_back(std::current_exception());
                                              return;
                                            }
                                            if (keep && !keep(item)) items.pop_back();
                                          });
  });
  for (const std::exception_ptr& error : unreadable) {
    ExceptionUtils::logRuntime(error, QString(), kDbLocalSourceImplCatalogueClass, QLatin1String(method));
  }
  co_return items;
}

// The named columns of every row of a table, each in the text form a JSON
// row's json::text gives it ("null" for a column the table lacks), read
// straight from the statement. A failed read is logged as the table reads
// log it and reaches the caller.
template <size_t N>
QCoro::Task<std::vector<std::array<QString, N>>> columnTexts(QString sql, std::array<std::string_view, N> names) {
  std::vector<std::array<QString, N>> rows;
  co_await loggedRethrow(kDbLocalSourceImplCatalogueClass, QStringLiteral("getTable"), [&]() -> QCoro::Task<> {
    ColumnPositions columns;
    co_await LocalDB::instance().readEach(std::move(sql), Json(), [&](const LocalRowView& row) {
      if (columns.empty()) columns = row.positionsOf(names.data(), N);
      std::array<QString, N>& texts = rows.emplace_back();
      for (size_t n = 0; n < N; ++n) {
        texts[n] = columns[n] < 0 ? QStringLiteral("null") : row.textForm(columns[n]);
      }
    });
  });
  co_return rows;
}

QCoro::Task<std::vector<SModifier>> modifiersFromColumns(const QString& sql, Json args) {
  std::vector<SModifier> modifiers;
  ColumnPositions columns;
  co_await LocalDB::instance().readEach(sql, std::move(args), [&](const LocalRowView& row) {
    if (columns.empty()) columns = SModifier::columnsIn(row);
    OrderUtils::appendModifier(modifiers, row, columns);
  });
  co_return modifiers;
}

template <typename Record>
std::vector<Record> records(const Rows& rows) {
  std::vector<Record> list;
  list.reserve(rows.size());
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
  return list;
}

// --- statements ---

const char* kItemById =
    "SELECT si.* ,ssl.id AS s_stop_list_id, ssl.mark_deleted AS s_stop_list_mark_deleted, ssl.stock_quantity FROM "
    "s_items si LEFT JOIN (SELECT s_stop_list.id, s_stop_list.stock_quantity, s_stop_list.menu_item_id, "
    "s_stop_list.mark_deleted FROM s_stop_list) ssl ON si.id = ssl.menu_item_id WHERE si.isgroup=? AND si.id=?";
const char* kItemsByParent = "SELECT * FROM s_items WHERE isgroup=? AND parentid=?";
const char* kCatalogsById = "SELECT * FROM s_items WHERE isgroup=? AND id=?";

// The moment of "now" is bound (local time of the terminal's clock) in place
// of the database's UTC clock. The weekday flag is cast to a number: the
// flags are stored as the texts "0" and "1", and the text "1" never equals
// the number 1 in SQLite, which would leave every time price unapplied.
// The flags run Monday first, as the schedule editor writes them and the
// back office stores them (`one` Monday ... `seven` Sunday), while SQLite
// counts the weekday from Sunday ('0').
// A tap on a category reads only that category's items: the time prices are
// joined from its items (the category id is bound twice) and each item's
// picture is its first stored live one, looked up by the item, so that no
// read goes over every item, picture or time price of the catalogue.
// The grouping carries only what the joins add to each item (its row, time
// price, stop-list row and barcodes); the item's own columns are read once
// per item afterwards, by its row, rather than carried through the grouping
// from every joined row. Each item keeps the joined values of the row its
// group keeps.
const char* kMenuGrid =
    "SELECT s_items.*,\n"
    "  (SELECT p.name FROM s_pictures p\n"
    "   WHERE p.items_id = s_items.id AND p.`status` = 1 AND p.mark_deleted = 0\n"
    "   ORDER BY p.rowid LIMIT 1) AS picture,\n"
    "  joined.temp_price AS temp_price,\n"
    "  joined.s_stop_list_id AS s_stop_list_id,\n"
    "  joined.s_stop_list_mark_deleted AS s_stop_list_mark_deleted,\n"
    "  joined.stock_quantity AS stock_quantity,\n"
    "  joined.shtrih AS shtrih\n"
    "FROM (\n"
    "  SELECT s_items.rowid AS item_row,\n"
    "    ttpi.price AS temp_price,\n"
    "    ssl.id AS s_stop_list_id,\n"
    "    ssl.mark_deleted AS s_stop_list_mark_deleted,\n"
    "    ssl.stock_quantity AS stock_quantity,\n"
    "    GROUP_CONCAT(ssh.shtrih) AS shtrih\n"
    "  FROM s_items\n"
    "  LEFT JOIN s_stop_list ssl ON ssl.menu_item_id = s_items.id AND ssl.apid = ?\n"
    "  LEFT JOIN s_shtrih ssh ON ssh.itemid = s_items.id AND ssh.mark_deleted = 0\n"
    "  LEFT JOIN (\n"
    "    SELECT ttpi.itemid, ttpi.price\n"
    "    FROM s_items gi\n"
    "    JOIN t_time_price_items ttpi ON ttpi.itemid = gi.id\n"
    "    JOIN t_time_price_ap ttpa ON ttpa.timepriceid = ttpi.timepriceid\n"
    "    JOIN s_time_price stp ON stp.id = ttpi.timepriceid\n"
    "    WHERE gi.parentId = ? AND ttpa.idautomatedpoint = ?\n"
    "      AND CAST(CASE strftime('%w', ?) WHEN '1' THEN stp.one WHEN '2' THEN stp.two\n"
    "        WHEN '3' THEN stp.three WHEN '4' THEN stp.four WHEN '5' THEN stp.five\n"
    "        WHEN '6' THEN stp.six WHEN '0' THEN stp.seven\n"
    "        END AS INTEGER) = 1\n"
    "      AND DATETIME(?) BETWEEN DATE(stp.datebegin) AND DATE(stp.dateend)\n"
    "      AND TIME(?) BETWEEN TIME(stp.timestart) AND TIME(stp.timeend)\n"
    "  ) ttpi ON ttpi.itemid = s_items.id\n"
    "  WHERE s_items.parentId = ? AND s_items.`i_useInMenu` = 1 AND s_items.`mark_deleted` = 0\n"
    "  GROUP BY s_items.id\n"
    ") joined\n"
    "JOIN s_items ON s_items.rowid = joined.item_row\n"
    "ORDER BY s_items.isgroup DESC, COALESCE(CAST(s_items.sortindex AS INTEGER), 0), UPPER(s_items.NAME)\n"
    "LIMIT 3000";

const char* kSearch =
    "          SELECT\n            si.*,\n            GROUP_CONCAT(ssh.shtrih) AS shtrih,\n            tmi.price AS "
    "temp_price,\n            s_pictures.name AS picture,\n            ssl1.id AS s_stop_list_id,\n            "
    "ssl1.mark_deleted AS s_stop_list_mark_deleted,\n            ssl1.stock_quantity \n          FROM\n            "
    "s_items si\n          LEFT JOIN t_menu_items tmi\n          ON si.id = tmi.itemid\n          LEFT JOIN (\n      "
    "      SELECT \n              s_shtrih.shtrih,\n              s_shtrih.itemid\n            FROM s_shtrih\n      "
    "      WHERE s_shtrih.mark_deleted = 0\n          ) ssh\n          ON si.id = ssh.itemid\n          LEFT JOIN "
    "s_pictures\n          ON si.id = s_pictures.items_id\n          AND s_pictures.`status` = 1\n          LEFT JOIN "
    "(\n            SELECT\n              ssl.id,\n              ssl.mark_deleted,\n              ssl.stock_quantity,\n"
    "              ssl.menu_item_id\n            FROM s_stop_list ssl\n            WHERE ssl.apid = ?\n          ) "
    "ssl1\n          ON si.id = ssl1.menu_item_id\n          LEFT JOIN (\n            SELECT\n              sm.id\n    "
    "        FROM\n              t_time_price_ap ttpa\n            LEFT JOIN s_time_price stp \n            ON stp.id "
    "= ttpa.timepriceid\n            LEFT JOIN t_menu_schedule tms\n            ON tms.s_time_price_id = "
    "ttpa.timepriceid\n            LEFT JOIN s_menu sm\n            ON sm.id = tms.s_menu_id\n            WHERE "
    "ttpa.idautomatedpoint = ?\n            AND CAST(CASE strftime('%w', ?)\n            WHEN '1' THEN one\n            "
    "WHEN '2' THEN two\n            WHEN '3' THEN three\n            WHEN '4' THEN four\n            WHEN '5' THEN "
    "five\n            WHEN '6' THEN six\n            WHEN '0' THEN seven\n            END AS INTEGER) = 1\n            AND "
    "DATE(?) BETWEEN DATE(stp.datebegin) AND DATE(stp.dateend) \n            AND TIME(?) BETWEEN TIME(stp.timestart) "
    "AND TIME(stp.timeend)\n          ) ss ON tmi.menuid = ss.id \n          WHERE si.`i_useInMenu` = 1\n            "
    "AND si.`mark_deleted` = 0\n            AND si.isgroup = 0\n            AND (si.mainShtrih = ?\n            OR "
    "UPPER(si.name) LIKE ? )\n            OR si.`i_useInMenu` = 1\n            AND si.`mark_deleted` = 0\n          "
    "  AND UPPER(si.articul) LIKE ?\n          GROUP BY\n            si.id\n          ORDER BY\n            "
    "si.isgroup DESC,\n            INSTR(?, si.name),\n            UPPER(si.name)\n          LIMIT 3000 \n";

const char* kByMainBarcode =
    "SELECT s_items.* ,s_pictures.name AS picture FROM s_items LEFT JOIN s_pictures ON s_items.id = "
    "s_pictures.items_id AND  s_pictures.`status` = 1 WHERE s_items.mainShtrih = ? AND s_items.`mark_deleted` = 0 "
    "AND s_items.`i_useInMenu` = 1 ORDER BY s_items.isgroup DESC, INSTR(?, s_items.name) ,UPPER(s_items.name) LIMIT "
    "3000 ";

const char* kCustomItems =
    "          SELECT \n          id, idout, idlink, guid, parentid, categoryid, isgroup, mark_deleted, name, "
    "measurement, weight, complex, price, isservice, discount, service, i_printer, i_useInMenu, mainShtrih, "
    "loss_cold, loss_hot, critical_min, critical_max, articul, PLU, picture, description, description2, clientid, "
    "cook_type, cook_time, check_in_egais, nds_type_id, need_marking, dtedit, dtedit_remains, dtedit_prices, "
    "product_type, lastinprice, color_button, sortindex\n        FROM s_items\n        WHERE mark_deleted = 0 AND "
    "product_type = 2\n ";

const char* kAllCatalogs =
    "    SELECT \n    articul, \n    check_in_egais,\n    description,\n    dtedit,\n    id,\n    idout,\n    "
    "isservice,\n    weight,\n    isgroup,\n    lastinprice,\n    loss_cold,\n    loss_hot,\n    mainShtrih,\n    "
    "mark_deleted,\n    measurement,\n    name,\n    nds_type_id,\n    need_marking,\n    parentid,\n    price,\n    "
    "i_printer,\n    i_useInMenu,\n    color_button,\n    picture\n    FROM s_items si\n    WHERE si.isgroup = 1;\n";

const char* kPicturesByItem = "SELECT * FROM s_pictures WHERE s_pictures.items_id = ? ";
const char* kUnits = "SELECT id, idout, idlink, guid, parentid, isgroup, name, dtedit, mark_deleted FROM s_units_of_measurement";

const char* kModifiersByItem =
    "      SELECT DISTINCT \n        subsm.*, \n        sm.name AS groupname,\n        sm.mincount AS groupmin,\n     "
    "   sm.maxcount AS groupmax,\n        subsm.modifier_id,\n        sp.name AS picture,\n        sm.id AS groupid,\n"
    "        sm.price AS groupprice,\n        subsi.description AS description\n      FROM s_modifier sm \n      LEFT "
    "JOIN s_modificator_s_items smsi \n      ON sm.id = smsi.modifier_id\n      LEFT JOIN s_items si \n      ON si.id "
    "= smsi.itemid \n      LEFT JOIN s_modifier subsm \n      ON subsm.parentid = sm.id \n      LEFT JOIN s_pictures "
    "sp \n      ON sp.items_id = subsm.modifier_id AND sp.status = 1 AND sp.mark_deleted = 0 \n      LEFT JOIN "
    "s_items subsi \n      ON subsi.id = subsm.modifier_id \n      WHERE si.id IN (?, ?) AND subsm.mark_deleted = 0 \n"
    "      AND sm.mark_deleted = 0 \n      AND smsi.mark_deleted = 0 \n      AND subsm.isgroup = 0 \n      GROUP BY "
    "subsm.id \n      ORDER BY COALESCE(CAST(smsi.sortindex AS INTEGER), 0), groupname\n";

const char* kKioskGroups =
    "SELECT DISTINCT sub_m.*, m.`name` AS groupname, m.mincount AS groupmin, m.maxcount AS groupmax, "
    "sub_m.modifier_id, pic.name AS picture, m.id AS groupid, m.price AS groupprice FROM s_modifier AS m LEFT JOIN "
    "s_modificator_s_items AS mi ON m.id = mi.modifier_id LEFT JOIN s_items AS i ON i.id = mi.itemid LEFT JOIN "
    "s_modifier AS sub_m ON sub_m.parentid = 0 LEFT JOIN s_pictures AS pic ON pic.items_id = sub_m.modifier_id AND "
    "pic.status = 1 AND pic.mark_deleted = 0 WHERE i.id IN (?, ?) AND sub_m.mark_deleted = 0 AND sub_m.isgroup = 1 "
    "ORDER BY groupname";

const char* kGroupsOfItem =
    "          SELECT \n            m.*, \n            m.`name` AS groupname, \n            m.mincount AS groupmin, "
    "\n            m.maxcount AS groupmax, \n            mi.id AS modifier_id,\n            pic.name AS picture, \n    "
    "        m.id AS groupid, \n            m.price AS groupprice\n        FROM \n            s_modifier AS m\n      "
    "  JOIN \n            s_modificator_s_items AS mi ON mi.modifier_id = m.id \n        LEFT JOIN \n            "
    "s_pictures AS pic ON pic.items_id = mi.modifier_id AND pic.status = 1\n        WHERE \n            mi.itemid = "
    "?\n            AND m.mark_deleted = 0 \n            AND m.isgroup = 1\n            AND mi.mark_deleted = 0\n      "
    "  ORDER BY COALESCE(CAST(mi.sortindex AS INTEGER), 0), groupname;\n        ";

const char* kModifiersOfGroup =
    "SELECT \n            DISTINCT sub_m.*, \n            sub_m.name AS groupname, \n            sub_m.mincount AS "
    "groupmin, \n            sub_m.maxcount AS groupmax, \n            sub_m.modifier_id, \n            sub_m.price AS "
    "groupprice\n        FROM \n            s_modifier AS sub_m\n        WHERE \n            sub_m.parentid = ?  -- "
    "Replace ? with your actual id parameter\n            AND sub_m.mark_deleted = 0  -- Ensure all conditions are "
    "properly connected with AND\n            AND sub_m.isgroup = 0 \n        ORDER BY \n            groupname;\n      ";

const char* kGroupById =
    "SELECT \n          DISTINCT sub_m.*, \n          sub_m.name AS groupname, \n          sub_m.mincount AS groupmin, "
    "\n          sub_m.maxcount AS groupmax, \n          sub_m.modifier_id, \n          sub_m.price AS groupprice\n    "
    "  FROM \n          s_modifier AS sub_m\n      WHERE \n          sub_m.id = ? \n      ORDER BY \n          "
    "groupname;\n      ";

const char* kAllGroups =
    "SELECT \n          DISTINCT sub_m.*, \n          sub_m.name AS groupname, \n          sub_m.mincount AS groupmin, "
    "\n          sub_m.maxcount AS groupmax, \n          sub_m.modifier_id, \n          sub_m.price AS groupprice\n    "
    "  FROM \n          s_modifier AS sub_m\n      WHERE \n          sub_m.mark_deleted = 0 \n          AND "
    "sub_m.isgroup = 1 \n      ORDER BY \n          groupname;\n      ";

// The live link only: an old deleted row of the same pair is not the one a
// removal marks.
const char* kLinkId =
    "SELECT id FROM s_modificator_s_items WHERE itemid = ? AND modifier_id = ? "
    "AND CAST(COALESCE(mark_deleted, 0) AS INTEGER) <> 1;";
const char* kRowsOfMirrorItem = "      SELECT * \n      FROM s_modifier\n      WHERE modifier_id = ?;\n  ";
const char* kItemsOfGroup =
    "        SELECT i.* \n        FROM s_items AS i\n        JOIN s_modificator_s_items AS mi ON i.id = mi.itemid\n  "
    "      WHERE mi.modifier_id = ?\n        AND mi.mark_deleted = 0\n        AND i.mark_deleted = ?;\n        ";
const char* kItemById2 = "SELECT * FROM s_items WHERE id=?";
const char* kItemsByGuid = "SELECT * FROM s_items WHERE guid=?";

const char* kMenusOfSalesPoint =
    "    SELECT sm.*, stp.timestart, stp.timeend, stp.datebegin, stp.dateend\n    FROM s_menu sm\n    LEFT JOIN "
    "t_menu_schedule tms\n    ON tms.s_menu_id = sm.id\n    LEFT JOIN s_time_price stp\n    ON stp.id = "
    "tms.s_time_price_id\n    LEFT JOIN t_time_price_ap ttpa\n    ON ttpa.timepriceid = stp.id\n    WHERE "
    "sm.mark_deleted = 0\n    AND ttpa.idautomatedpoint = ?\n  ";
const char* kAllMenus =
    "   SELECT\n    sm.*,\n       stp.timestart,\n     stp.timeend,\n     stp.datebegin,\n        stp.dateend\nFROM\n  "
    "  s_menu sm\n    LEFT JOIN t_menu_schedule tms ON tms.s_menu_id = sm.id\n    LEFT JOIN s_time_price stp ON stp.id "
    "= tms.s_time_price_id\nWHERE\n    sm.mark_deleted = 0\nGROUP BY\n    sm.id  \n  ";

const char* kMenuItemsSelect =
    " SELECT si.*, tmi.price, sp.name AS picture, ssl.id AS s_stop_list_id, ssl.mark_deleted AS "
    "s_stop_list_mark_deleted, ssl.stock_quantity, GROUP_CONCAT(ssh.shtrih) AS shtrih";
const char* kMenuItemsFrom =
    " FROM s_items si  LEFT JOIN  t_menu_items tmi ON si.id = tmi.itemid  LEFT JOIN (SELECT s_shtrih.shtrih, "
    "s_shtrih.itemid FROM s_shtrih WHERE s_shtrih.mark_deleted = 0) ssh ON si.id = ssh.itemid  LEFT JOIN s_pictures "
    "sp ON si.id = sp.items_id AND sp.`status` = 1  LEFT JOIN s_stop_list ssl ON si.id = ssl.menu_item_id  WHERE  ";

const char* kTimePrices = "SELECT stp.* FROM s_time_price AS stp WHERE stp.mark_deleted = 0";
const char* kTimePriceById = "    SELECT stp.*\n    FROM s_time_price AS stp\n    WHERE id = ?;\n  ";
const char* kTimePricesOfMenu =
    "    SELECT stp.*\n    FROM s_time_price AS stp\n    JOIN t_menu_schedule AS tms ON stp.id = "
    "tms.s_time_price_id\n    WHERE tms.s_menu_id = ? and tms.mark_deleted = 0;\n  ";
// A removed link the back office still hands back marked deleted is no link.
const char* kSalesPointsOfTimePrice =
    "    SELECT * \n    FROM t_time_price_ap \n    WHERE timepriceid = ? AND (mark_deleted IS NULL OR mark_deleted = 0);\n  ";
const char* kSchedulesOfMenu =
    "    SELECT *\n    FROM t_menu_schedule AS tms\n    WHERE s_menu_id = ? AND mark_deleted = 0;\n  ";

QString menuItemsQuery(const char* extraColumns, const char* condition, const char* groupBy = "si.id") {
  return QLatin1String(kMenuItemsSelect) + QLatin1String(extraColumns) + QLatin1String(kMenuItemsFrom) +
         QLatin1String(condition) + QLatin1String(" GROUP BY ") + QLatin1String(groupBy) + QLatin1String(" ");
}

// g++ 12 miscompiles a braced list in a coroutine, so the wrappers are
// built here.
template <typename Wrapper, typename Record>
Wrapper wrapped(const Rows& rows) {
  Wrapper w;
  w.list = records<Record>(rows);
  return w;
}

// Appends as far as the rows read; kept out of the coroutines, where g++ 12
// mishandles a loop inside a try block.
template <typename Record>
void appendRecords(const Rows& rows, std::vector<Record>& list) {
  for (const Row& row : rows) list.push_back(Record::fromJson(row));
}

}  // namespace

const char* CatalogueStatements::menuGrid() { return kMenuGrid; }
const char* CatalogueStatements::search() { return kSearch; }
const char* CatalogueStatements::byMainBarcode() { return kByMainBarcode; }

// --- items ---

QCoro::Task<std::optional<SItem>> DBLocalSourceImpl::getItemById(QString id) {
  const Json args = boundDbLocalSourceImplCatalogue(QStringLiteral("0"), id);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kItemById), args);
  auto items = OrderUtils::parseItems(rows);
  if (items.empty()) co_return std::nullopt;
  co_return items.front();
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsByParentId(QString parentId) {
  const Json args = boundDbLocalSourceImplCatalogue(QStringLiteral("0"), parentId);
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(QLatin1String(kItemsByParent), args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getCatalogsById(QString id) {
  const Json args = boundDbLocalSourceImplCatalogue(QStringLiteral("1"), id);
  co_return plainItems(co_await LocalDB::instance().rawQuery(QLatin1String(kCatalogsById), args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsWithPictureJoin(QString parentId) {
  const QString ap = salesPoint();
  const QString now = localNow();
  const Json args = boundDbLocalSourceImplCatalogue(ap, parentId, ap, now, now, now, parentId);
  static const QString statement = QLatin1String(kMenuGrid);
  co_return co_await logged(kDbLocalSourceImplCatalogueClass, QStringLiteral("getItemsWithPictureJoin"),
                            std::vector<SItem>{}, [&]() { return itemsFromColumns(statement, args); });
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsWithSeacrh(QString search) {
  const QString ap = salesPoint();
  const QString now = localNow();
  const QString pattern = QLatin1Char('%') + search.toUpper() + QLatin1Char('%');
  const Json args = boundDbLocalSourceImplCatalogue(ap, ap, now, now, now, search, pattern, pattern, search);
  static const QString statement = QLatin1String(kSearch);
  co_return co_await logged(kDbLocalSourceImplCatalogueClass, QStringLiteral("getItemsWithSeacrh"),
                            std::vector<SItem>{}, [&]() { return itemsFromColumns(statement, args); });
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsWithShtrih(QString code) {
  // A scanner reads many codes a second: the statement's text is converted
  // once, the read is awaited without a wrapping coroutine of its own, and
  // the count line is formatted only when debug output is on. A failed read
  // is logged and finds nothing.
  static const QString statement = QLatin1String(kByMainBarcode);
  std::vector<SItem> items;
  std::exception_ptr error;
  try {
    items = co_await itemsFromColumns(statement, boundDbLocalSourceImplCatalogue(code, code));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await ExceptionUtils::logRuntime(error, QString(), kDbLocalSourceImplCatalogueClass,
                                        QStringLiteral("getItemsWithShtrih"));
    co_return std::vector<SItem>{};
  }
  if (QLoggingCategory::defaultCategory()->isDebugEnabled()) {
    qDebug().noquote() << "Length is -----------------------" << items.size();
  }
  co_return items;
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getCustomItems() {
  const Rows rows = co_await logged(
      kDbLocalSourceImplCatalogueClass, QStringLiteral("getCustomItems"), Rows{}, [&]() -> QCoro::Task<Rows> {
        co_return co_await LocalDB::instance().rawQuery(QLatin1String(kCustomItems));
      });
  co_return OrderUtils::parseItems(rows);
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getAllCatalogItems() {
  std::vector<SItem> items;
  co_await logged(kDbLocalSourceImplCatalogueClass, QStringLiteral("getAllCatalogItems"),
                  [&]() -> QCoro::Task<> {
                    const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kAllCatalogs));
                    appendReadableItems(rows, items, "getAllCatalogItems");
                  });
  co_return items;
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItems() { return getItemsWhere({}); }

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsWhere(std::function<bool(SItem&)> keep) {
  // As the table reads: every stop-list row and barcode, the live pictures.
  // These are few beside the items: they are read first and hashed by item,
  // so that each item finds its own as it is read, and thousands of items
  // are neither hashed nor walked a second time.
  enum StopColumn { stopItem, stopEdited, stopId, stopDeleted, stopQuantity };
  auto stopTask = columnTexts<5>(QStringLiteral("SELECT * FROM s_stop_list"),
                                 {"menu_item_id", "dtedit", "id", "mark_deleted", "stock_quantity"});
  auto picturesTask =
      columnTexts<2>(QStringLiteral("SELECT * FROM s_pictures WHERE mark_deleted = 0"), {"items_id", "name"});
  auto barcodesTask = columnTexts<2>(QStringLiteral("SELECT * FROM s_shtrih"), {"itemid", "shtrih"});
  const auto stopRows = co_await stopTask;
  const auto pictureRows = co_await picturesTask;
  const auto barcodeRows = co_await barcodesTask;

  struct Joined {
    const QString* picture = nullptr;
    QStringList barcodes;
    const std::array<QString, 5>* stop = nullptr;
  };
  std::unordered_map<QString, Joined> joined;
  const QDateTime startedAt = Clock::instance().now();
  auto editTime = [&startedAt](const std::array<QString, 5>& row) {
    const QDateTime t = QDateTime::fromString(row[stopEdited], QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return t.isValid() ? t : startedAt;
  };
  for (const auto& row : stopRows) {
    Joined& item = joined[row[stopItem]];
    if (!item.stop || editTime(*item.stop) < editTime(row)) item.stop = &row;
  }
  // The latest picture row of an item is the one it shows.
  for (const auto& [itemId, name] : pictureRows) joined[itemId].picture = &name;
  for (const auto& [itemId, code] : barcodeRows) joined[itemId].barcodes.append(code);

  // An id that comes twice names its first item: its rows are taken once.
  auto join = [&joined](SItem& item) {
    const auto it = joined.find(item.id);
    if (it == joined.end()) return;
    const Joined& rows = it->second;
    if (rows.picture) item.picture = *rows.picture;
    item.shtrih.append(rows.barcodes);
    if (const auto* row = rows.stop) {
      if (!item.s_stop_list_id) item.s_stop_list_id = (*row)[stopId];
      if (item.s_stop_list_mark_deleted == QLatin1String("null")) item.s_stop_list_mark_deleted = (*row)[stopDeleted];
      if (!item.stock_quantity) item.stock_quantity = static_cast<int>(json::toDouble((*row)[stopQuantity], 0.0));
    }
    joined.erase(it);
  };
  co_return co_await readableItemsFromColumns(QStringLiteral("s_items"), "getItems", [&](SItem& item) {
    if (!joined.empty()) join(item);
    return !keep || keep(item);
  });
}

QCoro::Task<SPictures> DBLocalSourceImpl::getPicturesByItemId(QString itemId) {
  const Json args = boundDbLocalSourceImplCatalogue(itemId);
  // What was read before a row that cannot be read stays in the list.
  SPictures pictures;
  co_await logged(
      kDbLocalSourceImplCatalogueClass, QStringLiteral("getPicturesByItemId"), [&]() -> QCoro::Task<> {
        const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kPicturesByItem), args);
        qDebug().noquote() << "Length is -----------------------" << rows.size();
        appendRecords(rows, pictures.list);
      });
  co_return pictures;
}

QCoro::Task<std::vector<SUnitMeasurement>> DBLocalSourceImpl::getLocalSUnitMeaseruments() {
  co_return co_await logged(kDbLocalSourceImplCatalogueClass, QStringLiteral("getLocaleSUnitMeaseruments"),
                            std::vector<SUnitMeasurement>{},
                            []() -> QCoro::Task<std::vector<SUnitMeasurement>> {
                              co_return records<SUnitMeasurement>(
                                  co_await LocalDB::instance().rawQuery(QLatin1String(kUnits)));
                            });
}

// --- modifiers ---

namespace {

QCoro::Task<std::vector<SModifier>> modifierRows(QString sql, Json args, const char* method) {
  co_return co_await logged(kDbLocalSourceImplCatalogueClass, QLatin1String(method), std::vector<SModifier>{},
                            [&]() { return modifiersFromColumns(sql, args); });
}

}  // namespace

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersByItemId(QString itemId, QString parentId) {
  return modifierRows(QLatin1String(kModifiersByItem), boundDbLocalSourceImplCatalogue(itemId, parentId),
                      "getModifiersByItemId");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersGroups(QString itemId, QString parentId) {
  return modifierRows(QLatin1String(kKioskGroups), boundDbLocalSourceImplCatalogue(itemId, parentId),
                      "getModifiersGroups");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersGroupsByItemId(QString id) {
  return modifierRows(QLatin1String(kGroupsOfItem), boundDbLocalSourceImplCatalogue(id),
                      "getModifiersGroups");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersByGroupId(QString groupId) {
  return modifierRows(QLatin1String(kModifiersOfGroup), boundDbLocalSourceImplCatalogue(groupId),
                      "getModifiersGroups");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersGroupById(QString groupId) {
  return modifierRows(QLatin1String(kGroupById), boundDbLocalSourceImplCatalogue(groupId),
                      "getModifiersGroups");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getAllModifiersGroups() {
  return modifierRows(QLatin1String(kAllGroups), Json::array(), "getModifiersGroups");
}

QCoro::Task<std::vector<SModifier>> DBLocalSourceImpl::getModifiersGroupByItemId(QString itemId) {
  return modifierRows(QLatin1String(kRowsOfMirrorItem), boundDbLocalSourceImplCatalogue(itemId),
                      "getModifiersGroupByItemId");
}

QCoro::Task<Rows> DBLocalSourceImpl::getModifiersWithoutItem() {
  // A child's "modifier_id" is the item it stands for; 0 (or nothing, read as
  // a number) links none.
  return LocalDB::instance().rawQuery(QStringLiteral(
      "SELECT m.id AS id, m.name AS name, g.id AS group_id, g.name AS group_name "
      "FROM s_modifier g "
      "JOIN s_modificator_s_items l ON l.modifier_id = g.id AND l.mark_deleted = '0' "
      "JOIN s_items i ON i.id = l.itemid "
      "JOIN s_modifier m ON m.parentid = g.id AND m.mark_deleted = '0' "
      "LEFT JOIN s_pictures p ON p.items_id = m.id AND p.status = '1' AND p.mark_deleted = '0' "
      "WHERE g.mark_deleted = '0' AND m.isgroup = '0' AND CAST(m.modifier_id AS INTEGER) = 0 "
      "GROUP BY m.id "
      "ORDER BY g.name"));
}

QCoro::Task<QString> DBLocalSourceImpl::getModifiersItemsIdByItemId(QString itemId, QString groupId) {
  const Json args = boundDbLocalSourceImplCatalogue(itemId, groupId);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kLinkId), args);
  if (rows.empty()) co_return QString();
  co_return json::text(rows.front(), "id");
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getModifiersGroupItemsAndCategories(QString groupId,
                                                                                       QString markDeleted) {
  const Json args = boundDbLocalSourceImplCatalogue(groupId, markDeleted);
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(QLatin1String(kItemsOfGroup), args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsByModifierId(QString itemId) {
  const Json args = boundDbLocalSourceImplCatalogue(itemId);
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(QLatin1String(kItemById2), args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsByGuid() {
  const Json args = boundDbLocalSourceImplCatalogue(SItem::modifierGroupGuid());
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(QLatin1String(kItemsByGuid), args));
}

// --- menus and time prices ---

QCoro::Task<SMenus> DBLocalSourceImpl::getMenus(QString apid) {
  const Json args = boundDbLocalSourceImplCatalogue(apid);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kMenusOfSalesPoint), args);
  co_return wrapped<SMenus, SMenu>(rows);
}

QCoro::Task<SMenus> DBLocalSourceImpl::getAllMenus() {
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kAllMenus));
  co_return wrapped<SMenus, SMenu>(rows);
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsWithMenu(QString menuId) {
  const Json args = boundDbLocalSourceImplCatalogue(menuId);
  const QString sql = menuItemsQuery("", "tmi.menuid = ? AND si.mark_deleted = 0");
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(sql, args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getItemsByMenuId(QString menuId) {
  const Json args = boundDbLocalSourceImplCatalogue(menuId);
  const QString sql =
      menuItemsQuery(", tmi.id AS menuItemId, tmi.mark_deleted AS isMenuItemDeleted, tmi.sortid AS menuSortId",
                     "tmi.menuid = ? AND si.mark_deleted = 0");
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(sql, args));
}

QCoro::Task<std::vector<SItem>> DBLocalSourceImpl::getTMenuItemsItemsByItemId(QString itemId) {
  const Json args = boundDbLocalSourceImplCatalogue(itemId);
  const QString sql = menuItemsQuery(
      ", tmi.id AS menuItemId, tmi.mark_deleted AS isMenuItemDeleted, tmi.id AS tMenuItemId", "tmi.itemid = ?",
      "tmi.id");  // one row per menu the item is on
  co_return OrderUtils::parseItems(co_await LocalDB::instance().rawQuery(sql, args));
}

QCoro::Task<STimePrices> DBLocalSourceImpl::getAllSTimePriceList() {
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kTimePrices));
  co_return wrapped<STimePrices, STimePrice>(rows);
}

QCoro::Task<STimePrices> DBLocalSourceImpl::getTimePriceById(QString id) {
  const Json args = boundDbLocalSourceImplCatalogue(id);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kTimePriceById), args);
  co_return wrapped<STimePrices, STimePrice>(rows);
}

QCoro::Task<STimePrices> DBLocalSourceImpl::getSTimePriceListByMenuId(QString menuId) {
  const Json args = boundDbLocalSourceImplCatalogue(menuId);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kTimePricesOfMenu), args);
  co_return wrapped<STimePrices, STimePrice>(rows);
}

QCoro::Task<TTimePriceAps> DBLocalSourceImpl::getTTimePriceApsBySTimePriceId(QString timePriceId) {
  const Json args = boundDbLocalSourceImplCatalogue(timePriceId);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kSalesPointsOfTimePrice), args);
  co_return wrapped<TTimePriceAps, TTimePriceAp>(rows);
}

QCoro::Task<TMenuShedules> DBLocalSourceImpl::getTMenuSchedulesByMenuId(QString menuId) {
  const Json args = boundDbLocalSourceImplCatalogue(menuId);
  const Rows rows = co_await LocalDB::instance().rawQuery(QLatin1String(kSchedulesOfMenu), args);
  co_return wrapped<TMenuShedules, TMenuShedule>(rows);
}
