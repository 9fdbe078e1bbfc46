#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/errors/exceptions.h"
#include "data/models/exchange/excel_cell_codecs.h"
#include "data/models/exchange/excel_sheets.h"
#include "data/models/exchange/inventory_exchange_model.h"

// A cell that must hold a number holds a text that is none.
class ExchangeNumberFormatException : public AppException {
 public:
  ExchangeNumberFormatException(QString message, QString source);
  const QString& message() const { return message_; }
  const QString& source() const { return source_; }
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("FormatException"); }

 private:
  QString message_;
  QString source_;
};

// A row too short for the cell its sheet's layout needs, or a cell beyond
// the columns the sheet declares.
class ExchangeIndexException : public AppException {
 public:
  ExchangeIndexException(QString sheet, int line, int column);
  QString toString() const override;
  QString typeName() const override { return QStringLiteral("RangeError"); }

 private:
  QString sheet_;
  int line_;
  int column_;
};

// The sheet codecs: records to a sheet's rows (title row first) and back.
// The readers accept the rows the conversion service answers; a row that
// does not fit the sheet's layout is skipped or fails the whole read as each
// codec says. Every reader gives way to the event loop for a moment each
// `batchSize` rows, so that a large sheet leaves the screen responsive.
namespace InventoryExchangeCodec {

class Item {
 public:
  explicit Item(int batchSize, const ExcelBoolCodec& flags = kExcelBoolCodec);
  // One row per item; each modifier group after the first in a row of its
  // own below, holding only the Modifier Groups column.
  ExcelSheet encode(const QList<InventoryExchangeModel::Item>& items) const;
  // A row without a Name continues the item above: its Modifier Groups cell
  // adds a group. Throws ExchangeIndexException when such a row does not
  // reach that column or the title row lacks it.
  QCoro::Task<QList<InventoryExchangeModel::Item>> decode(ExcelSheet rows) const;

 private:
  int batchSize_;
  ExcelBoolCodec flags_;
};

class Modifier {
 public:
  explicit Modifier(int batchSize, const ExcelBoolCodec& flags = kExcelBoolCodec);
  // Each group's row carries its first modifier, further modifiers follow in
  // rows of five cells; a modifier of no listed group is not written.
  ExcelSheet encode(const QList<InventoryExchangeModel::Modifier>& entries) const;
  // Groups and modifiers in sheet order; a modifier belongs to the group row
  // above it (none before the first). A modifier with an empty price reads
  // as free; a price that is no number throws ExchangeNumberFormatException,
  // a group row of fewer than six cells ExchangeIndexException.
  QCoro::Task<QList<InventoryExchangeModel::Modifier>> decode(ExcelSheet rows) const;

 private:
  int batchSize_;
  ExcelBoolCodec flags_;
};

class Category {
 public:
  explicit Category(int batchSize);
  // One column per category, its items down the column.
  ExcelSheet encode(const QList<InventoryExchangeModel::Category>& categories) const;
  // Categories without a name or without items are dropped; an item beyond
  // the last category column throws ExchangeIndexException.
  QCoro::Task<QList<InventoryExchangeModel::Category>> decode(ExcelSheet rows) const;

 private:
  int batchSize_;
};

class TaxRates {
 public:
  explicit TaxRates(int batchSize, const ExcelBoolCodec& flags = kExcelBoolCodec);
  ExcelSheet encode(const QList<InventoryExchangeModel::TaxRate>& rates) const;
  // Rows that do not fit are skipped; a rate that is no number (its "%"
  // signs aside) throws ExchangeNumberFormatException.
  QCoro::Task<QList<InventoryExchangeModel::TaxRate>> decode(ExcelSheet rows) const;

 private:
  int batchSize_;
  ExcelBoolCodec flags_;
};

}  // namespace InventoryExchangeCodec
