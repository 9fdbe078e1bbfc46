/*
 * Uploads what was made on this terminal: shifts, orders and the rows of a fixed list of tables,
 * and separately a full dump of orders and shifts. handle() lets one run through at a time for the
 * whole process and passes it to run(), which walks the steps in order. Each step reads rows from
 * SyncRepository, sends them, and writes the upload marker only after a successful answer, so rows
 * that failed are not marked as sent. Guard objects hold the running flags and the tables in use,
 * and release them when a step ends or throws.
 */
#include "domain/usecases/sync/sync_local_server.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSet>

#include <stdexcept>

#include "core/clock.h"
#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "data/db/shared_db.h"
#include "data/models/order_header.h"
#include "data/models/order_line.h"
#include "data/models/order_payment.h"
#include "data/repositories/db_repository.h"
#include "data/repositories/sync_repository.h"
#include "domain/usecases/orders/get_local_orders.h"
#include "domain/usecases/sync/order_uploader.h"
#include "domain/usecases/sync/sync_status.h"

namespace {

const QString kSyncLocalServerClass = QStringLiteral("SyncLocalServer");
constexpr qint64 kStatusMs = 5000;
constexpr double kLogAgeHours = 24;

// One flag for the whole process, so separate SyncLocalServer objects block each other too.
bool& uploadRunning() {
  static bool running = false;
  return running;
}

// The tables whose rows are on their way up. The error log uploads its table
// on its own as well; two walks of one table at once would send the same
// batch twice. Never destroyed: a walk that a client going at exit ends
// as cancelled lets go of its table after the process's statics are gone.
QSet<QString>& tablesInUpload() {
  static auto* tables = new QSet<QString>();
  return *tables;
}

// Holds a table for one walk; the walk ends however it ends.
struct TableUpload {
  // The caller must have checked that the table is not in the set. The set keeps one entry per
  // name, so a second holder would release the first one's table when it ends.
  explicit TableUpload(const QString& table) : table_(table) { tablesInUpload().insert(table_); }
  ~TableUpload() { tablesInUpload().remove(table_); }
  TableUpload(const TableUpload&) = delete;
  TableUpload& operator=(const TableUpload&) = delete;
  QString table_;
};

// Clears the single-flight flag however the run ends.
struct UploadFlag {
  UploadFlag() { uploadRunning() = true; }
  ~UploadFlag() { uploadRunning() = false; }
  UploadFlag(const UploadFlag&) = delete;
  UploadFlag& operator=(const UploadFlag&) = delete;
};

// Marks this object's order upload as running until the upload ends.
struct OrderUploadFlag {
  // Keeps a reference to the caller's flag, so the object owning the flag must outlive the upload.
  explicit OrderUploadFlag(bool& running) : running_(running) { running_ = true; }
  ~OrderUploadFlag() { running_ = false; }
  OrderUploadFlag(const OrderUploadFlag&) = delete;
  OrderUploadFlag& operator=(const OrderUploadFlag&) = delete;
  bool& running_;
};

// Only the exact text "true" counts as on; a missing setting is off.
bool isServerOn() {
  return SharedDB::instance().read(QStringLiteral("is_server_on")).value_or(QStringLiteral("false")) ==
         QLatin1String("true");
}

// Builds the body of a shift from selected columns, so other columns of the row are not sent.
Json shiftData(const Row& row) {
  Json data = Json::object();
  data["id"] = json::utf8(json::text(row, "id"));
  data["idlink"] = json::utf8(json::text(row, "idlink"));
  data["employeeid"] = json::utf8(json::text(row, "employeeid"));
  data["dtopen"] = json::utf8(json::text(row, "dtopen"));
  const auto closedAt = row.find("dtclosed");
  // A shift that is still open keeps a real null here; the text conversion used for the other
  // columns would lose that difference.
  data["dtclosed"] = closedAt == row.end() || closedAt->is_null() ? Json() : *closedAt;
  // Reduced to "1" or "0": a missing or unexpected value counts as not closed.
  data["closed"] = json::text(row, "closed") == QLatin1String("1") ? "1" : "0";
  data["idautomated_point"] = json::utf8(json::text(row, "idautomated_point"));
  data["idworkplace"] = json::utf8(json::text(row, "idworkplace"));
  data["packed_order_id"] = json::utf8(json::text(row, "packed_order_id"));
  return data;
}

QCoro::Task<> post(BottomStatusBarStream& statusBar, SyncRepository& sync, bool display, QString text,
                   std::optional<qint64> timeMs = kStatusMs) {
  const SyncStatus status = SyncStatus::of(SyncStatusType::message, display, text);
  co_await status.post(statusBar, sync, std::nullopt, timeMs, true);
}

// Appends the matching rows to the table's list in the dump. A table without matches gets no key,
// and rows are not compared with those already listed.
QCoro::Task<> addToDump(SyncRepository& sync, Json& dump, QString table, QString condition, QString value) {
  const Rows rows = co_await sync.rowsWhere(table, condition, value);
  if (rows.empty()) co_return;
  Json& list = dump[table.toStdString()];
  if (!list.is_array()) list = Json::array();
  for (const Row& row : rows) list.push_back(row);
}

}  // namespace

// Uploaded in this order by run(). A table listed here is still skipped by syncTables() while it
// lacks the upload marker.
const QStringList& SyncLocalServer::tableNamesToServerSync() {
  static const QStringList tables = {QStringLiteral("r_table_details"), QStringLiteral("s_items"),
                                     QStringLiteral("s_clients"),       QStringLiteral("s_stop_list"),
                                     QStringLiteral("z_logs"),          QStringLiteral("api_request"),
                                     QStringLiteral("c_base_config")};
  return tables;
}

bool SyncLocalServer::isUploadRunning() { return uploadRunning(); }

SyncLocalServer::SyncLocalServer(std::shared_ptr<DBRepository> repository,
                                 std::shared_ptr<SyncRepository> sync, BottomStatusBarStream& statusBar,
                                 std::shared_ptr<OrderUploader> orders)
    : repository_(std::move(repository)),
      sync_(std::move(sync)),
      statusBar_(statusBar),
      orders_(std::move(orders)) {}

SyncLocalServer::~SyncLocalServer() = default;

// A call during a running upload shows the busy message, waits three seconds and returns normally,
// so the caller cannot tell it from a finished run. A failed run is shown to the user even when
// display is false, and then thrown on.
QCoro::Task<> SyncLocalServer::handle(bool display) {
  if (uploadRunning()) {
    const SyncStatus busy = SyncStatus::of(SyncStatusType::alreadyInProgress, true);
    co_await busy.post(statusBar_, *sync_, QStringLiteral("red"), kStatusMs, true);
    co_await Clock::instance().sleep(3000);
    co_return;
  }
  std::exception_ptr error;
  {
    // Nothing is awaited between the test above and this line, so no other call can slip in
    // between on the same thread. The enclosing block ends before the failure is posted, which
    // clears the flag by then.
    UploadFlag flag;
    try {
      co_await run(display);
    } catch (...) {
      // C++ does not allow co_await inside a catch handler, so the exception is carried out of it
      // and posted afterwards.
      error = std::current_exception();
    }
  }
  if (!error) co_return;
  const SyncStatus failed = SyncStatus::of(SyncStatusType::message, true, ExceptionUtils::describe(error));
  co_await failed.post(statusBar_, *sync_, std::nullopt, kStatusMs, true);
  std::rethrow_exception(error);
}

QCoro::Task<> SyncLocalServer::run(bool display) {
  // Read once, so a change of the setting during the run does not split it. Without the server,
  // shifts, orders and the closing message are left out, but the tables are still walked.
  const bool server = isServerOn();
  if (server) {
    co_await syncChanges(display);
    co_await syncOrder(display);
  }
  for (const QString& table : tableNamesToServerSync()) co_await syncTables(display, table);
  if (server) {
    const SyncStatus done = SyncStatus::of(SyncStatusType::syncLocalServerCompleted, display);
    co_await done.post(statusBar_, *sync_, std::nullopt, kStatusMs, true);
  }
}

QCoro::Task<> SyncLocalServer::syncChanges(bool display) {
  // The lambda captures by reference, which holds because it is awaited in the same statement; it
  // must not be stored or started without waiting.
  co_await loggedRethrow(kSyncLocalServerClass, QStringLiteral("syncChanges"), [&]() -> QCoro::Task<> {
    const Rows rows = co_await sync_->unsentRows(QStringLiteral("d_changes"));
    for (const Row& row : rows) {
      const QString id = json::text(row, "id");
      co_await post(statusBar_, *sync_, display, QStringLiteral("unloading changes #") + id);
      // An idlink of "0" marks a shift the back office does not have yet, so it is sent as a
      // create; other values are sent as a change.
      const bool create = json::text(row, "idlink") == QLatin1String("0");
      // A shift that was not accepted keeps its marker, and the loop goes on with the next one.
      if (co_await sync_->sendShift(shiftData(row), create)) {
        co_await sync_->setMarker(QStringLiteral("d_changes"), id, row);
      }
    }
  });
}

QCoro::Task<> SyncLocalServer::syncTables(bool display, QString table) {
  // A table without the upload marker holds nothing made here.
  if (!co_await sync_->hasUploadMarker(table)) co_return;

  // Checked after the await above and directly before the table is taken, so two walks cannot both
  // find it free.
  if (tablesInUpload().contains(table)) {
    qDebug().noquote() << "Upload of" << table << "already running";
    co_return;
  }
  const TableUpload holding(table);

  const int batch = table == QLatin1String("z_logs") ? kLogBatchSize : kBatchSize;
  // Asks for new rows once per call, with the batch size and no loop; rows beyond the batch wait
  // for a later run.
  const Rows created = co_await loggedRethrow(kSyncLocalServerClass, QStringLiteral("syncTables"), [&]() -> QCoro::Task<Rows> {
    co_return co_await sync_->newRows(table, batch);
  });

  if (!created.empty()) {
    const QString text = QStringLiteral("Unloading tables ") + table + QStringLiteral("(") +
                         QString::number(created.size()) + QStringLiteral(")");
    co_await post(statusBar_, *sync_, display, text);
    qDebug().noquote() << text;
    // The order matters: rows are marked only when the whole batch was accepted, and old log rows
    // are pruned only after the marking. A refused batch changes nothing locally and does not stop
    // the changed rows below.
    if (co_await sync_->createRows(table, created)) {
      co_await sync_->markUploaded(table, created);
      co_await sync_->pruneUploadedLogs(table, Clock::instance().nowText(), kLogAgeHours);
    }
  }

  const Rows changed = co_await sync_->changedRows(table);
  if (!changed.empty() && display) {
    const QString text = QStringLiteral("Updating tables ") + table;
    // Passes no display time, unlike the other messages, which use kStatusMs.
    co_await post(statusBar_, *sync_, true, text, std::nullopt);
    qDebug().noquote() << text;
  }
  for (const Row& row : changed) {
    // Changed rows go one at a time, so a refused row is left unmarked without holding back the
    // rest.
    if (!co_await sync_->updateRow(table, row)) continue;
    co_await sync_->setMarker(table, json::text(row, "id"), row);
  }
}

QCoro::Task<> SyncLocalServer::syncOrder(bool display) {
  // This flag belongs to the object, while the one in handle() covers whole runs in the process.
  if (orderUploadRunning_) co_return;
  // Named before the test: g++ 12 loses the frame of a coroutine that awaits
  // in a condition and declares no variable (docs/coroutines.md).
  const bool connected = co_await repository_->checkConnection();
  if (!connected) co_return;
  if (!orders_) {
    qWarning().noquote() << "SyncLocalServer: no order upload available; the orders wait";
    co_return;
  }
  co_await loggedRethrow(kSyncLocalServerClass, QStringLiteral("syncOrder"), [&]() -> QCoro::Task<> {
    // Cleared before the failure is logged, so that the next run may upload.
    const OrderUploadFlag running(orderUploadRunning_);
    GetLocalOrders orders(sync_);
    const Rows headers = co_await orders.dOrdersSync();
    // Orders go up one after another; an exception from one of them ends the loop and leaves the
    // rest for a later run.
    for (const Row& header : headers) co_await uploadOrder(header, display);
  });
}

// Gathers the order's lines, their taxes and cooking times, and its payments from the local
// tables, then sends them as a create or an update depending on idlink. For example, order 12 is
// refused as a duplicate and gets the marker "-1"; the next run sends it as an update, and when
// header id 845 comes back, that becomes its marker.
QCoro::Task<> SyncLocalServer::uploadOrder(Json row, bool display) {
  DOrder header = DOrder::fromJson(row);
  const QString id = json::text(row, "id");
  std::vector<TOrder> lines;
  const Rows lineRows = co_await sync_->orderLines(id);
  for (const Row& lineRow : lineRows) {
    TOrder line = TOrder::fromJson(lineRow);
    const Rows taxes = co_await sync_->lineTaxes(line.id);
    for (const Row& tax : taxes) line.t_order_tax.push_back(TOrderTax::fromJson(tax));
    const Rows cooking = co_await sync_->lineCookingTimes(line.id);
    if (!cooking.empty()) {
      // The list is optional and is created only when there are rows to add, so a line without
      // cooking times is not given an empty list here.
      if (!line.t_order_cookingtime) line.t_order_cookingtime.emplace();
      for (const Row& time : cooking) line.t_order_cookingtime->push_back(TOrderCookingTime::fromJson(time));
    }
    lines.push_back(std::move(line));
  }
  std::vector<TOrderPriceType> payments;
  const Rows paymentRows = co_await sync_->orderPayments(id);
  for (const Row& payment : paymentRows) payments.push_back(TOrderPriceType::fromJson(payment));

  const QString orderTable = QStringLiteral("d_order");
  if (json::text(row, "idlink") == QLatin1String("-1")) {
    if (display) co_await post(statusBar_, *sync_, true, QStringLiteral("unloading order #") + id);
    const std::optional<QString> saved = co_await orders_->update(header, payments, lines);
    // Without a returned id the marker stays "-1", and the order is tried as an update again.
    if (saved) co_await sync_->setMarker(orderTable, *saved, row);
    co_return;
  }
  co_await post(statusBar_, *sync_, display, QStringLiteral("unloading new order #") + id);
  const OrderUploader::CreateResult result = co_await orders_->create(lines, header, payments);
  if (result.error) {
    qDebug().noquote() << "Error: " + *result.error;
    // The back office has this order already: send it as an update next time.
    if (result.error->contains(QStringLiteral("Duplicate entry"))) {
      co_await sync_->setMarker(orderTable, QStringLiteral("-1"), row);
    }
    co_return;
  }
  // A create that reports neither an error nor an id leaves the order unmarked.
  if (result.headerId && !result.headerId->isEmpty()) {
    co_await sync_->setMarker(orderTable, *result.headerId, row);
  }
}

// Builds one JSON object with a list of rows per table. For each order it adds the rows tied to
// the order and then those tied to each of its lines; the shifts follow at the end.
QCoro::Task<QByteArray> SyncLocalServer::buildDump() {
  Json dump = Json::object();
  GetLocalOrders orders(sync_);
  const Rows headers = co_await orders.allDOrdersDump();
  for (const Row& order : headers) {
    const QString id = json::text(order, "id");
    co_await addToDump(*sync_, dump, QStringLiteral("d_order"), QStringLiteral("id = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("t_order"), QStringLiteral("orderid = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("t_order_price_type"), QStringLiteral("orderid = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("t_order_tax"), QStringLiteral("d_order_id = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("t_order_cookingtime"), QStringLiteral("d_order_id = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("t_order_discount"), QStringLiteral("d_order_id = ?"), id);
    co_await addToDump(*sync_, dump, QStringLiteral("r_table_details"),
                       QStringLiteral("table_name = 'd_order' AND table_row_id = ?"), id);
    const Rows lines = co_await orders.tOrdersSync(id);
    for (const Row& line : lines) {
      const QString lineId = json::text(line, "id");
      co_await addToDump(*sync_, dump, QStringLiteral("r_table_details"),
                         QStringLiteral("table_name = 't_order' AND table_row_id = ?"), lineId);
      // Looked up by the line's menu item and not by the line id.
      co_await addToDump(*sync_, dump, QStringLiteral("s_stop_list"), QStringLiteral("menu_item_id = ?"),
                         json::text(line, "itemid"));
      co_await addToDump(*sync_, dump, QStringLiteral("t_order_tax"), QStringLiteral("t_order_id = ?"), lineId);
      co_await addToDump(*sync_, dump, QStringLiteral("t_order_cookingtime"), QStringLiteral("t_order_id = ?"), lineId);
    }
  }
  const Rows changes = co_await orders.allDChangesDump();
  for (const Row& change : changes) {
    co_await addToDump(*sync_, dump, QStringLiteral("d_changes"), QStringLiteral("id = ?"), json::text(change, "id"));
  }
  co_return json::dump(dump).toUtf8();
}

// Builds the whole dump each time but sends it only when its SHA-1 digest differs from the one
// stored after the last successful upload. Without a stored digest the dump is sent.
QCoro::Task<> SyncLocalServer::dumpServer() {
  co_await loggedRethrow(kSyncLocalServerClass, QStringLiteral("dumpServer"), [&]() -> QCoro::Task<> {
    const QByteArray bytes = co_await buildDump();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    SharedDB& prefs = SharedDB::instance();
    if (digest != prefs.read(QStringLiteral("localServerDumpHash")).value_or(QString())) {
      // Stored only once the back office has the dump, so that a failed
      // upload is tried again by the next run.
      if (!co_await sync_->addLocalServerDump(bytes)) throw std::runtime_error("The dump upload failed");
      co_await prefs.write(QStringLiteral("localServerDumpHash"), digest);
    }
  });
}
