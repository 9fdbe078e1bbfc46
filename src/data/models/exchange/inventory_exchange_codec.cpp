/*
 * Turns inventory records into sheet rows and back, with one codec per sheet. A record that holds
 * a list spills over into further rows, which the readers tie to the last item or group read, so
 * rows must be handled in sheet order; categories run down columns instead. The readers are
 * coroutines that pause between batches of rows and hand over their list only at the end, so a
 * read that throws yields no partial result. Cells are mostly found by fixed position, which binds
 * each writer to its reader.
 */
#include "data/models/exchange/inventory_exchange_codec.h"

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

#include "data/models/exchange/inventory_workbook.h"

ExchangeNumberFormatException::ExchangeNumberFormatException(QString message, QString source)
    : message_(std::move(message)), source_(std::move(source)) {}

QString ExchangeNumberFormatException::toString() const {
  return QStringLiteral("FormatException: ") + message_ + QStringLiteral(" (") + source_ + QLatin1Char(')');
}

ExchangeIndexException::ExchangeIndexException(QString sheet, int line, int column)
    : sheet_(std::move(sheet)), line_(line), column_(column) {}

QString ExchangeIndexException::toString() const {
  return QStringLiteral("RangeError: sheet %1, line %2 has no cell %3").arg(sheet_).arg(line_ + 1).arg(column_ + 1);
}

namespace InventoryExchangeCodec {

namespace {

using namespace InventoryWorkbook;

// Whether a reader gives way before row `index` (the title row is row 0).
bool giveWayDue(qsizetype index, int batchSize) {
  // With a batch size of 100 the pauses fall before rows 100, 200 and so on. A size of 0 or less
  // means no pauses, and testing it first keeps the remainder from dividing by zero.
  return batchSize > 0 && index > 0 && index % batchSize == 0;
}

QCoro::Task<> giveWay() {
  co_await QCoro::sleepFor(std::chrono::milliseconds(1));
}

ExcelRow titleRow(const QStringList& titles) {
  ExcelRow row;
  row.reserve(titles.size());
  for (const QString& title : titles) row.append(title);
  return row;
}

// A missing value still takes up a cell, so that the cells after it keep the columns the readers
// expect.
ExcelCell optionalCell(const std::optional<QString>& text) {
  return text ? ExcelCell(*text) : ExcelCell(QString());
}

// Money is written as a number cell, so that a spreadsheet can sum it,
// rounded to the cent.
ExcelCell moneyCell(const std::optional<double>& value) {
  if (!value) return ExcelCell(QString());
  // The rounding happens in the money text, which is parsed back into a number; if that fails, the
  // unrounded value is written.
  return ExcelCell::real(ExcelCellText::parseReal(ExcelCellText::money(*value)).value_or(*value));
}

// A text cell or a number cell as its text; a number is no text for the
// rules that demand one.
bool isTextOrNumber(const ExcelCell& cell) {
  return cell.isTextOrEmpty() || cell.isNumber();
}

ExcelCell quantityCell(const std::optional<double>& value) {
  const std::optional<qint64> whole = ExcelCellText::quantity(value);
  return whole ? ExcelCell::whole(*whole) : ExcelCell(QString());
}

std::optional<QString> filledText(const ExcelCell& cell) {
  if (!cell.isFilledText()) return std::nullopt;
  return cell.text();
}

// A price read as the workbook's writers leave it: no value or blanks are
// free; any other text must be a number.
double modifierPrice(const ExcelCell& cell) {
  if (const std::optional<double> number = cell.number()) return *number;
  const QString text = cell.text();
  // Trimming serves this test alone; the parser gets the text as it stands. Blanks give 0, and a
  // word in place of a price throws.
  if (text.trimmed().isEmpty()) return 0;
  const std::optional<double> price = ExcelCellText::parseReal(text);
  if (!price) throw ExchangeNumberFormatException(QStringLiteral("Invalid double"), text);
  return *price;
}

// Decides whether Item::decode starts a new item or treats the row as a continuation of the one
// above. The width is tested first because the cells are then read by position. The three lists
// are the cells that must be text, those that may also be empty, and the price, cost and quantity,
// which may also be numbers.
bool isItemRow(const ExcelRow& row) {
  if (row.size() < kItemColumns) return false;
  for (int column : {0, 1, 4, 5, 6, 13, 14}) {
    if (!row.at(column).isText()) return false;
  }
  for (int column : {2, 8, 9, 10, 12}) {
    if (!row.at(column).isTextOrEmpty()) return false;
  }
  for (int column : {3, 7, 11}) {
    if (!isTextOrNumber(row.at(column))) return false;
  }
  return row.at(1).isFilledText();
}

// Expects a row that isItemRow has accepted, as it reads cells by position without testing the
// width. A price, cost or quantity that cannot be parsed leaves the field without a value instead
// of throwing, and a flag that cannot be decoded becomes false.
InventoryExchangeModel::Item readItem(const ExcelRow& row, const ExcelBoolCodec& flags) {
  InventoryExchangeModel::Item item;
  item.id = row.at(0).text();
  item.name = row.at(1).text();
  item.alternativeName = filledText(row.at(2));
  item.price = ExcelCellText::parseReal(row.at(3).toText());
  item.priceType = row.at(4).text();
  item.priceUnit = row.at(5).text();
  item.taxRates = row.at(6).text();
  item.cost = ExcelCellText::parseReal(row.at(7).toText());
  item.productCode = filledText(row.at(8));
  item.sku = filledText(row.at(9));
  if (row.at(kItemGroupsColumn).isFilledText()) item.modifierGroups.append(row.at(kItemGroupsColumn).text());
  item.quantity = ExcelCellText::parseWhole(row.at(11).toText());
  item.printerLabels = filledText(row.at(12));
  item.hidden = flags.decode(row.at(13)).value_or(false);
  item.nonRevenueItem = flags.decode(row.at(14)).value_or(false);
  return item;
}

}  // namespace

Item::Item(int batchSize, const ExcelBoolCodec& flags) : batchSize_(batchSize), flags_(flags) {}

ExcelSheet Item::encode(const QList<InventoryExchangeModel::Item>& items) const {
  ExcelSheet rows;
  rows.reserve(items.size() + 1);
  rows.append(titleRow(kItemTitles));
  for (const InventoryExchangeModel::Item& item : items) {
    ExcelRow row;
    row.reserve(kItemColumns);
    // The order of these cells is the order in which isItemRow and readItem count columns, so a
    // change here must be made there and in the titles too.
    row << ExcelCell(item.id) << ExcelCell(item.name) << optionalCell(item.alternativeName) << moneyCell(item.price)
        << ExcelCell(item.priceType) << ExcelCell(item.priceUnit) << ExcelCell(item.taxRates) << moneyCell(item.cost)
        << optionalCell(item.productCode) << optionalCell(item.sku)
        << ExcelCell(item.modifierGroups.isEmpty() ? QString() : item.modifierGroups.first())
        << (item.quantity ? ExcelCell::whole(*item.quantity) : ExcelCell(QString())) << optionalCell(item.printerLabels)
        << optionalCell(flags_.encode(item.hidden)) << optionalCell(flags_.encode(item.nonRevenueItem));
    rows.append(std::move(row));
    // The item's own row already holds group 0. Groups A, B and C give a full row with A, then two
    // rows that are blank except for B and C.
    for (qsizetype i = 1; i < item.modifierGroups.size(); ++i) {
      ExcelRow more(kItemColumns, ExcelCell(QString()));
      more[kItemGroupsColumn] = ExcelCell(item.modifierGroups.at(i));
      rows.append(std::move(more));
    }
  }
  return rows;
}

// The rows are taken by value so that they live as long as the coroutine. The codec itself is not
// copied: batchSize_ and flags_ are read again after each pause, so it must outlive the task. The
// same holds for the other readers here.
QCoro::Task<QList<InventoryExchangeModel::Item>> Item::decode(ExcelSheet rows) const {
  QList<InventoryExchangeModel::Item> items;
  if (rows.isEmpty()) co_return items;
  // Items are read by fixed position; this column, found by its title, serves only the
  // continuation rows. A sheet without such rows therefore reads through even if the title is
  // absent.
  qsizetype groupsAt = -1;
  const ExcelRow& header = rows.first();
  for (qsizetype i = 0; i < header.size(); ++i) {
    if (header.at(i).isText() && header.at(i).text() == kModifierGroupsTitle) {
      groupsAt = i;
      break;
    }
  }
  items.reserve(rows.size() - 1);
  for (qsizetype index = 1; index < rows.size(); ++index) {
    if (giveWayDue(index, batchSize_)) co_await giveWay();
    const ExcelRow& row = rows.at(index);
    if (isItemRow(row)) {
      items.append(readItem(row, flags_));
      continue;
    }
    if (groupsAt < 0 || row.size() <= groupsAt) {
      throw ExchangeIndexException(kItemsSheet, static_cast<int>(index), static_cast<int>(groupsAt));
    }
    const QString group = row.at(groupsAt).toText();
    // A continuation row above the first item has nothing to join and is dropped, as is one with
    // an empty group cell.
    if (!group.isEmpty() && !items.isEmpty()) items.last().modifierGroups.append(group);
  }
  co_return items;
}

Modifier::Modifier(int batchSize, const ExcelBoolCodec& flags) : batchSize_(batchSize), flags_(flags) {}

ExcelSheet Modifier::encode(const QList<InventoryExchangeModel::Modifier>& entries) const {
  using Group = InventoryExchangeModel::Modifier::Group;
  using Entry = InventoryExchangeModel::Modifier::Item;
  QList<std::pair<Group, QList<Entry>>> groups;
  // The sheet names a group by its name: groups of one name are one row,
  // the first, holding the modifiers of all of them once each by name.
  for (const InventoryExchangeModel::Modifier& entry : entries) {
    // An entry is either a group or a modifier, and the accessor gives null for the other kind.
    // All groups are collected before any modifier is placed, so a modifier may come before its
    // group in the list. Among groups of one name the first keeps its settings.
    const Group* group = entry.group();
    if (!group) continue;
    const bool named = std::any_of(groups.cbegin(), groups.cend(),
                                   [&](const auto& written) { return written.first.name == group->name; });
    if (!named) groups.append({*group, {}});
  }
  for (const InventoryExchangeModel::Modifier& entry : entries) {
    const Entry* modifier = entry.item();
    if (!modifier) continue;
    auto owner = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& group) { return group.first.name == modifier->groupName; });
    if (owner == groups.end()) continue;
    const bool named = std::any_of(owner->second.cbegin(), owner->second.cend(),
                                   [&](const Entry& written) { return written.name == modifier->name; });
    if (!named) owner->second.append(*modifier);
  }
  ExcelSheet rows;
  rows.append(titleRow(kModifierTitles));
  for (const auto& [group, modifiers] : groups) {
    ExcelRow row;
    // A group without modifiers still gets all six cells, with name and price blank, because
    // decode refuses a narrower group row.
    row << ExcelCell(group.name) << optionalCell(flags_.encode(group.popUpAutomatically))
        << ExcelCell(modifiers.isEmpty() ? QString() : modifiers.first().name)
        << (modifiers.isEmpty() ? ExcelCell(QString()) : moneyCell(modifiers.first().price))
        << quantityCell(group.requiredQuantity) << quantityCell(group.maxQuantity);
    rows.append(std::move(row));
    for (qsizetype i = 1; i < modifiers.size(); ++i) {
      // The blank first cell tells decode that the group above continues. The full width is
      // demanded of group rows only.
      rows.append(ExcelRow{QString(), QString(), modifiers.at(i).name, moneyCell(modifiers.at(i).price), QString()});
    }
  }
  return rows;
}

QCoro::Task<QList<InventoryExchangeModel::Modifier>> Modifier::decode(ExcelSheet rows) const {
  QList<InventoryExchangeModel::Modifier> entries;
  QString groupName;
  for (qsizetype index = 1; index < rows.size(); ++index) {
    if (giveWayDue(index, batchSize_)) co_await giveWay();
    const ExcelRow& row = rows.at(index);
    // One row can yield two entries: a row with group "Size" and modifier "Small" adds the group
    // here and then goes on to add the modifier below.
    if (!row.isEmpty() && row.first().isFilledText()) {
      if (row.size() < kModifierTitles.size()) {
        throw ExchangeIndexException(kModifiersSheet, static_cast<int>(index), static_cast<int>(row.size()));
      }
      InventoryExchangeModel::Modifier::Group group;
      group.name = row.first().text();
      group.popUpAutomatically = flags_.decode(row.at(1));
      // A quantity that gives no number reads as 0, so a blank one does not come back as a missing
      // value.
      group.requiredQuantity = ExcelCellText::parseReal(row.at(4).toText()).value_or(0);
      group.maxQuantity = ExcelCellText::parseReal(row.at(5).toText()).value_or(0);
      // The name must be copied before the group is moved into the list; the modifiers in this row
      // and the ones below take it from here.
      groupName = group.name;
      entries.append(std::move(group));
    }
    if (row.size() < 3 || !row.at(2).isFilledText()) continue;
    const ExcelCell price = row.size() > 3 ? row.at(3) : ExcelCell();
    // A price cell that is neither text, empty nor a number drops the modifier silently; only a
    // text that is no number throws.
    if (!isTextOrNumber(price)) continue;
    entries.append(InventoryExchangeModel::Modifier::Item{row.at(2).text(), modifierPrice(price), groupName});
  }
  co_return entries;
}

Category::Category(int batchSize) : batchSize_(batchSize) {}

// Builds the sheet by columns and then transposes it. Drinks with Tea and Cola and Food with Pie
// give a longest list of 2, so each column has 3 cells, and the rows become title, Drinks, Food;
// title, Tea, Pie; blank, Cola, empty. Columns are filled up to equal length before they are
// turned.
ExcelSheet Category::encode(const QList<InventoryExchangeModel::Category>& categories) const {
  // Decode reads this single row as one category named after the second title; having no items, it
  // is removed, and the result is an empty list again.
  if (categories.isEmpty()) return {ExcelRow{kCategoryNameTitle, kItemsInCategoryTitle}};
  qsizetype longest = 0;
  for (const auto& category : categories) longest = std::max(longest, category.items.size());
  ExcelSheet columns;
  columns.reserve(categories.size() + 1);
  ExcelRow titles(longest + 1, ExcelCell(QString()));
  titles[0] = kCategoryNameTitle;
  // When no category has items, the title column has one cell only and there is no index 1 to
  // write.
  if (longest > 0) titles[1] = kItemsInCategoryTitle;
  columns.append(std::move(titles));
  for (const auto& category : categories) {
    ExcelRow column;
    column.reserve(longest + 1);
    column.append(category.name);
    for (const QString& item : category.items) column.append(item);
    while (column.size() < longest + 1) column.append(ExcelCell());
    columns.append(std::move(column));
  }
  return MatrixTranspose::lock(MatrixTranspose::transposed(columns));
}

QCoro::Task<QList<InventoryExchangeModel::Category>> Category::decode(ExcelSheet rows) const {
  QList<InventoryExchangeModel::Category> categories;
  if (rows.isEmpty()) co_return categories;
  const ExcelRow& header = rows.first();
  // Sheet column n belongs to entry n - 1, as column 0 holds the titles. Unnamed columns are kept
  // for now: dropping one here would shift the items of the categories to its right.
  for (qsizetype i = 1; i < header.size(); ++i) categories.append({header.at(i).toText(), {}});
  for (qsizetype index = 1; index < rows.size(); ++index) {
    if (giveWayDue(index, batchSize_)) co_await giveWay();
    const ExcelRow& row = rows.at(index);
    for (qsizetype column = 1; column < row.size(); ++column) {
      const QString item = row.at(column).toText();
      if (item.isEmpty()) continue;
      // Only a filled cell gets this far, so empty cells beyond the last category do no harm.
      if (column > categories.size()) {
        throw ExchangeIndexException(kCategoriesSheet, static_cast<int>(index), static_cast<int>(column));
      }
      categories[column - 1].items.append(item);
    }
  }
  categories.removeIf([](const auto& category) { return category.name.isEmpty() || category.items.isEmpty(); });
  co_return categories;
}

TaxRates::TaxRates(int batchSize, const ExcelBoolCodec& flags) : batchSize_(batchSize), flags_(flags) {}

ExcelSheet TaxRates::encode(const QList<InventoryExchangeModel::TaxRate>& rates) const {
  ExcelSheet rows;
  rows.reserve(rates.size() + 1);
  rows.append(titleRow(kTaxRateTitles));
  for (const auto& rate : rates) {
    rows.append(ExcelRow{rate.name, ExcelCellText::rate(rate.rate), optionalCell(flags_.encode(rate.isDefault))});
  }
  return rows;
}

QCoro::Task<QList<InventoryExchangeModel::TaxRate>> TaxRates::decode(ExcelSheet rows) const {
  QList<InventoryExchangeModel::TaxRate> rates;
  for (qsizetype index = 1; index < rows.size(); ++index) {
    if (giveWayDue(index, batchSize_)) co_await giveWay();
    const ExcelRow& row = rows.at(index);
    // A rate held in a number cell is not text, so its row is skipped and not reported.
    if (row.size() < 3 || !row.at(0).isFilledText() || !row.at(1).isText() || !row.at(2).isTextOrEmpty()) continue;
    QString rateText = row.at(1).text();
    // The rate stays in percent: "8.5%" becomes 8.5, not 0.085. An exception quotes the text
    // without its signs.
    rateText.remove(QLatin1Char('%'));
    const std::optional<double> rate = ExcelCellText::parseReal(rateText);
    if (!rate) throw ExchangeNumberFormatException(QStringLiteral("Invalid double"), rateText);
    // A default flag that cannot be decoded stays without a value, unlike an item's flags, which
    // fall back to false.
    rates.append({row.at(0).text(), *rate, flags_.decode(row.at(2))});
  }
  co_return rates;
}

}  // namespace InventoryExchangeCodec
