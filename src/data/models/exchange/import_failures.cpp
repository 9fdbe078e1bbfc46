/*
 * Gives import failures their two texts. localize() fetches the user's message from
 * AppLocalizations, with or without arguments, while toString() spells out stored fields as
 * Name(field: value). Lists inside toString() go through the two helpers below, one for line
 * numbers and one for records that have a toString() of their own. Nothing here changes a failure,
 * so both texts can be asked for in any order and repeatedly.
 */
#include "data/models/exchange/import_failures.h"

#include <QVariantMap>

#include "core/l10n/app_localizations.h"

namespace {

// Adds no brackets, the caller does: {1, 4} becomes "1, 4" and an empty list the empty text.
QString failureLineList(const QList<int>& lines) {
  QStringList texts;
  texts.reserve(lines.size());
  for (int line : lines) texts.append(QString::number(line));
  return texts.join(QStringLiteral(", "));
}

// Needs a const toString() on T that gives a QString. Unlike failureLineList it brings its own
// square brackets, so an empty list reads "[]".
template <typename T>
QString failureListText(const QList<T>& values) {
  QStringList texts;
  texts.reserve(values.size());
  for (const T& value : values) texts.append(value.toString());
  return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

// Lines {1, 4} of column Name with value Tea read "ExcelDuplicateDescription(lines: [1, 4],
// columnName: Name, value: Tea)". Values are neither quoted nor escaped, so the text is for
// reading, not for parsing back.
QString ExcelDuplicateDescription::toString() const {
  return QStringLiteral("ExcelDuplicateDescription(lines: [") + failureLineList(lines) +
         QStringLiteral("], columnName: ") + columnName + QStringLiteral(", value: ") + value + QLatin1Char(')');
}

QString ImportMissingValue::toString() const {
  return QStringLiteral("ImportMissingValue(foundInSheet: ") + foundInSheet + QStringLiteral(", missingInSheet: ") +
         missingInSheet + QStringLiteral(", value: ") + value + QStringLiteral(", foundInColumn: ") + foundInColumn +
         QLatin1Char(')');
}

// `message` is not part of this text, though operator== compares it: two values that differ only
// there print alike and are still unequal.
QString ImportRefusedValue::toString() const {
  return QStringLiteral("ImportRefusedValue(sheet: ") + sheet + QStringLiteral(", line: ") + QString::number(line) +
         QStringLiteral(", column: ") + column + QStringLiteral(", value: ") + value + QLatin1Char(')');
}

QString SheetValidationException::MissingColumns::toString() const {
  return QStringLiteral("SheetValidationException$MissingColumns(names: {") + names_.join(QStringLiteral(", ")) +
         QStringLiteral("})");
}

QString SheetValidationException::Duplicates::toString() const {
  return QStringLiteral("SheetValidationException$Duplicates(duplicates: ") + failureListText(duplicates_) +
         QLatin1Char(')');
}

namespace InventoryImportException {

// Both sizes go in as finished texts from BytesSize, so the message can place them but not format
// them as numbers.
QString UnsupportedFile::ToLargeFile::localize() const {
  QVariantMap args;
  args.insert(QStringLiteral("fileSize"), fileSize_.toString());
  args.insert(QStringLiteral("maxFileSize"), maxSize_.toString());
  return AppLocalizations::instance().format(u"inventoryImportInvalidFileToLarge", args);
}

QString UnsupportedFile::ToLargeFile::toString() const {
  return QStringLiteral("InventoryImportException$ToLargeFile(fileSize: ") + fileSize_.toString() +
         QStringLiteral(", maxSize: ") + maxSize_.toString() + QLatin1Char(')');
}

QString UnsupportedFile::NotAWorkbook::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportNotAWorkbook");
}

QString UnsupportedFile::NotAWorkbook::toString() const {
  return QStringLiteral("InventoryImportException$NotAWorkbook(reason: ") + reason_ + QLatin1Char(')');
}

// Builds one message line per refused cell, in stored order, with no line break after the last.
// Three values give three lines; an empty list gives an empty message.
QString InvalidValues::localize() const {
  QStringList lines;
  for (const ImportRefusedValue& value : values_) {
    lines << AppLocalizations::instance().format(u"inventoryImportRefusedValue",
                                                 {{QStringLiteral("sheet"), value.sheet},
                                                  {QStringLiteral("line"), value.line},
                                                  {QStringLiteral("column"), value.column},
                                                  {QStringLiteral("message"), value.message}});
  }
  return lines.join(QLatin1Char('\n'));
}

QString InvalidValues::toString() const {
  return QStringLiteral("InventoryImportException$InvalidValues(values: ") + failureListText(values_) +
         QLatin1Char(')');
}

QString UnknownCategoryItem::localize() const {
  return AppLocalizations::instance().format(
      u"inventoryImportCategoryItemUnknown",
      {{QStringLiteral("item"), item_}, {QStringLiteral("category"), category_}});
}

QString UnknownCategoryItem::toString() const {
  return QStringLiteral("InventoryImportException$UnknownCategoryItem(item: ") + item_ +
         QStringLiteral(", category: ") + category_ + QLatin1Char(')');
}

// This message and those of InvalidColumns and MissingValues are fixed texts without arguments;
// the details are reached through the accessors or toString().
QString InvalidFormat::EmptyData::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportFileEmpty");
}

QString InvalidFormat::InvalidColumns::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportFileInvalidSheetScheme");
}

// Each kind is followed by its titles in braces: missing titles A and B of one kind read "<kind>:
// {A, B}", and further kinds follow after a comma in stored order.
QString InvalidFormat::InvalidColumns::toString() const {
  QStringList entries;
  for (const auto& [kind, titles] : missingColumns_) {
    entries.append(ExchangeContentKinds::toString(kind) + QStringLiteral(": {") + titles.join(QStringLiteral(", ")) +
                   QLatin1Char('}'));
  }
  return QStringLiteral("InventoryImportException$InvalidColumns(missingColumns: {") +
         entries.join(QStringLiteral(", ")) + QStringLiteral("})");
}

QString InvalidFormat::MissingValues::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportExcelFileIsNotFilled");
}

QString InvalidFormat::MissingValues::toString() const {
  return QStringLiteral("InventoryImportException$MissingValues(missingValues: ") + failureListText(missingValues_) +
         QLatin1Char(')');
}

// Uses the same message key as InventoryDuplicates, so the user reads the same sentence for both;
// code that must tell them apart has to go by the type.
QString InvalidItems::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportFileProcessingFailed");
}

// The two lists stay separate because they fail for opposite reasons: a row that exists already,
// and a row that no longer does.
QString InvalidItems::toString() const {
  return QStringLiteral("InventoryImportException$InvalidItems(invalidCreate: ") + failureListText(invalidCreate_) +
         QStringLiteral(", invalidUpdate: ") + failureListText(invalidUpdate_) + QLatin1Char(')');
}

QString InventoryDuplicates::localize() const {
  return AppLocalizations::instance().text(u"inventoryImportFileProcessingFailed");
}

// duplicates_ is a list of pairs, not a map, so kinds print in the order they were stored.
// failureListText supplies the brackets, giving "<kind>: [first, second]".
QString InventoryDuplicates::toString() const {
  QStringList entries;
  for (const auto& [kind, found] : duplicates_) entries.append(ExchangeContentKinds::toString(kind) + QStringLiteral(": ") + failureListText(found));
  return QStringLiteral("InventoryImportException$InventoryDuplicatesFounded(duplicates: {") +
         entries.join(QStringLiteral(", ")) + QStringLiteral("})");
}

}  // namespace InventoryImportException
