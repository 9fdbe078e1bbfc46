#pragma once

#include <QString>
#include <QStringList>

// The sheets of the catalogue workbook and the titles of their columns.
namespace InventoryWorkbook {

inline const QString kFileName = QStringLiteral("inventory.xlsx");
inline const QString kItemsSheet = QStringLiteral("Items");
inline const QString kCategoriesSheet = QStringLiteral("Categories");
inline const QString kModifiersSheet = QStringLiteral("Modifier Groups");
inline const QString kTaxRatesSheet = QStringLiteral("Tax Rates");
// The export's sheets, in the workbook's order.
inline const QStringList kSheets{kItemsSheet, kCategoriesSheet, kModifiersSheet, kTaxRatesSheet};

inline const QString kModifierGroupsTitle = QStringLiteral("Modifier Groups");
inline const QString kCategoryNameTitle = QStringLiteral("Category Name");
inline const QString kItemsInCategoryTitle = QStringLiteral("Items in Category");
inline const QString kTaxRatesTitle = QStringLiteral("Tax Rates");

// The Items titles, as the export writes them and the import expects them.
inline const QStringList kItemTitles{
    QStringLiteral("External ID"), QStringLiteral("Name"),           QStringLiteral("Alternate Name"),
    QStringLiteral("Price"),       QStringLiteral("Price Type"),     QStringLiteral("Price Unit"),
    QStringLiteral("Tax Rates"),   QStringLiteral("Cost"),           QStringLiteral("Product Code"),
    QStringLiteral("SKU"),         QStringLiteral("Modifier Groups"), QStringLiteral("Quantity"),
    QStringLiteral("Printer Labels"), QStringLiteral("Hidden"),      QStringLiteral("Non-revenue item")};
inline const QStringList kModifierTitles{QStringLiteral("Modifier Group Name"), QStringLiteral("Pop-up Automatically"),
                                         QStringLiteral("Modifier"),            QStringLiteral("Price"),
                                         QStringLiteral("Required Quantity"),   QStringLiteral("Max Quantity")};
inline const QStringList kTaxRateTitles{QStringLiteral("Name"), QStringLiteral("Tax Rate"), QStringLiteral("Default")};

// Item columns.
inline constexpr int kItemColumns = 15;
inline constexpr int kItemGroupsColumn = 10;

}  // namespace InventoryWorkbook
