/*
 * Reads and writes printers. On reading, fromJson also derives what the stored texts mean: print
 * type, paper size, line width and whether the printer is online. These results are not written
 * back, and the online state is judged once, at the moment of reading, so it does not change as
 * the record ages.
 */
#include "data/models/s_printer.h"

#include <QDateTime>

#include <array>
#include <stdexcept>

#include "core/clock.h"

namespace {

// The limit is inclusive: an answer 300 seconds old still counts as online, one of 301 does not.
constexpr qint64 onlineWindowSeconds = 300;

// An unknown name gives no value, but the text itself stays in typePrint, so a save keeps it.
std::optional<AppPrintType> printType(const QString& name) {
  if (name == QLatin1String("text")) return AppPrintType::text;
  if (name == QLatin1String("image")) return AppPrintType::image;
  return std::nullopt;
}

std::optional<AppPrinterPaperSize> paperSizeByName(const QString& name) {
  if (name == QLatin1String("mm80")) return AppPrinterPaperSize::mm80;
  if (name == QLatin1String("mm58")) return AppPrinterPaperSize::mm58;
  return std::nullopt;
}

// Accepts the time with a space between date and time first, then the ISO form. A missing or
// unreadable time means offline, not an error.
bool answeredRecently(const std::optional<QString>& lastDt) {
  if (!lastDt) return false;
  // This form carries no zone, so Qt takes it as local time.
  QDateTime at = QDateTime::fromString(*lastDt, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (!at.isValid()) at = QDateTime::fromString(*lastDt, Qt::ISODateWithMs);
  if (!at.isValid()) return false;
  // With a last answer at 12:00:00 and the clock at 12:04:00 the difference is 240, which is
  // online. A time ahead of the clock gives a negative number and passes too.
  return at.secsTo(Clock::instance().now()) <= onlineWindowSeconds;
}

Json orTextSPrinter(const QString& value, const char* fallback) {
  return json::utf8(value.isNull() ? QString::fromLatin1(fallback) : value);
}

}  // namespace

// On 58 mm paper no text size gives 30, "32" gives 32 and "abc" gives 12. On any other paper, an
// unknown one included, no text size gives 45, "42" gives 42 and "abc" throws.
int SPrinter::lineWidthFor(std::optional<AppPrinterPaperSize> paper, const std::optional<QString>& textSize) {
  const bool empty = !textSize || textSize->isEmpty();
  bool ok = false;
  // The empty case is settled first, so an absent textSize is never dereferenced.
  const int parsed = empty ? 0 : textSize->toInt(&ok);
  if (paper == AppPrinterPaperSize::mm58) return empty ? 30 : (ok ? parsed : 12);
  if (empty) return 45;
  if (!ok) throw std::invalid_argument("text_size is not an integer: " + json::utf8(*textSize));
  return parsed;
}

SPrinter SPrinter::fromJson(const Json& row) {
  SPrinter p;
  p.id = json::text(row, "id");
  p.idout = json::text(row, "idout");
  p.idlink = json::text(row, "idlink");
  p.guid = json::text(row, "guid");
  p.parentid = json::text(row, "parentid");
  p.isgroup = json::text(row, "isgroup");
  p.name = json::text(row, "name");
  p.sysname = json::text(row, "sysname");
  p.dtedit = json::optText(row, "dtedit");
  p.type = json::text(row, "type");
  p.ip = json::text(row, "ip");
  p.mac = json::text(row, "mac");
  p.port = json::text(row, "port");
  p.typePrint = json::text(row, "type_print");
  p.paperSize = json::text(row, "paper_size");
  p.codePage = json::text(row, "code_page");
  p.fontSize = json::text(row, "font_size");
  p.textSize = json::text(row, "text_size");
  p.extra = json::text(row, "extra");
  p.markDeleted = json::text(row, "mark_deleted");
  // Read strictly, unlike the other columns: a number or object here throws and no record is
  // returned.
  if (row.contains("last_dt_online") && !row["last_dt_online"].is_null()) {
    if (!row["last_dt_online"].is_string()) throw std::invalid_argument("last_dt_online is not text");
    p.lastDtOnline = json::qs(row["last_dt_online"].get<std::string>());
  }
  // The derived values come last because they use fields set above, and the line width needs the
  // paper size found just before it.
  p.printTypeValue = printType(p.typePrint);
  p.paperSizeValue = paperSizeByName(p.paperSize);
  // Uses optText instead of p.textSize, because text turns a missing column into "null", which is
  // not an integer and would throw on paper other than 58 mm.
  p.lineWidth = lineWidthFor(p.paperSizeValue, json::optText(row, "text_size"));
  p.isOnline = answeredRecently(p.lastDtOnline);
  return p;
}

Json SPrinter::toJson() const {
  Json j = Json::object();
  j["id"] = orTextSPrinter(id, "");
  j["idout"] = orTextSPrinter(idout, "");
  j["idlink"] = orTextSPrinter(idlink, "");
  j["guid"] = orTextSPrinter(guid, "");
  // A null parentid or isgroup falls back to "0", while the ids above fall back to empty text.
  j["parentid"] = orTextSPrinter(parentid, "0");
  j["isgroup"] = orTextSPrinter(isgroup, "0");
  j["name"] = json::utf8(name);
  j["sysname"] = json::utf8(sysname);
  if (dtedit) j["dtedit"] = json::utf8(*dtedit);
  j["type"] = json::utf8(type);
  j["ip"] = json::utf8(ip);
  j["mac"] = json::utf8(mac);
  j["port"] = json::utf8(port);
  j["type_print"] = json::utf8(typePrint);
  j["paper_size"] = json::utf8(paperSize);
  j["code_page"] = json::utf8(codePage);
  j["font_size"] = json::utf8(fontSize);
  j["text_size"] = json::utf8(textSize);
  j["extra"] = json::utf8(extra);
  j["mark_deleted"] = orTextSPrinter(markDeleted, "0");
  // Without a time the key is still written, as null; dtedit is left out instead.
  j["last_dt_online"] = lastDtOnline ? Json(json::utf8(*lastDtOnline)) : Json();
  return j;
}

// Carries only the id and the time of the last answer, so the printer's settings play no part in
// such an update.
Json SPrinter::toLastDtJson() const {
  Json j = Json::object();
  j["id"] = orTextSPrinter(id, "");
  j["last_dt_online"] = lastDtOnline ? Json(json::utf8(*lastDtOnline)) : Json();
  return j;
}
