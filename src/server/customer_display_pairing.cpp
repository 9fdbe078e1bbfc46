/*
 * Finds the partner of a till or customer display by scanning the live pairing settings in the
 * local database, and tells which message statuses belong to such a pair.
 */
#include "server/customer_display_pairing.h"

#include <QDebug>

#include "core/json/json.h"
#include "data/db/local_db.h"

namespace {

// A missing or null field gives an empty string, which the caller takes as no pairing.
QString pairingField(const Json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return QString();
  return json::textForm(*found);
}

}  // namespace

namespace CustomerDisplayPairing {

bool isDisplayMessage(const QString& status) {
  return status == QLatin1String("for_customer_screen") || status == QLatin1String("from_customer_screen") ||
         status == QLatin1String("customer_screen_work_status");
}

// The first setting that matches in either role wins. If the row of workplace 8 connects till 3
// with display 8, asking for 3 gives 8 and asking for 8 gives 3; the same connections stored under
// workplace 3 are passed over.
QCoro::Task<QString> otherEnd(LocalDB& db, QString workplace) {
  if (workplace.isEmpty()) co_return QString();
  Rows rows;
  try {
    rows = co_await db.rawQuery(
        QStringLiteral("SELECT wp_id, key_value FROM c_base_config WHERE key_name = 'interface.customer_screen' "
                       "AND NOT coalesce(mark_deleted, 0)"));
  } catch (const std::exception& e) {
    qDebug().noquote() << "The customer display pairings could not be read:" << e.what();
    co_return QString();
  }
  for (const Row& row : rows) {
    const Json value = json::parseOrNull(json::text(row, "key_value"));
    const auto connections = value.is_object() ? value.find("connections") : value.end();
    // A setting that does not parse, or has no connections object, is skipped so that it does not
    // hide the other pairings.
    if (!value.is_object() || connections == value.end() || !connections->is_object()) continue;
    const QString till = pairingField(*connections, "pos_wpid");
    const QString display = pairingField(*connections, "customer_screen_wpid");
    // Only the display's own setting pairs it.
    if (till.isEmpty() || display.isEmpty() || display != json::text(row, "wp_id")) continue;
    if (till == workplace) co_return display;
    if (display == workplace) co_return till;
  }
  co_return QString();
}

}  // namespace CustomerDisplayPairing
