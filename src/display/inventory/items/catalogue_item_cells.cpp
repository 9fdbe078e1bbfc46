/*
 * Turns a catalogue item into parallel lists of column keys and display texts, and builds the
 * title row that lines up with them. Two tables drive this: one pairs the columns with their label
 * keys, the other fixes the order on screen. cellsOf and titlesOf both walk the second table and
 * skip what `visible` lacks, so a row and its titles match position by position only when both get
 * the same `visible` and `dragHandle`. Localized texts are looked up during the call, so rows
 * already built keep their wording until they are built again.
 */
#include "display/inventory/items/catalogue_item_cells.h"

#include <QColor>

#include <algorithm>

#include "core/l10n/app_localizations.h"
#include "core/money/decimal_extension.h"
#include "core/utils/extensions.h"

namespace {

struct ColumnName {
  ItemsListFields field;
  // A localization key, not the text to show; label() looks it up on each call.
  const char16_t* label;
};

// The rows' order, which is also the columns sheet's.
constexpr ColumnName kColumnNames[] = {
    {ItemsListFields::name, u"visibleFieldsSettingsName"},
    {ItemsListFields::price, u"visibleFieldsSettingsPrice"},
    {ItemsListFields::units, u"visibleFieldsSettingsUnits"},
    {ItemsListFields::itemId, u"visibleFieldsSettingsItemID"},
    {ItemsListFields::itemCode, u"visibleFieldsSettingsItemCode"},
    {ItemsListFields::category, u"visibleFieldsSettingsCategory"},
    {ItemsListFields::image, u"visibleFieldsSettingsImage"},
    {ItemsListFields::barcode, u"visibleFieldsSettingsBarcode"},
    {ItemsListFields::vendorCode, u"visibleFieldsSettingsVendorCode"},
    {ItemsListFields::vendor, u"visibleFieldsSettingsVendor"},
    {ItemsListFields::itemType, u"visibleFieldsSettingsItemType"},
    {ItemsListFields::receiptPrice, u"visibleFieldsSettingsReceiptPrice"},
    {ItemsListFields::useInMenu, u"visibleFieldsSettingsUseInMenu"},
    {ItemsListFields::weightItem, u"visibleFieldsSettingsWeightItem"},
    {ItemsListFields::description, u"visibleFieldsSettingsDescription"},
    {ItemsListFields::services, u"visibleFieldsSettingsServices"},
    {ItemsListFields::externalId, u"visibleFieldsSettingsExternalID"},
    {ItemsListFields::printersSection, u"visibleFieldsSettingsPrintersSection"},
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

// Both lists grow together, so index i means the same cell in each. Appending to one alone would
// put later texts under the wrong column.
void addCell(CatalogueCells& cells, const QString& field, const QString& text) {
  cells.fields << field;
  cells.texts << text;
}

// Only membership counts: the order of `visible` has no effect, and a field listed twice still
// gives one cell.
bool shown(const std::vector<ItemsListFields>& visible, ItemsListFields field) {
  return std::find(visible.begin(), visible.end(), field) != visible.end();
}

// The literal word "null" counts as missing, just like an empty text. The match is exact, so
// "Null" or a single space is kept as it is.
QString textOr(const QString& text, const QString& fallback) {
  return text.isEmpty() || text == QLatin1String("null") ? fallback : text;
}

}  // namespace

const std::vector<ItemsListFields>& CatalogueItemCells::allFields() {
  // Built once on the first call and kept for the life of the program, so callers may hold the
  // reference.
  static const std::vector<ItemsListFields> all = [] {
    std::vector<ItemsListFields> fields;
    for (const ColumnName& c : kColumnNames) fields.push_back(c.field);
    return fields;
  }();
  return all;
}

QString CatalogueItemCells::key(ItemsListFields field) { return itemsListFieldKey(field); }

std::optional<ItemsListFields> CatalogueItemCells::fieldOf(const QString& key) { return itemsListFieldOf(key); }

QString CatalogueItemCells::label(ItemsListFields field) {
  for (const ColumnName& c : kColumnNames) {
    if (c.field == field) return AppLocalizations::instance().text(c.label);
  }
  // Reached only for a field that has no entry in kColumnNames.
  return QString();
}

// Accepts the colour with or without the leading "#": " ff8800 " is trimmed, becomes "#ff8800" and
// comes back as "#ffff8800", alpha first. Because the "#" is always put in front, a colour name
// such as "red" turns into "#red", which does not parse, and gives an empty result.
QString CatalogueItemCells::ownColour(const std::optional<QString>& colour) {
  if (!colour || colour->trimmed().isEmpty()) return QString();
  QString hex = colour->trimmed();
  if (!hex.startsWith(u'#')) hex.prepend(u'#');
  const QColor read = QColor::fromString(hex);
  return read.isValid() ? read.name(QColor::HexArgb) : QString();
}

std::optional<SortField> CatalogueItemCells::sortFieldOf(const QString& key) {
  const std::optional<ItemsListFields> field = fieldOf(key);
  // A key that names no column ends here, before the optional is dereferenced.
  if (!field) return std::nullopt;
  switch (*field) {
    case ItemsListFields::name:
      return SortField::name;
    case ItemsListFields::category:
      return SortField::cateogry;
    case ItemsListFields::useInMenu:
      return SortField::visibility;
    case ItemsListFields::price:
      return SortField::price;
    default:
      return std::nullopt;
  }
}

QString CatalogueItemCells::shownName(const QString& name) {
  return StringCapitalization::capitalizeFirstOfEach(name);
}

QString CatalogueItemCells::shownPrice(double price) {
  // Exactly -1 marks an open price. Other values, 0 included, are formatted as amounts.
  if (price == -1) return AppLocalizations::instance().text(u"reportsContentOpenPrice");
  return DecimalExtension::correctWithMark(price);
}

// Scans the categories from the start for the id equal to the item's `parentid`; the first match
// wins.
QString CatalogueItemCells::categoryName(const SItem& item, const ItemsListNames& names) {
  for (const SItem& c : names.categories) {
    if (c.id == item.parentid) return c.name;
  }
  return QString();
}

CatalogueCells CatalogueItemCells::cellsOf(const SItem& item, const ItemsListNames& names,
                                           const std::vector<ItemsListFields>& visible, bool dragHandle) {
  CatalogueCells cells;
  cells.ownColour = ownColour(item.color_button);
  // Added whatever `visible` holds, so the selected columns start at index 1 here and in titlesOf.
  addCell(cells, QStringLiteral("strip"), QString());
  for (const ItemsListFields field : kRowOrder) {
    if (!shown(visible, field)) continue;
    const QString k = key(field);
    // There is no default on purpose of coverage: a column without a case would get no cell here
    // while titlesOf still adds its title, shifting the rest of the row against the titles.
    switch (field) {
      case ItemsListFields::image:
        // An item without a picture still gets its cell, with an empty text, to keep the
        // positions.
        addCell(cells, k, item.picture.value_or(QString()));
        break;
      case ItemsListFields::itemId:
        addCell(cells, k, item.id);
        break;
      case ItemsListFields::name:
        addCell(cells, k, shownName(item.name));
        break;
      case ItemsListFields::category:
        addCell(cells, k, categoryName(item, names));
        break;
      case ItemsListFields::useInMenu:
        // Only the exact text "1" counts as ticked; anything else shows as "0".
        addCell(cells, k, item.i_useInMenu == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      case ItemsListFields::price:
        addCell(cells, k, shownPrice(item.price));
        break;
      case ItemsListFields::units: {
        // Stays empty when no unit matches. The loop runs to the end, so among units with equal
        // ids the last one names the cell.
        QString unit;
        for (const SUnitMeasurement& u : names.units) {
          if (u.id == item.measurement) unit = u.name;
        }
        addCell(cells, k, unit);
        break;
      }
      case ItemsListFields::barcode:
        addCell(cells, k, textOr(item.mainShtrih, QStringLiteral("-")));
        break;
      case ItemsListFields::itemType:
        addCell(cells, k, item.product_type);
        break;
      case ItemsListFields::receiptPrice:
        // A missing value is formatted as 0. This bypasses shownPrice, so -1 has no open price
        // meaning here.
        addCell(cells, k, DecimalExtension::correctWithMark(item.temp_price.value_or(0)));
        break;
      case ItemsListFields::weightItem:
        // The weight flag itself: the measurement is the units column's.
        addCell(cells, k, item.weight ? QStringLiteral("1") : QStringLiteral("0"));
        break;
      case ItemsListFields::description:
        addCell(cells, k, textOr(item.description, QString()));
        break;
      case ItemsListFields::services:
        addCell(cells, k, item.isservice);
        break;
      case ItemsListFields::externalId:
      case ItemsListFields::printersSection:
      case ItemsListFields::itemCode:
      case ItemsListFields::vendor:
      case ItemsListFields::vendorCode:
        addCell(cells, k, QStringLiteral("-"));
        break;
    }
  }
  if (dragHandle) addCell(cells, QStringLiteral("handle"), QString());
  return cells;
}

CatalogueItemRow CatalogueItemCells::rowOf(const SItem& item, const ItemsListNames& names,
                                           const std::vector<ItemsListFields>& visible, bool dragHandle) {
  // Category and price are filled even when their columns are hidden, since they do not depend on
  // `visible`.
  return CatalogueItemRow{item.id, shownName(item.name), categoryName(item, names), shownPrice(item.price),
                          cellsOf(item, names, visible, dragHandle)};
}

CatalogueTitles CatalogueItemCells::titlesOf(const std::vector<ItemsListFields>& visible, bool sortable,
                                             SortField field, ItemsListSortState direction, bool dragHandle) {
  CatalogueTitles titles;
  // Extends the three lists in step, as addCell does for the rows.
  const auto add = [&titles](const QString& key, const QString& text, const QString& icon) {
    titles.fields << key;
    titles.texts << text;
    titles.icons << icon;
  };
  add(QStringLiteral("strip"), QString(), QString());
  const AppLocalizations& tr = AppLocalizations::instance();
  for (const ItemsListFields column : kRowOrder) {
    if (!shown(visible, column)) continue;
    QString text;
    switch (column) {
      case ItemsListFields::itemId:
        text = tr.text(u"reportsContentItemId");
        break;
      case ItemsListFields::name:
        text = tr.text(u"inventoryItemName");
        break;
      case ItemsListFields::category:
        text = tr.text(u"reportsContentCategory");
        break;
      case ItemsListFields::useInMenu:
        text = tr.text(u"reportsContentShow");
        break;
      case ItemsListFields::price:
        text = tr.text(u"reportsContentPrice");
        break;
      // The column still gets an entry, with an empty title, so that later titles stay above their
      // cells.
      default:
        break;
    }
    const QString k = key(column);
    const std::optional<SortField> sortBy = sortFieldOf(k);
    QString icon;
    if (sortable && sortBy) {
      // With price sorted ascending, price gets "sortaz" while name, category and useInMenu get
      // "sortza". Once price is descending, all four show "sortza".
      icon = *sortBy == field && direction == ItemsListSortState::asc ? QStringLiteral("sortaz") : QStringLiteral("sortza");
    }
    add(k, text, icon);
  }
  if (dragHandle) add(QStringLiteral("handle"), QString(), QString());
  return titles;
}

// The new direction follows from `current` alone: with asc passed in, the event asks for dsc
// whichever `field` was tapped.
ItemSortByTapEvent CatalogueItemCells::tapOn(SortField field, ItemsListSortState current) {
  return ItemSortByTapEvent{field,
                            current == ItemsListSortState::asc ? ItemsListSortState::dsc : ItemsListSortState::asc};
}
