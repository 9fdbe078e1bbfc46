#pragma once

#include <QSet>
#include <QString>

#include <vector>

#include "data/models/t_links.h"
#include "domain/usecases/catalogue/item_printer.h"

// What the item and category editors read alike when they load.
namespace CatalogueEditorReads {

// The ids of the kitchen printers the "printers.settings" value names; none
// for a value without them or one that is no JSON object.
QSet<QString> kitchenPrinterIds(const QString& settingValue);

// The printer's switch: its first link among `links`, or none, with the
// printer a default one when `defaults` holds its id.
ItemPrinter printerEntry(const SPrinter& printer, const std::vector<TItemPrinter>& links,
                         const QSet<QString>& defaults);

}  // namespace CatalogueEditorReads
