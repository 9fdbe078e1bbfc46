#pragma once

#include <QStringList>

#include "data/models/exchange/excel_sheets.h"
#include "data/models/exchange/inventory_exchange_model.h"

// Rows of text cells, as the tests write sheets.
inline ExcelRow textRow(const QStringList& texts) {
  ExcelRow row;
  for (const QString& text : texts) row.append(text);
  return row;
}

// An item row of the Items sheet with the given name, id, tax rate and
// first group; the other cells as the export leaves them.
inline ExcelRow itemRow(const QString& id, const QString& name, const QString& group = {},
                        const QString& tax = QStringLiteral("DEFAULT")) {
  return textRow({id, name, "", "2.50", "Fixed", "", tax, "", "", "", group, "", "", "No", "No"});
}

// A row that continues the item above with one more modifier group.
inline ExcelRow groupRow(const QString& group) {
  ExcelRow row(15, ExcelCell(QString()));
  row[10] = group;
  return row;
}

inline InventoryExchangeModel::Item exchangeItem(const QString& id, const QString& name,
                                                 const QStringList& groups = {},
                                                 const QString& tax = QStringLiteral("DEFAULT")) {
  InventoryExchangeModel::Item item;
  item.id = id;
  item.name = name;
  item.price = 2.5;
  item.priceType = QStringLiteral("Fixed");
  item.taxRates = tax;
  item.modifierGroups = groups;
  return item;
}
