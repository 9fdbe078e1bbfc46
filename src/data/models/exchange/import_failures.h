#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

#include "core/errors/exceptions.h"
#include "core/utils/extensions.h"
#include "data/models/exchange/inventory_exchange_model.h"

// A value repeated in a column whose values must be distinct. `lines` count
// the rows under the header from 1 (sheet line 2 is 1), ascending.
struct ExcelDuplicateDescription {
  QList<int> lines;
  QString columnName;
  QString value;

  QString toString() const;
  bool operator==(const ExcelDuplicateDescription&) const = default;
};

// A cell whose value no venue can use: a price that is no number or below
// nothing, a rate beyond 0-100. `line` is the sheet's own line (the title
// row is 1); `message` says what is wrong, in the language of the check.
struct ImportRefusedValue {
  QString sheet;
  int line = 0;
  QString column;
  QString value;
  QString message;
  QString toString() const;
  bool operator==(const ImportRefusedValue&) const = default;
};

// A name that one sheet uses and the sheet that should define it lacks.
struct ImportMissingValue {
  QString foundInSheet;    // "Items" or "Categories"
  QString missingInSheet;  // "Tax Rates", "Modifier Groups" or "Items"
  QString value;
  QString foundInColumn;  // "Tax Rates", "Modifier Groups" or "Items in Category"

  QString toString() const;
  bool operator==(const ImportMissingValue&) const = default;
};

// The failure of one sheet's check. Parsing collects these per sheet and
// turns them into an import failure; the user never sees one as such.
class SheetValidationException : public AppException {
 public:
  class MissingColumns;
  class Duplicates;
};

class SheetValidationException::MissingColumns : public SheetValidationException {
 public:
  // The expected titles the header lacks, in the order they are expected.
  explicit MissingColumns(QStringList names) : names_(std::move(names)) {}
  const QStringList& names() const { return names_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("SheetValidationException$MissingColumns"); }

 private:
  QStringList names_;
};

class SheetValidationException::Duplicates : public SheetValidationException {
 public:
  explicit Duplicates(QList<ExcelDuplicateDescription> duplicates) : duplicates_(std::move(duplicates)) {}
  const QList<ExcelDuplicateDescription>& duplicates() const { return duplicates_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("SheetValidationException$Duplicates"); }

 private:
  QList<ExcelDuplicateDescription> duplicates_;
};

// The failures of an import, each with the message the user reads.
class BaseInventoryImportException : public AppException {
 public:
  // The message in the interface language.
  virtual QString localize() const = 0;
};

namespace InventoryImportException {

// The picked file cannot be imported at all.
class UnsupportedFile : public BaseInventoryImportException {
 public:
  class ToLargeFile;
  class NotAWorkbook;
};

class UnsupportedFile::ToLargeFile : public UnsupportedFile {
 public:
  ToLargeFile(BytesSize fileSize, BytesSize maxSize) : fileSize_(fileSize), maxSize_(maxSize) {}
  const BytesSize& fileSize() const { return fileSize_; }
  const BytesSize& maxSize() const { return maxSize_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$ToLargeFile"); }

 private:
  BytesSize fileSize_;
  BytesSize maxSize_;
};

// The picked file is no workbook that can be read: empty, not an .xlsx, or
// a zip without a workbook's parts. `reason` is the reader's own account,
// for the log; the venue reads localize().
class UnsupportedFile::NotAWorkbook : public UnsupportedFile {
 public:
  explicit NotAWorkbook(QString reason) : reason_(std::move(reason)) {}
  const QString& reason() const { return reason_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$NotAWorkbook"); }

 private:
  QString reason_;
};

// The workbook's content does not have the shape of a catalogue.
class InvalidFormat : public UnsupportedFile {
 public:
  class EmptyData;
  class InvalidColumns;
  class MissingValues;
};

class InvalidFormat::EmptyData : public InvalidFormat {
 public:
  QString localize() const override;
  QString toString() const override { return QStringLiteral("InventoryImportException$EmptyData()"); }
  QString typeName() const override { return QStringLiteral("InventoryImportException$EmptyData"); }
};

class InvalidFormat::InvalidColumns : public InvalidFormat {
 public:
  // Per kind, in the order the sheets were checked: the titles its sheet lacks.
  using Missing = QList<std::pair<ExchangeContentKind, QStringList>>;
  explicit InvalidColumns(Missing missingColumns) : missingColumns_(std::move(missingColumns)) {}
  const Missing& missingColumns() const { return missingColumns_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$InvalidColumns"); }

 private:
  Missing missingColumns_;
};

class InvalidFormat::MissingValues : public InvalidFormat {
 public:
  explicit MissingValues(QList<ImportMissingValue> missingValues) : missingValues_(std::move(missingValues)) {}
  const QList<ImportMissingValue>& missingValues() const { return missingValues_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$MissingValues"); }

 private:
  QList<ImportMissingValue> missingValues_;
};

// Items the import cannot write: new ones whose name is taken, updated ones
// whose row is gone.
class InvalidItems : public BaseInventoryImportException {
 public:
  InvalidItems(QList<InventoryExchangeModel::Item> invalidCreate, QList<InventoryExchangeModel::Item> invalidUpdate)
      : invalidCreate_(std::move(invalidCreate)), invalidUpdate_(std::move(invalidUpdate)) {}
  const QList<InventoryExchangeModel::Item>& invalidCreate() const { return invalidCreate_; }
  const QList<InventoryExchangeModel::Item>& invalidUpdate() const { return invalidUpdate_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$InvalidItems"); }

 private:
  QList<InventoryExchangeModel::Item> invalidCreate_;
  QList<InventoryExchangeModel::Item> invalidUpdate_;
};

// Values repeated where they must be distinct, per kind in the order the
// sheets were checked.
class InventoryDuplicates : public BaseInventoryImportException {
 public:
  using Found = QList<std::pair<ExchangeContentKind, QList<ExcelDuplicateDescription>>>;
  explicit InventoryDuplicates(Found duplicates) : duplicates_(std::move(duplicates)) {}
  const Found& duplicates() const { return duplicates_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$InventoryDuplicates"); }

 private:
  Found duplicates_;
};

// Cells that hold what the catalogue must not store; nothing is written.
class InvalidValues : public BaseInventoryImportException {
 public:
  explicit InvalidValues(QList<ImportRefusedValue> values) : values_(std::move(values)) {}
  const QList<ImportRefusedValue>& values() const { return values_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$InvalidValues"); }

 private:
  QList<ImportRefusedValue> values_;
};

// A category lists an item that the catalogue does not hold when the
// category is written (its item was not pulled back after the items).
class UnknownCategoryItem : public BaseInventoryImportException {
 public:
  UnknownCategoryItem(QString item, QString category) : item_(std::move(item)), category_(std::move(category)) {}
  const QString& item() const { return item_; }
  const QString& category() const { return category_; }
  QString localize() const override;
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("InventoryImportException$UnknownCategoryItem"); }

 private:
  QString item_;
  QString category_;
};

}  // namespace InventoryImportException
