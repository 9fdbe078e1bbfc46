/*
 * Resolves the names that sheets borrow from one another, in two stages. The first passes gather
 * used and defined names into OrderedNames, with a pause after each; the second stage runs without
 * pauses and compares used against defined. Gaps are collected before a single throw, grouped as
 * category items, modifier groups, then tax rates.
 */
#include "data/models/exchange/import_candidates_validator.h"

#include <QSet>
#include <QStringList>

#include <qcoro/qcorotimer.h>

#include <chrono>

#include "data/models/exchange/inventory_workbook.h"

namespace {

// Names in the order first met, each once.
class OrderedNames {
 public:
  // The set answers lookups and the list keeps the order, so both must grow together.
  void add(const QString& name) {
    if (!known_.contains(name)) {
      known_.insert(name);
      order_.append(name);
    }
  }
  bool contains(const QString& name) const { return known_.contains(name); }
  const QStringList& inOrder() const { return order_; }

 private:
  QSet<QString> known_;
  QStringList order_;
};

// Even a zero-length timer resumes through the event loop, so waiting events get their turn first.
QCoro::Task<> nextTurn() {
  co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

}  // namespace

// The lists come by value so that the coroutine frame owns them; references could dangle while it
// is suspended at a co_await.
QCoro::Task<> ImportCandidatesValidatorImpl::validate(QList<InventoryExchangeModel::Category> categories,
                                                      QList<InventoryExchangeModel::Item> items,
                                                      QList<InventoryExchangeModel::Modifier> modifiers,
                                                      QList<InventoryExchangeModel::TaxRate> taxRates) const {
  using namespace InventoryWorkbook;
  OrderedNames itemNames;
  OrderedNames usedGroups;
  OrderedNames usedTaxRates;
  for (const auto& item : items) {
    itemNames.add(item.name);
    for (const QString& group : item.modifierGroups) usedGroups.add(group);
    if (!item.taxRates.isEmpty() && item.taxRates != QStringLiteral("DEFAULT")) usedTaxRates.add(item.taxRates);
  }
  co_await nextTurn();
  OrderedNames definedGroups;
  for (const auto& entry : modifiers) {
    if (entry.isGroup()) definedGroups.add(entry.name());
  }
  co_await nextTurn();
  OrderedNames categoryItems;
  for (const auto& category : categories) {
    for (const QString& item : category.items) categoryItems.add(item);
  }
  co_await nextTurn();
  OrderedNames definedTaxRates;
  for (const auto& rate : taxRates) definedTaxRates.add(rate.name);
  co_await nextTurn();

  QList<ImportMissingValue> missing;
  for (const QString& name : categoryItems.inOrder()) {
    if (!itemNames.contains(name)) missing.append({kCategoriesSheet, kItemsSheet, name, kItemsInCategoryTitle});
  }
  for (const QString& name : usedGroups.inOrder()) {
    if (!definedGroups.contains(name)) missing.append({kItemsSheet, kModifiersSheet, name, kModifierGroupsTitle});
  }
  for (const QString& name : usedTaxRates.inOrder()) {
    if (!definedTaxRates.contains(name)) missing.append({kItemsSheet, kTaxRatesSheet, name, kTaxRatesTitle});
  }
  // Thrown inside a coroutine, this reaches the caller when the task is awaited, not at the call
  // itself.
  if (!missing.isEmpty()) throw InventoryImportException::InvalidFormat::MissingValues(missing);
}
