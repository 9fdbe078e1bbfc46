#include "data/sources/local/db_local_source_impl.h"

#include "data/models/s_nds_type.h"
#include "data/models/t_links.h"
#include "data/models/local_rows.h"

// Links of items to printers and of taxes to items and fees.

namespace {

using local_rows::oneArg;
using local_rows::recordsOf;

}  // namespace

QCoro::Task<TItemPrinters> DBLocalSourceImpl::getItemsPrintersByItemId(QString itemId) {
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT items.id, items.guid, items.idout, items.idlink, items.parentid, items.isgroup, "
                     "items.name, items.s_items_id, items.s_printers_id, items.dtedit, items.is_active, "
                     "items.mark_deleted FROM t_items_printers items LEFT JOIN s_printers ON s_printers.id = "
                     "items.s_printers_id WHERE items.s_items_id = ? AND items.mark_deleted = 0 AND "
                     "s_printers.mark_deleted = 0"),
      oneArg(itemId));
  TItemPrinters links;
  links.list = recordsOf<TItemPrinter>(rows);
  co_return links;
}

QCoro::Task<std::vector<TTax>> DBLocalSourceImpl::getLocalTTaxItemID(QString itemId) {
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT id, guid, idout, idlink, parentid, isgroup, mark_deleted, itemid, idtax, dt, dtedit "
                     "FROM t_tax WHERE itemid = ? AND mark_deleted = 0;"),
      oneArg(itemId));
  co_return recordsOf<TTax>(rows);
}

// The table has no creation-time column, so none is selected: asking for one
// would fail every read of the taxes charged on fees.
QCoro::Task<std::vector<TTaxRelations>> DBLocalSourceImpl::getLocalTTaxRelationsFeeID(QString feeId) {
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT id, src_tax_fee_id, applied_tax_id, dtedit, mark_deleted FROM t_tax_relations "
                     "WHERE src_tax_fee_id = ? AND mark_deleted = 0;"),
      oneArg(feeId));
  co_return recordsOf<TTaxRelations>(rows);
}
