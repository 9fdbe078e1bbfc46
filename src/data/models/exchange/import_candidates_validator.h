#pragma once

#include <QList>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/import_failures.h"
#include "data/models/exchange/inventory_exchange_model.h"

// The check that every name one sheet uses is defined by the sheet that
// owns it, within the same workbook.
class ImportCandidatesValidator {
 public:
  virtual ~ImportCandidatesValidator() = default;
  // Completes when every name resolves; throws
  // InventoryImportException::InvalidFormat::MissingValues with all the
  // unresolved ones otherwise.
  virtual QCoro::Task<> validate(QList<InventoryExchangeModel::Category> categories,
                                 QList<InventoryExchangeModel::Item> items,
                                 QList<InventoryExchangeModel::Modifier> modifiers,
                                 QList<InventoryExchangeModel::TaxRate> taxRates) const = 0;
};

// Category items against the Items sheet, the items' modifier groups against
// the Modifier Groups sheet, their tax rates (other than "DEFAULT" and the
// empty text) against the Tax Rates sheet; each unresolved name once, in the
// order first met. Gives way to the event loop between its phases.
class ImportCandidatesValidatorImpl : public ImportCandidatesValidator {
 public:
  QCoro::Task<> validate(QList<InventoryExchangeModel::Category> categories, QList<InventoryExchangeModel::Item> items,
                         QList<InventoryExchangeModel::Modifier> modifiers,
                         QList<InventoryExchangeModel::TaxRate> taxRates) const override;
};
