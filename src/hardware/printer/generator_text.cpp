/*
 * Lays out a document as lines meant for a paper width of textSize characters. templateToList
 * hands each template line to expandLine, which checks its condition, strips the command down to
 * its argument, fills the placeholders and appends to one shared output list; forRow does the same
 * for the items of a list. The aligning methods build on each other: row3 on splitAndAlignTextRow,
 * and that on splitAndAlignText and row. Errors thrown below end up in templateToList, except that
 * replaceVariableToData logs its own and returns what it has filled so far.
 */
#include "hardware/printer/generator_text.h"

#include <QRegularExpression>

#include <stdexcept>

#include "core/errors/exception_utils.h"

namespace {

const QString kGeneratorTextClass = QStringLiteral("GeneratorText");

void logFailureGeneratorText(const char* method) {
  ExceptionUtils::logRuntime(std::current_exception(), QString(), kGeneratorTextClass, QLatin1String(method));
}

// Markers take no room on paper; each counts once per text.
int markerWidth(const QString& text, std::initializer_list<const char*> markers) {
  int width = 0;
  for (const char* marker : markers) {
    const QLatin1String m(marker);
    if (text.contains(m)) width += m.size();
  }
  return width;
}

// "#bTotal#r" gives 4, so a caller that pads to textSize + 4 characters fills textSize columns on
// paper.
int allMarkersWidth(const QString& text) {
  return markerWidth(text, {"#u+", "#u-", "#b", "#r", "#h", "%b"});
}

// A null becomes an empty text, which dropsLine and forRow then treat as nothing to print.
QString valueText(const Json& value) {
  if (value.is_null()) return {};
  return json::textForm(value);
}

}  // namespace

GeneratorText::GeneratorText(int size, QString currencySymbol)
    : textSize(size), currencySymbol_(std::move(currencySymbol)) {}

// Finds the first "&name(" anywhere in the line and returns it without the bracket: "&row3(" gives
// "&row3". Empty means the line has no command.
QString GeneratorText::getLineFunction(const QString& line) {
  static const QRegularExpression command(QStringLiteral("&\\w+\\("));
  const auto match = command.match(line);
  if (!match.hasMatch()) return {};
  QString name = match.captured(0);
  name.chop(1);
  return name;
}

QString GeneratorText::replaceVariableToData(const QString& value, const Json& data) const {
  static const QRegularExpression placeholder(QStringLiteral("\\{(.*?)\\}"));
  QString filled = value;
  try {
    // The keys are read from the untouched value while the replacing is done in filled, so braces
    // that arrive with the data add no keys to look up.
    auto matches = placeholder.globalMatch(value);
    while (matches.hasNext()) {
      const QString key = matches.next().captured(1);
      const QString braced = QLatin1Char('{') + key + QLatin1Char('}');
      if (!key.contains(QLatin1Char('.'))) {
        if (!data.is_object() || !data.contains(json::utf8(key))) return {};
        filled.replace(braced, valueText(data.at(json::utf8(key))));
        continue;
      }
      // A dotted key is followed one map at a time from the top of the data; a step that is
      // missing or is not a map empties the text as well.
      const Json* node = &data;
      for (const QString& part : key.split(QLatin1Char('.'))) {
        if (!node->is_object()) return {};
        auto it = node->find(json::utf8(part));
        if (it == node->end()) return {};
        node = &*it;
      }
      filled.replace(braced, valueText(*node).replace(QLatin1Char(','), QStringLiteral("^^")));
    }
  } catch (...) {
    logFailureGeneratorText("replaceVariableToData");
  }
  return filled;
}

// Pads but never cuts: a value already wider than the line comes back as it is. Left alignment
// adds no trailing blanks.
QString GeneratorText::text(const QString& value, AppPrinterAlignment align) const {
  if (value.isEmpty()) return {};
  switch (align) {
    case AppPrinterAlignment::left:
      return value;
    case AppPrinterAlignment::right:
      return value.rightJustified(textSize, QLatin1Char(' '));
    case AppPrinterAlignment::center: {
      // The markers widen the target, so the blanks are shared out over what is really printed.
      // With textSize 10, "#bABC#r" has 7 characters and 4 of markers: leftWidth is 7 + 7 / 2 =
      // 10, which puts 3 blanks before, and filling up to 14 puts 4 after.
      const int markers = allMarkersWidth(value);
      const int leftWidth = int(value.size()) + (textSize + markers - int(value.size())) / 2;
      return value.rightJustified(leftWidth, QLatin1Char(' '))
          .leftJustified(textSize + markers, QLatin1Char(' '));
    }
  }
  return value;
}

// Breaks at the last blank within the first textSize characters and drops that blank; a word with
// no blank there is cut at textSize. At 10, "Green tea large" gives "Green tea" and "large". The
// result has at least one entry, even for an empty value, which splitAndAlignTextRow needs for its
// last(). textSize must be above zero, or the loop would not end.
QStringList GeneratorText::splitAndAlignText(const QString& value, AppPrinterAlignment align) const {
  if (value.size() <= textSize) return {text(value, align)};
  QStringList lines;
  QString rest = value;
  while (rest.size() > textSize) {
    const qsizetype blank = rest.left(textSize).lastIndexOf(QLatin1Char(' '));
    if (blank >= 0) {
      lines << text(rest.left(blank), align);
      rest = rest.mid(blank + 1);
    } else {
      lines << text(rest.left(textSize), align);
      rest = rest.mid(textSize);
    }
  }
  lines << text(rest, align);
  return lines;
}

// Puts right against the right edge by padding left up to it. At textSize 20, "Tea" and "#b5.00"
// pad left to 20 + 2 - 6 = 16, so the string has 22 characters and prints as 20. If left is longer
// than its share nothing is cut and the row runs over, so splitAndAlignTextRow checks the fit
// first.
QString GeneratorText::row(const QString& left, const QString& right) const {
  const qsizetype newline = left.indexOf(QLatin1Char('\n'));
  const QString first = newline < 0 ? left : left.left(newline);
  const int rightMarkers = markerWidth(right, {"#u+", "#u-", "#b", "#r"});
  const int bold = left.contains(QLatin1String("%b")) ? 2 : 0;
  QString line =
      first.leftJustified(textSize + rightMarkers + bold - int(right.size()), QLatin1Char(' ')) + right;
  // Only the text before the first line break shares the row with right; the rest follows below
  // it.
  if (newline >= 0) line += QLatin1Char('\n') + left.mid(newline + 1);
  return line;
}

// Splits the longer side. A longer right has left beside its first piece; otherwise right stands
// beside the last piece of left. When the two do not fit together each gets its own row: at
// textSize 20, a left of 20 characters and "5.00" make two rows. A left of 16 still fits, with no
// blank between them.
QStringList GeneratorText::splitAndAlignTextRow(const QString& left, const QString& right) const {
  QStringList lines;
  if (left.size() < right.size()) {
    const QStringList pieces = splitAndAlignText(right);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        lines << row(QString(), pieces[i]);
      } else if (textSize - left.size() - pieces[i].size() < 0) {
        lines << row(left, QString()) << row(QString(), pieces[i]);
      } else {
        lines << row(left, pieces[i]);
      }
    }
    return lines;
  }
  const QStringList pieces = splitAndAlignText(left);
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) lines << row(pieces[i], QString());
  const QString& last = pieces.last();
  if (textSize - right.size() - last.size() < 0) {
    lines << row(last, QString()) << row(QString(), right);
  } else {
    lines << row(last, right);
  }
  return lines;
}

// The second cell ends at 70 percent of the width and the third at the right edge. At textSize 40,
// k is 28: "Tea" is padded to 27, "2" takes column 28 and is padded to 9, and "5.00" ends at 40. A
// long first cell is split by splitAndAlignTextRow, so the one returned string may hold several
// lines.
QString GeneratorText::row3(const QString& first, const QString& second, const QString& third) const {
  const int k = textSize * 70 / 100;
  const QString left = first.leftJustified(k - int(second.size()), QLatin1Char(' '));
  const QString right =
      second.leftJustified(textSize + int(second.size()) - k - int(third.size()), QLatin1Char(' ')) + third;
  return splitAndAlignTextRow(left, right).join(QLatin1Char('\n'));
}

QString GeneratorText::hr(const QString& value) const {
  return value.repeated(textSize);
}

// Compares text, not numbers. With the symbol "$", both "0.00" and "$ 0.00" drop the line, while
// "$0.00" without the blank keeps it.
bool GeneratorText::dropsLine(const QString& condition) const {
  static const QStringList zeros = {QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral("0.000"),
                                    QStringLiteral("0.0000")};
  if (condition.isEmpty() || condition == QLatin1String("0") || condition == QLatin1String("null"))
    return true;
  if (condition.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return true;
  for (const QString& zero : zeros) {
    if (condition == zero || condition == currencySymbol_ + QLatin1Char(' ') + zero) return true;
  }
  return false;
}

QStringList GeneratorText::templateToList(const QString& templateText, const Json& data,
                                          bool usePrinterMethods) const {
  if (!data.is_object() || data.empty()) {
    // A template printed without data would show its own commands on paper.
    ExceptionUtils::logRuntime(QStringLiteral("the document has no data"), QString(), kGeneratorTextClass,
                               QStringLiteral("templateToList"));
    return {};
  }
  try {
    QStringList out;
    // The lines share one list that is given up on an exception, so one failing line costs the
    // whole document, not just itself.
    for (const QString& line : templateText.split(QLatin1Char('\n')))
      expandLine(line, data, usePrinterMethods, out);
    return out;
  } catch (...) {
    logFailureGeneratorText("templateToList");
    return {QStringLiteral("error")};
  }
}

void GeneratorText::expandLine(const QString& rawLine, const Json& data, bool usePrinterMethods,
                               QStringList& out) const {
  QString line = rawLine;
  while (!line.isEmpty() && line.front().isSpace()) line.remove(0, 1);
  if (line.isEmpty()) return;
  const QString command = getLineFunction(line);

  const QStringList parts = line.split(QStringLiteral("??"));
  if (parts.size() == 2) {
    if (dropsLine(replaceVariableToData(parts[1].trimmed(), data))) return;
    line = parts[0];
  }
  // Plain text is printed as written: placeholders in it are not filled.
  if (command.isEmpty()) {
    out << line.trimmed();
    return;
  }

  QString argument = line;
  while (!argument.isEmpty() && argument.back().isSpace()) argument.chop(1);
  argument.remove(command + QLatin1Char('('));
  argument.chop(1);
  argument.remove(QLatin1Char('"'));

  // A piece left with nothing but its style markers (a bold title that came
  // out empty) prints no line: the marker alone would be a blank row.
  const auto filledPieces = [&] {
    // The template is already split into lines, so a line break found here came with the data.
    QStringList pieces = replaceVariableToData(argument, data).split(QLatin1Char('\n'));
    pieces.removeIf([](const QString& piece) { return !piece.isEmpty() && allMarkersWidth(piece) == piece.size(); });
    return pieces;
  };
  if (command == QLatin1String("&textLeft")) {
    for (const QString& piece : filledPieces())
      if (!piece.isEmpty()) out << piece;
  } else if (command == QLatin1String("&textRight")) {
    for (const QString& piece : filledPieces())
      if (!piece.isEmpty()) out << (usePrinterMethods ? piece : text(piece, AppPrinterAlignment::right));
  } else if (command == QLatin1String("&textCenter")) {
    for (const QString& piece : filledPieces()) {
      if (piece.isEmpty()) continue;
      if (usePrinterMethods) {
        out << piece;
      } else {
        out << splitAndAlignText(piece, AppPrinterAlignment::center);
      }
    }
  } else if (command == QLatin1String("&hr")) {
    if (!argument.isEmpty()) out << hr(argument.left(1));
  } else if (command == QLatin1String("&br")) {
    out << QStringLiteral(" ");
  } else if (command == QLatin1String("&row")) {
    const QString filled = replaceVariableToData(argument, data);
    if (usePrinterMethods) {
      out << filled;
      return;
    }
    // A ";" inside a value separates cells too. Any count other than two is laid out as one left
    // text, semicolons included.
    const QStringList cells = filled.split(QLatin1Char(';'));
    out << (cells.size() == 2 ? splitAndAlignTextRow(cells[0], cells[1])
                              : splitAndAlignTextRow(filled, QString()));
  } else if (command == QLatin1String("&row3")) {
    const QString filled = replaceVariableToData(argument, data);
    const QStringList cells = filled.split(QLatin1Char(';'));
    out << (!usePrinterMethods && cells.size() == 3 ? row3(cells[0], cells[1], cells[2]) : filled);
  } else if (command == QLatin1String("&forRow") || command == QLatin1String("&forRow3")) {
    // The argument goes over unfilled, because its cell placeholders name keys of the single items
    // and not of the document.
    forRow(argument, data, command == QLatin1String("&forRow3"), usePrinterMethods, out);
  } else if (command == QLatin1String("&qrData") || command == QLatin1String("&qrText") ||
             command == QLatin1String("&logoImg")) {
    // The command name stays in front of the value, without its bracket, so the entry can still be
    // told from text.
    out << command + replaceVariableToData(argument, data);
  } else {
    out << argument;
  }
}

// The first field is a row count or the key of the source, and the next two or three are the
// cells. After them a three-cell list may have one group heading, and a two-cell list two headings
// and then a condition for a rule below the row.
void GeneratorText::forRow(const QString& argument, const Json& data, bool three, bool usePrinterMethods,
                           QStringList& out) const {
  const QStringList fields = argument.split(QLatin1Char(';'));
  // A missing cell throws, which turns the document into the "error" line; the optional fields are
  // therefore read only after a check of the size.
  const auto field = [&](qsizetype i) -> const QString& {
    if (i >= fields.size()) throw std::runtime_error("the row list names fewer fields than it reads");
    return fields[i];
  };

  // Without a brace the first field is a count: "3;Table;____" prints the same row three times,
  // with its cells taken literally. Zero or less prints none.
  if (!fields[0].contains(QLatin1Char('{'))) {
    bool ok = false;
    const int count = fields[0].trimmed().toInt(&ok);
    if (!ok) throw std::runtime_error("the row count is not a number");
    for (int i = 0; i < count; ++i)
      out << (three ? row3(field(1), field(2), field(3)) : row(field(1), field(2)));
    return;
  }

  QString key = fields[0];
  key.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
  key = key.trimmed();
  Json source = Json::array();
  if (key.contains(QLatin1Char('.'))) {
    const QStringList parts = key.split(QLatin1Char('.'));
    const Json& first = data.at(json::utf8(parts[0]));
    // If the second part is missing, source stays the empty list and no rows are printed.
    if (first.is_object() && first.contains(json::utf8(parts[1]))) source = first.at(json::utf8(parts[1]));
  } else {
    source = data.at(json::utf8(key));
  }

  // A map gives one row per entry, name on the left and value on the right, without using the cell
  // fields. Entries with no value are left out.
  if (source.is_object()) {
    if (three) return;
    for (auto it = source.begin(); it != source.end(); ++it) {
      const QString name = json::qs(it.key());
      const QString value = valueText(it.value());
      if (value.isEmpty() || value == QLatin1String("null")) continue;
      if (usePrinterMethods) {
        out << name + QLatin1Char(';') + value;
      } else if (name.isEmpty()) {
        out << value;
      } else {
        out << splitAndAlignTextRow(name, value);
      }
    }
    return;
  }
  if (source.is_null()) return;
  if (!source.is_array()) throw std::runtime_error("the row list source is not a list");

  QString lastGroup[2];
  // Prints a heading only when it differs from the last one in its slot. Drinks, Drinks, empty,
  // Drinks, Food gives two headings, so items must come sorted by group or a heading returns.
  const auto group = [&](int slot, const QString& value) {
    if (value.isEmpty() || value == lastGroup[slot]) return;
    out << text(value, AppPrinterAlignment::center);
    lastGroup[slot] = value;
  };
  for (const Json& item : source) {
    if (!item.is_object()) throw std::runtime_error("a row list item is not a map");
    if (three) {
      const QString a = replaceVariableToData(field(1), item);
      const QString b = replaceVariableToData(field(2), item);
      const QString c = replaceVariableToData(field(3), item);
      if (usePrinterMethods) {
        out << a + QLatin1Char(';') + b + QLatin1Char(';') + c;
        continue;
      }
      if (fields.size() >= 5) group(0, replaceVariableToData(fields[4], item));
      out << row3(a, b, c);
      continue;
    }
    QString left = replaceVariableToData(field(1), item);
    const QString right = replaceVariableToData(field(2), item);
    // Headings go out ahead of their row, and in a two-cell list also with usePrinterMethods,
    // already centred.
    if (fields.size() >= 5) {
      group(0, replaceVariableToData(fields[3], item));
      group(1, replaceVariableToData(fields[4], item));
    }
    // The word "empty" as the left cell asks for an empty line above a row that has only its right
    // cell.
    if (left == QLatin1String("empty")) {
      out << QString();
      left.clear();
    }
    if (usePrinterMethods) {
      out << left + QLatin1Char(';') + right;
      continue;
    }
    out << splitAndAlignTextRow(left, right);
    if (fields.size() >= 6 && !replaceVariableToData(fields[5], item).isEmpty())
      out << hr(QStringLiteral("-"));
  }
}
