#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "data/models/exchange/inventory_exchange_model.h"

// A whole catalogue as exchange records, one list per content kind.
struct ExchangeCatalogue {
  QList<InventoryExchangeModel::Item> items;
  QList<InventoryExchangeModel::Category> categories;
  // Groups and modifiers in one list, each group before its modifiers.
  QList<InventoryExchangeModel::Modifier> modifiers;
  QList<InventoryExchangeModel::TaxRate> taxRates;

  QString toString() const {
    auto listed = [](const auto& records) {
      QStringList texts;
      for (const auto& record : records) texts.append(record.toString());
      return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    return QStringLiteral("{ExchangeContentKind.items: ") + listed(items) +
           QStringLiteral(", ExchangeContentKind.categories: ") + listed(categories) +
           QStringLiteral(", ExchangeContentKind.modifiers: ") + listed(modifiers) +
           QStringLiteral(", ExchangeContentKind.taxRates: ") + listed(taxRates) + QLatin1Char('}');
  }
  bool operator==(const ExchangeCatalogue&) const = default;
};
