/*
 * Serves the requests that carry files, queue work, keep dumps or register accounts, and parses
 * the multipart bodies that the two file endpoints need. Many branches record the request in a
 * list on the account and answer at once, whereas a delivery status is written to the
 * d_order_delivery table. Registration takes two calls in order: preregistration hands out a key,
 * and registration uses it up. Refusals are JSON replies with a message, some with an error code
 * as well.
 */
#include <QRegularExpression>

#include "support/back_office_account.h"
#include "support/simulated_back_office.h"
#include "support/xlsx_test_reader.h"

// The back office's image, cloud-printer, push, delivery-status, dump,
// registration and assistant endpoints.

namespace {

// Callers pass a null Json for a missing field, so a missing, null or empty value can be tested
// with isEmpty().
QString textOf(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return QString();
  return QString::fromStdString(value.dump());
}

Json message(const char* text) {
  Json reply = Json::object();
  reply["message"] = text;
  return reply;
}

// Takes the boundary quoted or bare and stops at a quote or semicolon: boundary="abc"; charset=x
// gives abc. Letter case is kept, because the delimiters in the body must match it exactly.
QByteArray boundaryOf(const QByteArray& contentType) {
  static const QRegularExpression boundary(QStringLiteral("boundary=\"?([^\";]+)\"?"));
  const auto match = boundary.match(QString::fromLatin1(contentType));
  return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

QString dispositionValue(const QByteArray& headers, const char* name) {
  // The leading semicolon or space keeps a search for name from matching inside filename="...".
  const QRegularExpression pattern(QStringLiteral("[; ]%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)));
  const auto match = pattern.match(QString::fromUtf8(headers));
  return match.hasMatch() ? match.captured(1) : QString();
}

// The name must be passed in lower case, since the header's own name is lowered before the
// comparison. Lines are split at the line feed alone, and trimming removes the carriage return
// that is left.
QByteArray headerValue(const QByteArray& headers, const QByteArray& name) {
  for (const QByteArray& line : headers.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == name) return line.mid(colon + 1).trimmed();
  }
  return {};
}

}  // namespace

// Steps from delimiter to delimiter and keeps each named part. A body that is not multipart, or
// has no boundary, gives an empty form, which the callers answer as a missing file. When two parts
// share a name, the later one replaces the earlier.
BackOfficeAccount::Form BackOfficeAccount::parseMultipart(const QByteArray& contentType, const QByteArray& body) {
  Form form;
  if (!contentType.toLower().startsWith("multipart/form-data")) return form;
  const QByteArray boundary = boundaryOf(contentType);
  if (boundary.isEmpty()) return form;
  const QByteArray delimiter = "--" + boundary;
  qsizetype at = body.indexOf(delimiter);
  while (at >= 0) {
    qsizetype start = at + delimiter.size();
    if (body.mid(start, 2) == "--") break;  // the closing delimiter
    start += 2;                             // CRLF after the delimiter
    // The line break before a delimiter belongs to the delimiter, so searching for both together
    // keeps it out of the file's bytes. A part with no delimiter after it is dropped as cut off.
    const qsizetype next = body.indexOf("\r\n" + delimiter, start);
    if (next < 0) break;
    const QByteArray part = body.mid(start, next - start);
    const qsizetype split = part.indexOf("\r\n\r\n");
    if (split >= 0) {
      const QByteArray headers = part.left(split);
      const QString name = dispositionValue(headers, "name");
      FormPart value;
      value.fileName = dispositionValue(headers, "filename");
      value.contentType = headerValue(headers, "content-type");
      // Skips the four bytes of the blank line between headers and content.
      value.bytes = part.mid(split + 4);
      if (!name.isEmpty()) form[name] = value;
    }
    // Moves past the line break to the delimiter itself, where the next round expects to stand.
    // With delimiter "--b" at 0, the first part starts at 5.
    at = next + 2;
  }
  return form;
}

std::optional<ScriptedReply> BackOfficeAccount::handleUploads(const QString& endpoint, const RecordedRequest& request,
                                                              const Json& body) {
  if (endpoint == QLatin1String("addImage")) {
    const Form form = parseMultipart(request.header(QStringLiteral("content-type")).toLatin1(), request.body);
    const auto file = form.find(QStringLiteral("file_upload"));
    const auto id = form.find(QStringLiteral("id"));
    // A file name is what makes the part an upload; a plain field called file_upload is refused.
    if (file == form.end() || file->second.fileName.isEmpty() || id == form.end()) {
      Json reply = Json::object();
      reply["error"] = "108";
      reply["message"] = "No file uploaded";
      return ScriptedReply::ofJson(reply);
    }
    images_.push_back(form);
    Json reply = message("success");
    reply["url"] = "https://images.velmar.test/" + id->second.bytes.toStdString() + ".jpg";
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("excelToJSON")) {
    const Form form = parseMultipart(request.header(QStringLiteral("content-type")).toLatin1(), request.body);
    const auto file = form.find(QStringLiteral("file_upload"));
    Json reply = Json::object();
    if (file == form.end() || file->second.fileName.isEmpty() || !form.count(QStringLiteral("id"))) {
      reply["error"] = "108";
      reply["message"] = "No file uploaded";
      return ScriptedReply::ofJson(reply);
    }
    // Recorded before it is read, so a test also sees a workbook that fails to parse.
    workbooks_.push_back(form);
    try {
      return ScriptedReply::ofJson(readXlsxSheets(file->second.bytes, workbookEmptyAsText_));
    } catch (const std::exception& e) {
      // The reader's exception becomes an error reply with its text, so it does not leave the
      // handler.
      reply["error"] = "109";
      reply["message"] = e.what();
      return ScriptedReply::ofJson(reply);
    }
  }
  if (endpoint == QLatin1String("addQueueToPrint")) {
    starJobs_.push_back(body);
    Json reply = Json::object();
    reply["result"] = "queued";
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("push")) {
    pushes_.push_back(body);
    Json item = Json::object();
    item["response"] = "sent";
    return ScriptedReply::ofJson(Json::array({item}));
  }
  if (endpoint == QLatin1String("setDeliveryOrderStatus")) {
    // The terminal names the delivery by its order (the record's d_order_id);
    // the record's own id is another.
    Json args = Json::array();
    args.push_back(body.value("id", Json()));
    const Json records = run(QStringLiteral("SELECT id FROM d_order_delivery WHERE d_order_id=?"), args);
    if (records.empty()) {
      Json reply = Json::object();
      reply["error"] = "404";
      reply["message"] = "Delivery order not found";
      return ScriptedReply::ofJson(reply);
    }
    // The row takes just the fields that the request names; an absent one is not sent on as null.
    Json row = Json::object();
    for (const char* key : {"cancel_reason", "cooktime"}) {
      if (body.contains(key)) row[key] = body[key];
    }
    // The status of a delivery is kept in its status_id column.
    if (body.contains("status")) row["status_id"] = body["status"];
    // Every delivery record found for the order gets the same change, with only the id swapped in
    // each round.
    for (const Json& record : records) {
      row["id"] = record.value("id", Json());
      storeRow(QStringLiteral("d_order_delivery"), row, true);
    }
    return ScriptedReply::ofJson(message("success"));
  }
  if (endpoint == QLatin1String("addDump")) {
    dumps_.push_back(body);
    return ScriptedReply::ofJson(message("success"));
  }
  if (endpoint == QLatin1String("addLocalDump")) {
    localDumps_.push_back(body);
    return ScriptedReply::ofJson(message("success"));
  }
  if (endpoint == QLatin1String("getDumpList")) {
    Json list = Json::array();
    for (const Json& dump : dumps_) {
      // The list gives a path in place of the dump's content: id 5 becomes "dumps/5". getDump
      // builds the same path to find the dump again, so the two must stay alike.
      Json entry = dump;
      entry["data"] = "dumps/" + textOf(dump.value("id", Json())).toStdString();
      list.push_back(entry);
    }
    Json reply = Json::object();
    reply["data"] = list;
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("getDump")) {
    const QString url = textOf(body.value("url", Json()));
    for (const Json& dump : dumps_) {
      if (QStringLiteral("dumps/") + textOf(dump.value("id", Json())) != url) continue;
      Json reply = Json::object();
      reply["data"] = dump.value("data", Json());
      return ScriptedReply::ofJson(reply);
    }
    ScriptedReply empty;
    return empty;  // an unknown dump: a reply without a body
  }
  if (endpoint == QLatin1String("preregistration")) {
    // Checked first, so a refused request uses up no key.
    if (textOf(body.value("name", Json())).isEmpty()) return ScriptedReply::ofJson(message("Name is required"));
    hashKeys_ << QStringLiteral("hk-%1").arg(hashKeys_.size() + 1);
    preregistrations_[hashKeys_.last()] = body;
    Json reply = Json::object();
    reply["hashkey"] = hashKeys_.last().toStdString();
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("registration")) {
    // A key registers one account, a business of its own: its login signs in
    // to that account's data from then on, never to this one's.
    const QString key = textOf(body.value("hashkey", Json()));
    if (!hashKeys_.contains(key)) return ScriptedReply::ofJson(message("Invalid hash key"));
    Json registration = body;
    // The registrar gets both steps in one object, with the earlier body nested under
    // "preregistration".
    registration["preregistration"] = preregistrations_[key];
    // A missing registrar and one that refuses give the same answer. The key is dropped only after
    // success, so the terminal can try again with another login and the same key.
    if (!registrar_ || !registrar_(registration)) return ScriptedReply::ofJson(message("Login is taken"));
    hashKeys_.removeOne(key);
    preregistrations_.erase(key);
    return ScriptedReply::ofJson(message("success"));
  }
  if (endpoint == QLatin1String("account/check-username")) {
    Json reply = Json::object();
    reply["available"] = !holdsLogin(textOf(body.value("username", Json())));
    return ScriptedReply::ofJson(reply);
  }
  // Has to stand after the other endpoints: without an assistant, the two below count as unknown
  // while those above still answer.
  if (!assistant_) return std::nullopt;
  if (endpoint == QLatin1String("AIChat")) {
    Json reply = Json::object();
    reply["response"] = assistant_(textOf(body.value("message", Json()))).toStdString();
    return ScriptedReply::ofJson(reply);
  }
  if (endpoint == QLatin1String("AIDataUpload")) return ScriptedReply::ofJson(message("success"));
  return std::nullopt;
}
