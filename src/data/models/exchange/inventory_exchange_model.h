#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// The four kinds of catalogue content a workbook carries, in this order.
enum class ExchangeContentKind { items, modifiers, categories, taxRates };

namespace ExchangeContentKinds {

inline constexpr ExchangeContentKind kAll[] = {ExchangeContentKind::items, ExchangeContentKind::modifiers,
                                               ExchangeContentKind::categories, ExchangeContentKind::taxRates};
// The value's name ("taxRates").
QString name(ExchangeContentKind kind);
// "ExchangeContentKind.taxRates".
QString toString(ExchangeContentKind kind);
// The label the import screens show ("Taxes" for tax rates, whose sheet is
// "Tax Rates").
QString localize(ExchangeContentKind kind);
// The workbook sheet that holds the kind.
QString sheetName(ExchangeContentKind kind);

}  // namespace ExchangeContentKinds

// The records that carry the catalogue between the local database, the
// workbook's sheets and the import. Plain values.
//
// Equality is deliberately loose: two items are equal when their ids or
// their names are equal, the other records when their names are. It is what
// the import's matching relies on, and it is no equivalence (7/Tea equals
// 9/Tea and 7/Coffee, which differ), so these records are never keys of a
// hash set or map; compare them in lists. The text forms hold every field.
namespace InventoryExchangeModel {

struct Item {
  QString id;  // exported: the local row id; imported: the external id cell
  QString name;
  std::optional<QString> alternativeName;
  std::optional<double> price;  // -1: a variable price
  QString priceType;
  QString priceUnit;
  QString taxRates;  // one tax-rate name, or "DEFAULT"
  std::optional<double> cost;
  std::optional<QString> productCode;
  std::optional<QString> sku;
  QStringList modifierGroups;
  std::optional<qint64> quantity;
  std::optional<QString> printerLabels;
  bool hidden = false;
  bool nonRevenueItem = false;

  Item copyWith(QStringList groups) const;
  QString toString() const;
  bool operator==(const Item& other) const { return id == other.id || name == other.name; }
};

struct Category {
  QString name;
  QStringList items;  // the names of its items, in order

  QString toString() const;
  bool operator==(const Category& other) const { return name == other.name; }
};

struct TaxRate {
  QString name;
  double rate = 0;  // in percent: 7.25 is 7.25 %
  std::optional<bool> isDefault;

  QString toString() const;
  bool operator==(const TaxRate& other) const { return name == other.name; }
};

// One entry of the Modifier Groups sheet: a group or a modifier, so that one
// list keeps both in sheet order.
class Modifier {
 public:
  struct Group {
    QString name;
    std::optional<double> requiredQuantity;
    std::optional<double> maxQuantity;
    std::optional<bool> popUpAutomatically;

    QString toString() const;
    bool operator==(const Group& other) const { return name == other.name; }
  };
  struct Item {
    QString name;
    double price = 0;
    QString groupName;  // empty when it belongs to no group

    QString toString() const;
    bool operator==(const Item& other) const { return name == other.name; }
  };

  Modifier(Group group) : value_(std::move(group)) {}  // NOLINT: a group is a modifier entry
  Modifier(Item item) : value_(std::move(item)) {}     // NOLINT

  bool isGroup() const { return std::holds_alternative<Group>(value_); }
  const Group* group() const { return std::get_if<Group>(&value_); }
  const Item* item() const { return std::get_if<Item>(&value_); }
  const QString& name() const;
  QString toString() const;
  // Entries of the same kind with the same name.
  bool operator==(const Modifier& other) const = default;

 private:
  std::variant<Group, Item> value_;
};

// Any record; a whole catalogue is a list of these per content kind.
using Any = std::variant<Item, Category, Modifier, TaxRate>;

}  // namespace InventoryExchangeModel
