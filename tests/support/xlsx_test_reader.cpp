#include "support/xlsx_test_reader.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <minizip/unzip.h>

#include <stdexcept>

namespace {

// The entries of one zip archive, read whole.
class XlsxArchive {
 public:
  explicit XlsxArchive(const QByteArray& bytes) {
    if (!file_.open() || file_.write(bytes) != bytes.size() || !file_.flush()) {
      throw std::runtime_error("xlsx: no temporary file");
    }
    zip_ = unzOpen64(QFile::encodeName(file_.fileName()).constData());
    if (!zip_) throw std::runtime_error("xlsx: not a zip archive");
  }
  ~XlsxArchive() {
    if (zip_) unzClose(zip_);
  }
  XlsxArchive(const XlsxArchive&) = delete;
  XlsxArchive& operator=(const XlsxArchive&) = delete;

  bool has(const QByteArray& name) { return unzLocateFile(zip_, name.constData(), 1) == UNZ_OK; }

  QByteArray read(const QByteArray& name) {
    if (!has(name)) throw std::runtime_error("xlsx: no entry " + name.toStdString());
    if (unzOpenCurrentFile(zip_) != UNZ_OK) throw std::runtime_error("xlsx: cannot open " + name.toStdString());
    QByteArray content;
    char buffer[65536];
    int got = 0;
    while ((got = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) content.append(buffer, got);
    unzCloseCurrentFile(zip_);
    if (got < 0) throw std::runtime_error("xlsx: damaged entry " + name.toStdString());
    return content;
  }

 private:
  QTemporaryFile file_;
  unzFile zip_ = nullptr;
};

// "BC12" -> column 54 (0-based), row 11 (0-based).
bool cellPosition(QStringView reference, int& column, int& row) {
  column = 0;
  qsizetype i = 0;
  while (i < reference.size() && reference[i].isLetter()) {
    column = column * 26 + (reference[i].toUpper().unicode() - 'A' + 1);
    ++i;
  }
  bool ok = false;
  row = reference.mid(i).toInt(&ok) - 1;
  --column;
  return ok && column >= 0 && row >= 0;
}

QString allText(QXmlStreamReader& xml, const QString& until) {
  QString text;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement() && xml.name() == until) break;
    if (xml.isStartElement() && xml.name() == QStringLiteral("rPh")) xml.skipCurrentElement();
    if (xml.isStartElement() && xml.name() == QStringLiteral("t")) text += xml.readElementText();
  }
  return text;
}

QStringList sharedStrings(XlsxArchive& archive) {
  QStringList strings;
  if (!archive.has("xl/sharedStrings.xml")) return strings;
  QXmlStreamReader xml(archive.read("xl/sharedStrings.xml"));
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == QStringLiteral("si")) strings.append(allText(xml, QStringLiteral("si")));
  }
  return strings;
}

Json numberCell(const QString& text) {
  bool whole = false;
  const qint64 n = text.toLongLong(&whole);
  if (whole) return n;
  bool ok = false;
  const double d = text.toDouble(&ok);
  if (ok && d == static_cast<double>(static_cast<qint64>(d)) && std::abs(d) < 1e15) return static_cast<qint64>(d);
  return ok ? Json(d) : Json(text.toStdString());
}

Json readSheet(const QByteArray& content, const QStringList& strings, bool emptyAsText) {
  const Json empty = emptyAsText ? Json("") : Json();
  std::vector<std::vector<Json>> rows;
  QXmlStreamReader xml(content);
  int rowIndex = -1;
  int nextColumn = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    if (xml.name() == QStringLiteral("row")) {
      bool ok = false;
      const int r = xml.attributes().value(QStringLiteral("r")).toInt(&ok) - 1;
      rowIndex = ok ? r : rowIndex + 1;
      nextColumn = 0;
      if (static_cast<int>(rows.size()) <= rowIndex) rows.resize(rowIndex + 1);
      continue;
    }
    if (xml.name() != QStringLiteral("c") || rowIndex < 0) continue;
    int column = nextColumn;
    int row = rowIndex;
    const QStringView reference = xml.attributes().value(QStringLiteral("r"));
    if (!reference.isEmpty() && !cellPosition(reference, column, row)) throw std::runtime_error("xlsx: bad cell name");
    const QString type = xml.attributes().value(QStringLiteral("t")).toString();
    Json value = empty;
    bool hasValue = false;
    QString raw;
    while (!xml.atEnd()) {
      xml.readNext();
      if (xml.isEndElement() && xml.name() == QStringLiteral("c")) break;
      if (!xml.isStartElement()) continue;
      if (xml.name() == QStringLiteral("v")) {
        raw = xml.readElementText();
        hasValue = true;
      } else if (xml.name() == QStringLiteral("is")) {
        raw = allText(xml, QStringLiteral("is"));
        hasValue = true;
      }
    }
    if (hasValue) {
      if (type == QStringLiteral("s")) {
        const int at = raw.toInt();
        if (at < 0 || at >= strings.size()) throw std::runtime_error("xlsx: no shared string");
        value = strings.at(at).toStdString();
      } else if (type == QStringLiteral("inlineStr") || type == QStringLiteral("str") || type == QStringLiteral("e")) {
        value = raw.toStdString();
      } else if (type == QStringLiteral("b")) {
        value = raw == QStringLiteral("1");
      } else {
        value = numberCell(raw);
      }
    }
    if (static_cast<int>(rows.size()) <= row) rows.resize(row + 1);
    std::vector<Json>& cells = rows[row];
    if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1, empty);
    cells[column] = value;
    nextColumn = column + 1;
  }
  if (xml.hasError()) throw std::runtime_error("xlsx: " + xml.errorString().toStdString());
  size_t width = 0;
  for (const auto& cells : rows) width = std::max(width, cells.size());
  Json sheet = Json::array();
  for (auto& cells : rows) {
    cells.resize(width, empty);
    for (Json& cell : cells) {
      if (cell.is_null()) cell = empty;
    }
    sheet.push_back(Json(cells));
  }
  return sheet;
}

}  // namespace

Json readXlsxSheets(const QByteArray& bytes, bool emptyAsText) {
  XlsxArchive archive(bytes);
  // Relation id -> the sheet's entry in the archive.
  QHash<QString, QByteArray> targets;
  {
    QXmlStreamReader xml(archive.read("xl/_rels/workbook.xml.rels"));
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement() || xml.name() != QStringLiteral("Relationship")) continue;
      QString target = xml.attributes().value(QStringLiteral("Target")).toString();
      target = target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
      targets.insert(xml.attributes().value(QStringLiteral("Id")).toString(), target.toUtf8());
    }
  }
  const QStringList strings = sharedStrings(archive);
  Json sheets = Json::object();
  QXmlStreamReader xml(archive.read("xl/workbook.xml"));
  QList<std::pair<QString, QByteArray>> order;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement() || xml.name() != QStringLiteral("sheet")) continue;
    QString id;
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
      if (attribute.name() == QStringLiteral("id")) id = attribute.value().toString();
    }
    order.append({xml.attributes().value(QStringLiteral("name")).toString(), targets.value(id)});
  }
  if (xml.hasError()) throw std::runtime_error("xlsx: " + xml.errorString().toStdString());
  for (const auto& [name, entry] : order) {
    sheets[name.toStdString()] = readSheet(archive.read(entry), strings, emptyAsText);
  }
  return sheets;
}
