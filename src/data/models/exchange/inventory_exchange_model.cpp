#include "data/models/exchange/inventory_exchange_model.h"

#include "core/json/json.h"
#include "core/l10n/app_localizations.h"

namespace ExchangeContentKinds {

QString name(ExchangeContentKind kind) {
  switch (kind) {
    case ExchangeContentKind::items: return QStringLiteral("items");
    case ExchangeContentKind::modifiers: return QStringLiteral("modifiers");
    case ExchangeContentKind::categories: return QStringLiteral("categories");
    case ExchangeContentKind::taxRates: return QStringLiteral("taxRates");
  }
  return {};
}

QString toString(ExchangeContentKind kind) {
  return QStringLiteral("ExchangeContentKind.") + name(kind);
}

QString localize(ExchangeContentKind kind) {
  switch (kind) {
    case ExchangeContentKind::items: return AppLocalizations::instance().text(u"inventoryExchangeKindItems");
    case ExchangeContentKind::modifiers: return AppLocalizations::instance().text(u"inventoryExchangeKindModifiers");
    case ExchangeContentKind::categories:
      return AppLocalizations::instance().text(u"inventoryExchangeKindCategories");
    case ExchangeContentKind::taxRates: return AppLocalizations::instance().text(u"inventoryExchangeKindTaxes");
  }
  return {};
}

QString sheetName(ExchangeContentKind kind) {
  switch (kind) {
    case ExchangeContentKind::items: return QStringLiteral("Items");
    case ExchangeContentKind::modifiers: return QStringLiteral("Modifier Groups");
    case ExchangeContentKind::categories: return QStringLiteral("Categories");
    case ExchangeContentKind::taxRates: return QStringLiteral("Tax Rates");
  }
  return {};
}

}  // namespace ExchangeContentKinds

namespace InventoryExchangeModel {

namespace {

QString optionalText(const std::optional<QString>& value) {
  return value ? *value : QStringLiteral("null");
}
QString optionalReal(const std::optional<double>& value) {
  return value ? json::doubleText(*value) : QStringLiteral("null");
}
QString optionalFlag(const std::optional<bool>& value) {
  if (!value) return QStringLiteral("null");
  return *value ? QStringLiteral("true") : QStringLiteral("false");
}
QString flagText(bool value) {
  return value ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

Item Item::copyWith(QStringList groups) const {
  Item copy = *this;
  copy.modifierGroups = std::move(groups);
  return copy;
}

QString Item::toString() const {
  return QStringLiteral("InventoryExchangeModel$Item(id: ") + id + QStringLiteral(", name: ") + name +
         QStringLiteral(", alternativeName: ") + optionalText(alternativeName) + QStringLiteral(", price: ") +
         optionalReal(price) + QStringLiteral(", priceType: ") + priceType + QStringLiteral(", priceUnit: ") +
         priceUnit + QStringLiteral(", taxRates: ") + taxRates + QStringLiteral(", cost: ") + optionalReal(cost) +
         QStringLiteral(", productCode: ") + optionalText(productCode) + QStringLiteral(", sku: ") +
         optionalText(sku) + QStringLiteral(", modifierGroups: [") + modifierGroups.join(QStringLiteral(", ")) +
         QStringLiteral("], quantity: ") + (quantity ? QString::number(*quantity) : QStringLiteral("null")) +
         QStringLiteral(", printerLabels: ") + optionalText(printerLabels) + QStringLiteral(", hidden: ") +
         flagText(hidden) + QStringLiteral(", nonRevenueItem: ") + flagText(nonRevenueItem) + QStringLiteral(", )");
}

QString Category::toString() const {
  return QStringLiteral("InventoryExchangeModel$Category(name: ") + name + QStringLiteral(", items: [") +
         items.join(QStringLiteral(", ")) + QStringLiteral("])");
}

QString TaxRate::toString() const {
  return QStringLiteral("InventoryExchangeModel$TaxRate(name: ") + name + QStringLiteral(", rate: ") +
         json::doubleText(rate) + QStringLiteral(", isDefault: ") + optionalFlag(isDefault) + QStringLiteral(", )");
}

QString Modifier::Group::toString() const {
  return QStringLiteral("InventoryExchangeModel$Modifier$Group(name: ") + name +
         QStringLiteral(", requiredQuantity: ") + optionalReal(requiredQuantity) + QStringLiteral(", maxQuantity: ") +
         optionalReal(maxQuantity) + QStringLiteral(", popUpAutomatically: ") + optionalFlag(popUpAutomatically) +
         QStringLiteral(")");
}

QString Modifier::Item::toString() const {
  return QStringLiteral("InventoryExchangeModel$Modifier$Item(name: ") + name + QStringLiteral(", price: ") +
         json::doubleText(price) + QStringLiteral(", groupName: ") + groupName + QStringLiteral(")");
}

const QString& Modifier::name() const {
  return std::visit([](const auto& entry) -> const QString& { return entry.name; }, value_);
}

QString Modifier::toString() const {
  return std::visit([](const auto& entry) { return entry.toString(); }, value_);
}

}  // namespace InventoryExchangeModel
