#include "display/inventory/items/catalogue_item_cells.h"

#include <QVariantMap>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/extensions.h"

namespace {

struct ColumnName {
  ItemsListFields field;
  const char* key;
  const char16_t* label;
};

// The rows' order, which is also the columns sheet's.
constexpr ColumnName kColumnNames[] = {
    {ItemsListFields::name, "name", u"visibleFieldsSettingsName"},
    {ItemsListFields::price, "price", u"visibleFieldsSettingsPrice"},
    {ItemsListFields::units, "units", u"visibleFieldsSettingsUnits"},
    {ItemsListFields::itemId, "itemId", u"visibleFieldsSettingsItemID"},
    {ItemsListFields::itemCode, "itemCode", u"visibleFieldsSettingsItemCode"},
    {ItemsListFields::category, "category", u"visibleFieldsSettingsCategory"},
    {ItemsListFields::image, "image", u"visibleFieldsSettingsImage"},
    {ItemsListFields::barcode, "barcode", u"visibleFieldsSettingsBarcode"},
    {ItemsListFields::vendorCode, "vendorCode", u"visibleFieldsSettingsVendorCode"},
    {ItemsListFields::vendor, "vendor", u"visibleFieldsSettingsVendor"},
    {ItemsListFields::itemType, "itemType", u"visibleFieldsSettingsItemType"},
    {ItemsListFields::receiptPrice, "receiptPrice", u"visibleFieldsSettingsReceiptPrice"},
    {ItemsListFields::useInMenu, "useInMenu", u"visibleFieldsSettingsUseInMenu"},
    {ItemsListFields::weightItem, "weightItem", u"visibleFieldsSettingsWeightItem"},
    {ItemsListFields::description, "description", u"visibleFieldsSettingsDescription"},
    {ItemsListFields::services, "services", u"visibleFieldsSettingsServices"},
    {ItemsListFields::externalId, "externalId", u"visibleFieldsSettingsExternalID"},
    {ItemsListFields::printersSection, "printersSection", u"visibleFieldsSettingsPrintersSection"},
};

// The cells' order on screen.
constexpr ItemsListFields kRowOrder[] = {
    ItemsListFields::image,        ItemsListFields::itemId,       ItemsListFields::name,
    ItemsListFields::category,     ItemsListFields::useInMenu,    ItemsListFields::price,
    ItemsListFields::units,        ItemsListFields::itemCode,     ItemsListFields::barcode,
    ItemsListFields::vendor,       ItemsListFields::vendorCode,   ItemsListFields::itemType,
    ItemsListFields::receiptPrice, ItemsListFields::weightItem,   ItemsListFields::description,
    ItemsListFields::services,     ItemsListFields::externalId,   ItemsListFields::printersSection,
};

constexpr QRgb kStripDefault = 0xFF87B7E3;

QVariantMap itemCell(const QString& field, const QString& text, bool muted = false) {
  return QVariantMap{{QStringLiteral("field"), field}, {QStringLiteral("text"), text}, {QStringLiteral("muted"), muted}};
}

bool shown(const std::vector<ItemsListFields>& visible, ItemsListFields field) {
  return std::find(visible.begin(), visible.end(), field) != visible.end();
}

QString textOr(const QString& text, const QString& fallback) {
  return text.isEmpty() || text == QLatin1String("null") ? fallback : text;
}

}  // namespace

const std::vector<ItemsListFields>& CatalogueItemCells::allFields() {
  static const std::vector<ItemsListFields> all = [] {
    std::vector<ItemsListFields> fields;
    for (const ColumnName& c : kColumnNames) fields.push_back(c.field);
    return fields;
  }();
  return all;
}

QString CatalogueItemCells::key(ItemsListFields field) {
  for (const ColumnName& c : kColumnNames) {
    if (c.field == field) return QLatin1String(c.key);
  }
  return QString();
}

std::optional<ItemsListFields> CatalogueItemCells::fieldOf(const QString& key) {
  for (const ColumnName& c : kColumnNames) {
    if (key == QLatin1String(c.key)) return c.field;
  }
  return std::nullopt;
}

QString CatalogueItemCells::label(ItemsListFields field) {
  for (const ColumnName& c : kColumnNames) {
    if (c.field == field) return AppLocalizations::instance().text(c.label);
  }
  return QString();
}

QColor CatalogueItemCells::stripColour(const std::optional<QString>& colour) {
  if (!colour || colour->trimmed().isEmpty()) return QColor::fromRgba(kStripDefault);
  QString hex = colour->trimmed();
  if (!hex.startsWith(u'#')) hex.prepend(u'#');
  const QColor read = QColor::fromString(hex);
  return read.isValid() ? read : QColor::fromRgba(kStripDefault);
}

QString CatalogueItemCells::shownName(const QString& name) {
  return StringCapitalization::capitalizeFirstOfEach(name);
}

QString CatalogueItemCells::shownPrice(double price) {
  if (price == -1) return AppLocalizations::instance().text(u"reportsContentOpenPrice");
  return DecimalExtension::correctWithMark(price);
}

QString CatalogueItemCells::categoryName(const SItem& item, const ItemsListState& state) {
  for (const SItem& c : state.categoryList) {
    if (c.id == item.parentid) return c.name;
  }
  return QString();
}

QVariantList CatalogueItemCells::cellsOf(const SItem& item, const ItemsListState& state,
                                         const std::vector<ItemsListFields>& visible, bool dragHandle) {
  QVariantList cells;
  cells << itemCell(QStringLiteral("strip"), stripColour(item.color_button).name(QColor::HexArgb));
  for (const ItemsListFields field : kRowOrder) {
    if (!shown(visible, field)) continue;
    const QString k = key(field);
    switch (field) {
      case ItemsListFields::image:
        cells << itemCell(k, item.picture.value_or(QString()));
        break;
      case ItemsListFields::itemId:
        cells << itemCell(k, item.id);
        break;
      case ItemsListFields::name:
        cells << itemCell(k, shownName(item.name));
        break;
      case ItemsListFields::category:
        cells << itemCell(k, categoryName(item, state));
        break;
      case ItemsListFields::useInMenu:
        cells << itemCell(k, item.i_useInMenu == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      case ItemsListFields::price:
        cells << itemCell(k, shownPrice(item.price));
        break;
      case ItemsListFields::units: {
        QString unit;
        for (const SUnitMeasurement& u : state.units) {
          if (u.id == item.measurement) unit = u.name;
        }
        cells << itemCell(k, unit);
        break;
      }
      case ItemsListFields::barcode:
        cells << itemCell(k, textOr(item.mainShtrih, QStringLiteral("-")));
        break;
      case ItemsListFields::itemType:
        cells << itemCell(k, item.product_type, true);
        break;
      case ItemsListFields::receiptPrice:
        cells << itemCell(k, DecimalExtension::correctWithMark(item.temp_price.value_or(0)), true);
        break;
      case ItemsListFields::weightItem:
        // The weight flag itself: the measurement is the units column's.
        cells << itemCell(k, item.weight ? QStringLiteral("1") : QStringLiteral("0"), true);
        break;
      case ItemsListFields::description:
        cells << itemCell(k, textOr(item.description, QString()), true);
        break;
      case ItemsListFields::services:
        cells << itemCell(k, item.isservice, true);
        break;
      case ItemsListFields::externalId:
      case ItemsListFields::printersSection:
        cells << itemCell(k, QStringLiteral("-"), true);
        break;
      case ItemsListFields::itemCode:
      case ItemsListFields::vendor:
      case ItemsListFields::vendorCode:
        cells << itemCell(k, QStringLiteral("-"));
        break;
    }
  }
  if (dragHandle) cells << itemCell(QStringLiteral("handle"), QString());
  return cells;
}

QVariantList CatalogueItemCells::titlesOf(const std::vector<ItemsListFields>& visible, bool sortable, SortField field,
                                          ItemsListSortState direction, bool dragHandle) {
  QVariantList titles;
  titles << itemCell(QStringLiteral("strip"), QColor::fromRgba(kStripDefault).name(QColor::HexArgb));
  const AppLocalizations& tr = AppLocalizations::instance();
  for (const ItemsListFields column : kRowOrder) {
    if (!shown(visible, column)) continue;
    QString text;
    std::optional<SortField> sortBy;
    switch (column) {
      case ItemsListFields::itemId:
        text = tr.text(u"reportsContentItemId");
        break;
      case ItemsListFields::name:
        text = tr.text(u"inventoryItemName");
        sortBy = SortField::name;
        break;
      case ItemsListFields::category:
        text = tr.text(u"reportsContentCategory");
        sortBy = SortField::cateogry;
        break;
      case ItemsListFields::useInMenu:
        text = tr.text(u"reportsContentShow");
        sortBy = SortField::visibility;
        break;
      case ItemsListFields::price:
        text = tr.text(u"reportsContentPrice");
        sortBy = SortField::price;
        break;
      default:
        break;
    }
    QVariantMap title = itemCell(key(column), text);
    if (sortable && sortBy) {
      title.insert(QStringLiteral("sortField"), static_cast<int>(*sortBy));
      const bool ascending = *sortBy == field && direction == ItemsListSortState::asc;
      title.insert(QStringLiteral("sortIcon"), ascending ? QStringLiteral("sortaz") : QStringLiteral("sortza"));
    }
    titles << title;
  }
  if (dragHandle) titles << itemCell(QStringLiteral("handle"), QString());
  return titles;
}

ItemSortByTapEvent CatalogueItemCells::tapOn(SortField field, ItemsListSortState current) {
  return ItemSortByTapEvent{field,
                            current == ItemsListSortState::asc ? ItemsListSortState::dsc : ItemsListSortState::asc};
}
