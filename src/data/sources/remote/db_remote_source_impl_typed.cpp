/*
 * Creates single rows in known tables and reads them back as typed records, and also uploads
 * images, feeds and claims print jobs, sends push notices and stores delivery statuses. A call
 * settles its RemoteTarget first, then sends its JSON or multipart body through RemoteDB and
 * checks the reply's shape before using it. Helpers report a bad reply by throwing; the public
 * methods catch that, mostly through orFallback, and answer none, false or an empty value. Work
 * closures capture by reference, so the coroutine that owns the captured values has to await them
 * to the end.
 */
#include "data/sources/remote/db_remote_source_impl.h"
#include "data/sources/remote/remote_bodies.h"

#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/errors/logged.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/db/shared_db.h"
#include "data/models/print_queue.h"
#include "data/models/s_client.h"
#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "data/models/s_payment_device.h"
#include "data/models/s_picture.h"
#include "data/models/s_printer.h"
#include "data/sources/remote/remote_db.h"
#include "data/sources/remote/remote_target.h"

// Typed calls: one known table's row created and read back, image and
// print-queue uploads, push notices and delivery statuses.

namespace {

const QString kDbRemoteTypedClass = QStringLiteral("DBRemoteSourceImpl");

// Marked noreturn so that a check can end with this call and the code after it may rely on the
// check having passed.
[[noreturn]] void failDbRemoteTyped(const QString& message) {
  throw std::runtime_error(message.toStdString());
}

LogOptions loggedOptions(bool quiet) {
  LogOptions options;
  options.disableZLog = quiet;
  options.disableSentry = quiet;
  return options;
}

// For addImage, which builds its answer from the exception itself and so can't use orFallback.
QCoro::Task<> logFailure(std::exception_ptr error, QString method, bool quiet = true) {
  co_await ExceptionUtils::logRuntime(error, QString(), kDbRemoteTypedClass, method, loggedOptions(quiet));
}

// Answers what `work` answers, or `fallback` after logging its failure under
// `method`.
template <typename Work, typename T = logged_detail::ValueOf<Work>>
QCoro::Task<T> orFallback(QString method, T fallback, Work work, bool quiet = true) {
  // T is deduced from fallback, so callers spell out std::optional<Record>() where a bare
  // std::nullopt would give the wrong type.
  co_return co_await logged(kDbRemoteTypedClass, std::move(method), std::move(fallback), std::move(work),
                            loggedOptions(quiet));
}

using remote_bodies::tableBody;

// The stored row of a "/create" reply; none without a reply body.
std::optional<Json> createdData(const std::optional<DioResponse>& reply) {
  if (!reply || reply->data.is_null()) return std::nullopt;
  const Json& body = reply->data;
  // find runs on an object only; for any other body end() stands in, and the next check rejects
  // it.
  const auto data = body.is_object() ? body.find("data") : body.end();
  // A body without an object under data, such as an error report or {"data": []}, is a failure and
  // not "no row"; the thrown text includes the body so that the cause can be read from it.
  if (!body.is_object() || data == body.end() || !data->is_object()) {
    failDbRemoteTyped(QStringLiteral("The stored row is missing from the reply: ") + json::dump(body));
  }
  return *data;
}

// Shared path of the typed create calls: post the row to "/create", then decode the row the server
// stored, not the one sent. None covers both a missing reply body and a logged failure. Record
// needs a static fromJson that takes the stored row.
template <typename Record>
QCoro::Task<std::optional<Record>> createRecord(Row row, QString table, QString method, bool newId) {
  co_return co_await orFallback(method, std::optional<Record>(), [&]() -> QCoro::Task<std::optional<Record>> {
    const RemoteTarget target = co_await RemoteTarget::select();
    // Changes this coroutine's own copy of row, so the caller never sees the new id except through
    // the returned record. Without newId the row goes out with whatever id it has, or none.
    if (newId) row["id"] = json::utf8(OldUtils::getUniqueID());
    const auto reply = co_await RemoteDB::instance().post(QStringLiteral("/create"), tableBody(table, row),
                                                          target.options());
    const auto data = createdData(reply);
    if (!data) co_return std::nullopt;
    co_return Record::fromJson(*data);
  });
}

// One new id goes into both the id field and the file part, which ties the two together. The WebP
// test needs 12 bytes: "RIFF" fills bytes 0 to 3 and "WEBP" bytes 8 to 11, with four bytes between
// them that aren't looked at.
std::vector<MultipartField> imageForm(const QByteArray& image) {
  const QByteArray id = OldUtils::getUniqueID().toUtf8();
  std::vector<MultipartField> form;
  form.push_back(MultipartField{"id", id, QString(), QByteArray()});
  // A WebP file says so; other callers' bytes go as they are, of no declared kind.
  const bool webp = image.size() >= 12 && image.startsWith("RIFF") && image.mid(8, 4) == "WEBP";
  form.push_back(MultipartField{"file_upload", image, QString::fromUtf8(id),
                                webp ? QByteArrayLiteral("image/webp") : QByteArrayLiteral("application/octet-stream")});
  return form;
}

// A job either opens the drawer or prints a picture, never both: with openDrawer set, source64 is
// ignored. The mac goes out as an array even though there is just one.
Json starJob(bool openDrawer, const QString& mac, const QString& source64) {
  Json job = Json::object();
  job["id"] = json::utf8(OldUtils::getUniqueID());
  Json macs = Json::array();
  macs.push_back(json::utf8(mac));
  job["mac"] = macs;
  if (openDrawer) {
    job["drawer"] = 1;
  } else {
    // source64 must be bare base64 text, since the data prefix is added here.
    job["logo"] = "data:image/jpeg;base64," + json::utf8(source64);
  }
  return job;
}

// The order of the text arguments differs from sendPush, and all four are QString, so a swapped
// pair would still compile.
Json pushNotice(const QString& apId, const QString& wpId, const QString& title, const QString& text) {
  Json message = Json::object();
  message["title"] = json::utf8(title);
  message["body"] = json::utf8(text);
  Json notice = Json::object();
  notice["ap_id"] = json::utf8(apId);
  notice["wp_id"] = json::utf8(wpId);
  notice["message"] = message;
  return notice;
}

// Looks at the first element only and searches the text form of its "response" for "error",
// case-sensitively. A missing reply or a body that is no filled array doesn't ask for a resend.
bool askedToResend(const std::optional<DioResponse>& reply) {
  if (!reply || !reply->data.is_array() || reply->data.empty()) return false;
  const Json& first = reply->data.front();
  return first.is_object() &&
         json::textForm(first.value("response", Json())).contains(QLatin1String("error"));
}

// Whole numbers only enter the statement text.
QString wholeNumber(const QString& text) {
  bool ok = false;
  // " 15 " gives 15; "1.5", "15 min" and empty text fail to parse and give 0. The number is
  // printed afresh, so no part of the original text reaches the SQL.
  const qlonglong value = text.trimmed().toLongLong(&ok);
  return QString::number(ok ? value : 0);
}

// Selects lines whose print delay has run out but which are still recent enough. With minutes 60
// and print_priority 15, a line dated 12:00 is picked after 12:15 and until just before 13:00.
// Both limits are strict, and lines with print_priority 0 or printed 0 are never picked.
QString printPriorityQuery(ConnectionType type, const QString& wpId, const QString& minutes) {
  const QString head =
      QStringLiteral("SELECT t_order.id FROM d_order JOIN t_order ON t_order.orderid = d_order.id WHERE ");
  // The two branches state the same conditions in different SQL dialects, so a change to one has
  // to be made in the other. Here the age in minutes is a difference in seconds divided by 60 as
  // whole numbers: 119 seconds count as 1.
  if (type == ConnectionType::remoteSqlite) {
    // This workplace's lines only, as on the back office: every terminal of
    // the venue asks, and one releasing another's lines would print them
    // twice, under its own signed-in employee.
    return head + QStringLiteral("(d_order.wpid=") + wholeNumber(wpId) +
           QStringLiteral(" AND (strftime('%s', now()) - strftime('%s', t_order.dt)) / 60 < ") +
           wholeNumber(minutes) +
           QStringLiteral(
               ") AND (t_order.print_priority>0 AND t_order.printed != 0 AND "
               "DATETIME(t_order.dt, '+' || t_order.print_priority || ' minutes') < now())");
  }
  // TIMESTAMPDIFF also counts full minutes only, which matches the whole-number division above.
  return head + QStringLiteral("(d_order.wpid=") + wholeNumber(wpId) +
         QStringLiteral(" AND TIMESTAMPDIFF(MINUTE, t_order.dt, now()) < ") + wholeNumber(minutes) +
         QStringLiteral(
             ") AND (t_order.print_priority>0 AND t_order.printed != 0  AND "
             "date_add(t_order.dt, INTERVAL t_order.print_priority MINUTE) < now())");
}

Json oneKeyDbRemoteSourceImplTyped(const char* key, const QString& value) {
  Json body = Json::object();
  body[key] = json::utf8(value);
  return body;
}

// Lets exceptions through; addImage turns them into a failed result.
QCoro::Task<ImageUploadResult> uploadImage(QByteArray image) {
  const RemoteTarget target = co_await RemoteTarget::select();
  const auto reply = co_await RemoteDB::instance().postMultipart(QStringLiteral("/addImage"),
                                                                 imageForm(image), target.options());
  ImageUploadResult result;
  result.ok = true;
  if (reply && reply->data.is_object()) {
    const Json url = reply->data.value("url", Json());
    // Without a url in the reply, value keeps its default.
    if (!url.is_null()) result.value = json::textForm(url);
  }
  co_return result;
}

// Takes the job by value because the closure refers to it across suspensions, when the caller's
// object may be gone.
QCoro::Task<std::optional<PrintQueue>> storePrintJob(PrintQueue job) {
  co_return co_await orFallback(QStringLiteral("addPrintQueue"), std::optional<PrintQueue>(),
                                [&]() -> QCoro::Task<std::optional<PrintQueue>> {
                                  const RemoteTarget target = co_await RemoteTarget::select();
                                  const auto reply = co_await RemoteDB::instance().post(
                                      QStringLiteral("/create"),
                                      tableBody(QStringLiteral("print_queue"), job.toJson()),
                                      target.options());
                                  const auto data = createdData(reply);
                                  if (!data) co_return std::nullopt;
                                  // Built from the server's row, so columns the server filled in
                                  // or changed show up in the answer.
                                  co_return PrintQueue::fromJson(*data);
                                });
}

QCoro::Task<bool> sendDeliveryStatus(Row status) {
  const RemoteTarget target = co_await RemoteTarget::select(true);
  const auto reply =
      co_await RemoteDB::instance().put(QStringLiteral("/setDeliveryOrderStatus"), status, target.options());
  // No reply is a refused token: the status was not stored either.
  if (!reply) co_return false;
  // The mere presence of "error" counts as a failure here, even with a null value, unlike in
  // claimPrintQueue. The message text becomes the exception's.
  if (reply->data.is_object() && reply->data.contains("error")) {
    failDbRemoteTyped(json::textForm(reply->data.value("message", Json())));
  }
  co_return true;
}

}  // namespace

// The one create call that makes no id: the caller has to put it into row when it needs to know it
// beforehand.
QCoro::Task<std::optional<SItem>> DBRemoteSourceImpl::createSItem(Row row) {
  return createRecord<SItem>(std::move(row), QStringLiteral("s_items"), QStringLiteral("createSItem"), false);
}

QCoro::Task<std::optional<SPicture>> DBRemoteSourceImpl::createSPicture(Row row) {
  return createRecord<SPicture>(std::move(row), QStringLiteral("s_pictures"),
                                QStringLiteral("createSPicture"), true);
}

QCoro::Task<std::optional<STimePrice>> DBRemoteSourceImpl::createSTimePrice(Row row) {
  return createRecord<STimePrice>(std::move(row), QStringLiteral("s_time_price"),
                                  QStringLiteral("createSTimePrice"), true);
}

QCoro::Task<std::optional<TMenuItem>> DBRemoteSourceImpl::createTMenuItem(Row row) {
  return createRecord<TMenuItem>(std::move(row), QStringLiteral("t_menu_items"),
                                 QStringLiteral("createTMenuItem"), true);
}

QCoro::Task<std::optional<TMenuShedule>> DBRemoteSourceImpl::createTMenuSchedule(Row row) {
  return createRecord<TMenuShedule>(std::move(row), QStringLiteral("t_menu_schedule"),
                                    QStringLiteral("createTMenuSchedule"), true);
}

QCoro::Task<std::optional<TTimePriceAp>> DBRemoteSourceImpl::createTimePriceAp(Row row) {
  return createRecord<TTimePriceAp>(std::move(row), QStringLiteral("t_time_price_ap"),
                                    QStringLiteral("createTimePriceAp"), true);
}

QCoro::Task<std::optional<SMenu>> DBRemoteSourceImpl::createMenu(Row row) {
  return createRecord<SMenu>(std::move(row), QStringLiteral("s_menu"), QStringLiteral("createMenu"), true);
}

QCoro::Task<std::optional<SPrinter>> DBRemoteSourceImpl::createSPrinter(Row row) {
  return createRecord<SPrinter>(std::move(row), QStringLiteral("s_printers"),
                                QStringLiteral("createSPrinter"), true);
}

QCoro::Task<std::optional<SPaymentDevice>> DBRemoteSourceImpl::createPaymentDevices(Row row) {
  return createRecord<SPaymentDevice>(std::move(row), QStringLiteral("s_payment_devices"),
                                      QStringLiteral("createPaymentDevices"), true);
}

QCoro::Task<std::optional<SClient>> DBRemoteSourceImpl::createSClient(Row row) {
  return createRecord<SClient>(std::move(row), QStringLiteral("s_clients"), QStringLiteral("createSClient"),
                               true);
}

// The exception is kept and handled after the try because co_await isn't allowed inside a catch
// block, and logging it has to be awaited.
QCoro::Task<ImageUploadResult> DBRemoteSourceImpl::addImage(QByteArray image) {
  std::exception_ptr error;
  ImageUploadResult result;
  try {
    result = co_await uploadImage(std::move(image));
  } catch (...) {
    error = std::current_exception();
  }
  if (error) {
    co_await logFailure(error, QStringLiteral("addImage"));
    result.ok = false;
    // On failure value carries the error description instead of a url, so callers must check ok
    // before using it.
    result.value = ExceptionUtils::describe(error);
  }
  co_return result;
}

// Not a coroutine itself: it writes the id and hands a copy to storePrintJob. The caller's job
// therefore has its id once this returns, even if the upload fails later, and needn't outlive the
// call.
QCoro::Task<std::optional<PrintQueue>> DBRemoteSourceImpl::addPrintQueue(PrintQueue& job) {
  job.id = OldUtils::getUniqueID();
  return storePrintJob(job);
}

QCoro::Task<bool> DBRemoteSourceImpl::updatePrintQueue(PrintQueue job) {
  co_return co_await orFallback(QStringLiteral("updatePrintQueue"), false, [&]() -> QCoro::Task<bool> {
    const RemoteTarget target = co_await RemoteTarget::select();
    Json data = job.toJson();
    // The image is left out of the update body, so a change to the job's other fields doesn't send
    // it again.
    data.erase("print_data_img");
    const auto reply = co_await RemoteDB::instance().put(
        QStringLiteral("/update"), tableBody(QStringLiteral("print_queue"), data), target.options());
    co_return reply && !reply->data.is_null();
  });
}

QCoro::Task<std::optional<bool>> DBRemoteSourceImpl::claimPrintQueue(QString id, QString claimant) {
  // The back office's table has no claim columns and takes no conditional update.
  if (!RemoteDB::pointsAtLocalServer() || id.isEmpty() || claimant.isEmpty()) co_return std::nullopt;
  co_return co_await orFallback(
      QStringLiteral("claimPrintQueue"), std::optional<bool>(), [&]() -> QCoro::Task<std::optional<bool>> {
        const RemoteTarget target = co_await RemoteTarget::select();
        Json data = Json::object();
        data["id"] = json::utf8(id);
        data[PrintQueue::claimedByColumn] = json::utf8(claimant);
        // Only the id and the claim are sent, so the update can't overwrite other columns of the
        // job with old values.
        const auto reply = co_await RemoteDB::instance().put(
            QStringLiteral("/update"), tableBody(QLatin1String(PrintQueue::table), data), target.options());
        // No usable answer leaves the claim undecided, which is why this is none and not false.
        if (!reply || !reply->data.is_object()) co_return std::nullopt;
        // The server refuses the claim of a terminal not meant to print the
        // job: another prints it.
        if (reply->data.contains("error") && !reply->data["error"].is_null()) co_return false;
        const Json stored = reply->data.value("data", Json());
        // An empty array means that no row took the claim, so the answer is a definite false.
        if (stored.is_array() && stored.empty()) co_return false;
        // A row that doesn't show the claim column proves nothing either way, so the outcome stays
        // unknown.
        if (!stored.is_object() || !stored.contains(PrintQueue::claimedByColumn)) co_return std::nullopt;
        // The server answers the row only to the terminal whose claim it took
        // (it stores the claim under the caller's sign-in).
        co_return true;
      });
}

// Answers the text form of the reply's "result". Empty text covers a failure, a missing reply and
// a body without that field alike.
QCoro::Task<QString> DBRemoteSourceImpl::addStarQueue(bool openDrawer, QString mac, QString source64) {
  co_return co_await orFallback(QStringLiteral("addStarQueue"), QString(), [&]() -> QCoro::Task<QString> {
    const RemoteTarget target = co_await RemoteTarget::select();
    // The job travels as one JSON text.
    const Json job(json::dump(starJob(openDrawer, mac, source64)).toStdString());
    const auto reply =
        co_await RemoteDB::instance().post(QStringLiteral("/addQueueToPrint"), job, target.options());
    if (!reply || reply->data.is_null()) co_return QString();
    const Json value = reply->data.is_object() ? reply->data.value("result", Json()) : Json();
    co_return value.is_null() ? QString() : json::textForm(value);
  });
}

QCoro::Task<QStringList> DBRemoteSourceImpl::getOrderListToPrintPriority(QString minutes) {
  co_return co_await orFallback(
      QStringLiteral("getOrderListToPrintPriority"), QStringList(), [&]() -> QCoro::Task<QStringList> {
        // The connection type decides the SQL dialect, so the endpoint is settled here and the
        // target is then read with current(), where the other calls use select().
        const ConnectionType type = co_await RemoteDB::setEndpoint();
        const RemoteTarget target = RemoteTarget::current();
        // Without a stored wpid the text is empty and wholeNumber makes it 0, so the query asks
        // for workplace 0.
        const QString wpId = SharedDB::instance().read(QStringLiteral("wpid")).value_or(QString());
        const auto reply = co_await RemoteDB::instance().post(
            QStringLiteral("/getReport"), oneKeyDbRemoteSourceImplTyped("query", printPriorityQuery(type, wpId, minutes)),
            target.options());
        QStringList ids;
        if (reply && reply->data.is_array()) {
          for (const Json& row : reply->data) {
            // Rows that are no objects or whose id isn't a JSON string are skipped one by one; the
            // rest of the list still counts.
            const auto id = row.is_object() ? row.find("id") : row.end();
            if (row.is_object() && id != row.end() && id->is_string())
              ids << json::qs(id->get<std::string>());
          }
        }
        co_return ids;
      });
}

QCoro::Task<> DBRemoteSourceImpl::sendPush(QString apId, QString text, QString title, QString wpId) {
  co_await logged(
      kDbRemoteTypedClass, QStringLiteral("sendPush"),
      [&]() -> QCoro::Task<> {
        // Built once, outside the resend branch, so both attempts carry the same notice.
        const Json notice = pushNotice(apId, wpId, title, text);
        RemoteTarget target = co_await RemoteTarget::select();
        const auto reply =
            co_await RemoteDB::instance().post(QStringLiteral("/push"), notice, target.options());
        // At most one resend: the second reply isn't looked at, so a lasting error can't loop. The
        // target is selected anew before it, in case the first one no longer holds.
        if (askedToResend(reply)) {
          target = co_await RemoteTarget::select();
          co_await RemoteDB::instance().post(QStringLiteral("/push"), notice, target.options());
        }
      },
      loggedOptions(true));
}

QCoro::Task<bool> DBRemoteSourceImpl::updateDeliveryStatus(Row status) {
  // The one call here that leaves both log outlets on. False covers a logged failure as well as a
  // missing reply.
  co_return co_await logged(
      kDbRemoteTypedClass, QStringLiteral("updateDeliveryStatus"), false,
      [&]() -> QCoro::Task<bool> { co_return co_await sendDeliveryStatus(std::move(status)); },
      loggedOptions(false));
}
