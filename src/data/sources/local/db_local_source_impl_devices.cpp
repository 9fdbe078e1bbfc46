/*
 * Reads printers, payment devices, taxes and tips by id or as lists. Tax reads pass through
 * taxQuery, which logs a failure and throws it on, so a caller can tell a failed read from an
 * empty result. The other reads ask LocalDB directly and add no log entry here. A lookup by id
 * gives nullopt when no row matches, and otherwise builds the record from the first row.
 */
#include "data/sources/local/db_local_source_impl.h"

#include "core/errors/logged.h"
#include "data/db/local_rows.h"
#include "data/models/s_nds_type.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_printer.h"
#include "data/models/s_tip.h"

// Printers, payment devices, taxes and tips.

namespace {

using local_rows::oneArg;

// The database gives big integers as numbers; the record wants their digits.
Row integersAsText(Row row) {
  // The row is a copy, so changing it in place leaves the caller's rows alone. An integer 20
  // becomes the text "20", while fractions, texts and nulls stay as they are.
  for (auto& [key, value] : row.items())
    if (value.is_number_integer() || value.is_number_unsigned()) value = json::utf8(json::textForm(value));
  return row;
}

std::vector<SNDSType> ndsTypes(const Rows& rows) {
  std::vector<SNDSType> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(SNDSType::fromJson(row));
  return out;
}

// getNDSTypesByItemID splits this list at a comma followed by one space, so keep that separator
// exactly: "id,guid" would count as one name and only its first column would get the table prefix.
const char* ndsColumns = "id, guid, idout, isgroup, name, value, NumInFR, included, dtedit, mark_deleted, is_default, type";

// Logs a failed tax query under its method name and passes it on.
QCoro::Task<Rows> taxQuery(QString sql, Json args, QString method) {
  co_return co_await loggedRethrow(QStringLiteral("DBLocalSourceImpl"), method, [&]() -> QCoro::Task<Rows> {
    co_return co_await LocalDB::instance().rawQuery(sql, args);
  });
}

}  // namespace

QCoro::Task<std::optional<SPrinter>> DBLocalSourceImpl::getPrinterById(QString id) {
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_printers WHERE id=?"), oneArg(id));
  if (rows.empty()) co_return std::nullopt;
  co_return SPrinter::fromJson(rows.front());
}

QCoro::Task<std::optional<SPaymentDevice>> DBLocalSourceImpl::getPaymentDeviceById(QString id) {
  // Unlike the printer and tip lookups, this one treats a device marked deleted as not found.
  const Rows rows = co_await LocalDB::instance().rawQuery(
      QStringLiteral("SELECT * FROM s_payment_devices WHERE id=? and mark_deleted=0"), oneArg(id));
  if (rows.empty()) co_return std::nullopt;
  co_return SPaymentDevice::fromJson(rows.front());
}

QCoro::Task<std::optional<SNDSType>> DBLocalSourceImpl::getNDSTypeByTaxID(QString id) {
  const Rows rows = co_await taxQuery(QStringLiteral("SELECT s_nds_type.* FROM s_nds_type WHERE s_nds_type.id = ?"),
                                      oneArg(id), QStringLiteral("getNDSTypeByTaxID"));
  if (rows.empty()) co_return std::nullopt;
  // Integers are turned to text before the record is built from the row.
  co_return SNDSType::fromJson(integersAsText(rows.front()));
}

QCoro::Task<std::vector<SNDSType>> DBLocalSourceImpl::getAllNDSTypes() {
  const Rows rows = co_await taxQuery(
      QStringLiteral("SELECT id, guid, idout, isgroup, name, type, value, NumInFR, included, dtedit, mark_deleted, "
                     "is_default FROM s_nds_type where mark_deleted = 0"),
      Json::array(), QStringLiteral("getAllNDSTypes"));
  co_return ndsTypes(rows);
}

QCoro::Task<std::vector<SNDSType>> DBLocalSourceImpl::getDefaultNDSTypes() {
  const Rows rows = co_await taxQuery(QStringLiteral("SELECT s_nds_type.* FROM s_nds_type WHERE s_nds_type.is_default = 1"),
                                      Json::array(), QStringLiteral("getDefaultNDSTypes"));
  co_return ndsTypes(rows);
}

// Gives the taxes linked to the item, those linked to its parent, and the default taxes, which are
// added even when the item has links of its own. For item 5 with parent 2, links with itemid 5 or
// 2 both count.
QCoro::Task<std::vector<SNDSType>> DBLocalSourceImpl::getNDSTypesByItemID(QString itemId) {
  const QString columns = QString::fromLatin1(ndsColumns);
  QStringList qualified;
  // Both s_nds_type and t_tax have columns such as id, guid and mark_deleted, so unprefixed names
  // would be ambiguous in the join.
  for (const QString& c : columns.split(QStringLiteral(", "))) qualified << QStringLiteral("nds.") + c;
  // If the item is unknown or has no parent, the inner select yields null, the second comparison
  // is never true, and only the item's own links match.
  const QString linked = QStringLiteral(
                             "SELECT %1 FROM s_nds_type nds INNER JOIN t_tax ON nds.id = t_tax.idtax "
                             "WHERE t_tax.mark_deleted = 0 AND (t_tax.itemid = ? OR t_tax.itemid = "
                             "(SELECT s_items.parentid FROM s_items WHERE s_items.id = ?))")
                             .arg(qualified.join(QStringLiteral(", ")));
  const QString defaults =
      QStringLiteral("SELECT %1 FROM s_nds_type WHERE is_default = 1 AND mark_deleted = 0").arg(columns);
  Json args = Json::array();
  // The id is bound twice, once for the item's own links and once for finding its parent. The
  // defaults half has no placeholder.
  args.push_back(json::utf8(itemId));
  args.push_back(json::utf8(itemId));
  // UNION matches columns by position, which is why both halves are built from the same list. It
  // also drops equal rows, so a default tax that is linked to the item too comes out once.
  const Rows rows = co_await taxQuery(linked + QStringLiteral(" UNION ") + defaults, args,
                                      QStringLiteral("getNDSTypesByItemID"));
  co_return ndsTypes(rows);
}

QCoro::Task<std::vector<STip>> DBLocalSourceImpl::getAllTips() {
  // Tips come in the order of sortnumber, which the loop below keeps.
  const Rows rows =
      co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_tips WHERE mark_deleted=0 ORDER BY sortnumber"));
  std::vector<STip> out;
  for (const Row& row : rows) out.push_back(STip::fromJson(row));
  co_return out;
}

QCoro::Task<std::optional<STip>> DBLocalSourceImpl::getTipById(QString id) {
  const Rows rows = co_await LocalDB::instance().rawQuery(QStringLiteral("SELECT * FROM s_tips WHERE id=?"), oneArg(id));
  if (rows.empty()) co_return std::nullopt;
  co_return STip::fromJson(rows.front());
}
