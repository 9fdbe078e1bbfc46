#include "data/sources/local/local_indexes.h"

#include <QDebug>

#include "core/errors/exception_utils.h"
#include "data/db/local_db.h"
#include "data/db/local_rows.h"

namespace LocalIndexes {

namespace {

struct Index {
  const char* name;
  const char* table;
  const char* column;
  // Further columns after the leading one, as they follow it in the statement.
  const char* more = "";
};

const Index kIndexes[] = {
    {"velmar_idx_s_items_mainShtrih", "s_items", "mainShtrih"},
    {"velmar_idx_s_items_parentid", "s_items", "parentid"},
    {"velmar_idx_s_shtrih_itemid", "s_shtrih", "itemid"},
    {"velmar_idx_s_pictures_items_id", "s_pictures", "items_id"},
    {"velmar_idx_s_stop_list_menu_item_id", "s_stop_list", "menu_item_id"},
    {"velmar_idx_t_time_price_items_itemid", "t_time_price_items", "itemid"},
    {"velmar_idx_t_time_price_ap_idautomatedpoint", "t_time_price_ap", "idautomatedpoint"},
    {"velmar_idx_t_menu_items_itemid", "t_menu_items", "itemid"},
    // The order-ready board: a line's latest cooking row, read from the index alone.
    {"velmar_idx_t_order_cookingtime_line_dt", "t_order_cookingtime", "t_order_id", ", \"dt\", \"id\""},
    // The venue server's order reads: an order's rows, found by the order
    // (or its lines) however many days of orders the tables hold.
    {"velmar_idx_t_order_orderid", "t_order", "orderid"},
    {"velmar_idx_t_order_tax_t_order_id", "t_order_tax", "t_order_id"},
    {"velmar_idx_t_order_tax_d_order_id", "t_order_tax", "d_order_id"},
    {"velmar_idx_t_order_price_type_orderid", "t_order_price_type", "orderid"},
    {"velmar_idx_t_order_discount_d_order_id", "t_order_discount", "d_order_id"},
    {"velmar_idx_d_order_delivery_d_order_id", "d_order_delivery", "d_order_id"},
    {"velmar_idx_r_table_details_table_row_id", "r_table_details", "table_row_id"},
    // The order lists' searches choose the orders by when they were made or
    // closed: among many days of headers, those of the asked time are found
    // (and sorted) by the index, not by reading every header.
    {"velmar_idx_d_order_creationdt", "d_order", "creationdt"},
    {"velmar_idx_d_order_dtclose", "d_order", "dtclose"},
};

QString createStatement(const Index& index) {
  return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (\"%3\"%4)")
      .arg(QLatin1String(index.name), QLatin1String(index.table), QLatin1String(index.column),
           QLatin1String(index.more));
}

using local_rows::oneArg;

bool hasColumn(const Rows& tableInfo, const char* column) {
  for (const Row& row : tableInfo) {
    if (json::text(row, "name").compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Whether a whole-table index of `table` already leads with `column`.
QCoro::Task<bool> covered(LocalDB& db, Index index) {
  const Rows indexes =
      co_await db.rawQuery(QStringLiteral("PRAGMA index_list(%1)").arg(QLatin1String(index.table)));
  for (const Row& entry : indexes) {
    if (json::text(entry, "partial") == QLatin1String("1")) continue;
    const QString name = json::text(entry, "name");
    const Rows columns = co_await db.rawQuery(
        QStringLiteral("SELECT name FROM pragma_index_info(?) WHERE seqno = 0"), oneArg(name));
    if (!columns.empty() &&
        json::text(columns.front(), "name").compare(QLatin1String(index.column), Qt::CaseInsensitive) == 0) {
      co_return true;
    }
  }
  co_return false;
}

QCoro::Task<> ensureOne(LocalDB& db, Index index) {
  const Rows tableInfo =
      co_await db.rawQuery(QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(index.table)));
  if (!hasColumn(tableInfo, index.column)) co_return;
  if (co_await covered(db, index)) co_return;
  co_await db.rawUpdate(createStatement(index));
}

}  // namespace

QCoro::Task<> ensure(LocalDB& db) {
  for (const Index& index : kIndexes) {
    std::exception_ptr error;
    try {
      co_await ensureOne(db, index);
    } catch (...) {
      error = std::current_exception();
    }
    if (error) {
      qWarning().noquote() << "Index" << index.name << "not made:" << ExceptionUtils::describe(error);
    }
  }
}

}  // namespace LocalIndexes
