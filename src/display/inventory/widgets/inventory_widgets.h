#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QVariant>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "domain/usecases/catalogue/item_printer.h"

// The decisions of the catalogue's shared views (fields, printer switches,
// the reorderable list and the picture pickers); the views only bind.
namespace InventoryWidgetRules {

// What one printer switch shows: an entry without a link row, or whose row
// is deleted, shows its default; any other its row's state. The check mark
// marks a default printer that is on.
struct PrinterSwitch {
  bool on = false;
  bool marked = false;
};
PrinterSwitch printerSwitch(const ItemPrinter& entry);

// A drop on the reorderable list: the dragged entry's first position (found
// by equality) and the target row's. None when they are the same, as a row
// never accepts its own entry, or when the entry is not in the list.
std::optional<std::pair<int, int>> droppedReorder(const QVariantList& entries, const QVariant& dragged, int target);

// The carousel: one page per image and the upload page after them; one dot
// per image; only the page at the main index is ticked.
int carouselPages(int images);
int carouselDots(int images);
bool carouselTicked(int page, int mainIndex, int images);

// A picture that is absent, empty or the text "null" shows the upload box.
bool pictureAbsent(const QVariant& picture);
// What an image shows: an address as it stands, bytes as a data address.
QString pictureSource(const QVariant& picture);
// An editor's pictures (stored names or picked bytes) as the carousel shows them.
QStringList carouselAddresses(const std::vector<std::variant<QString, QByteArray>>& pictures);

// The card price an editor's footer shows for the typed price at the
// venue's card factor: empty when there is no factor, and for a text the
// price field refuses (no number, below nothing), which has no price.
QString cardPriceText(const QString& typedPrice, double priceFactor);

}  // namespace InventoryWidgetRules

// The rules above in QML, as the singleton InventoryWidgets.
class InventoryWidgets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit InventoryWidgets(QObject* parent = nullptr) : QObject(parent) {}

  // `entry` holds the printer's name and the link's id, isActive, isDeleted
  // and isDefault; answers {on, marked}.
  Q_INVOKABLE QVariantMap printerSwitch(const QVariantMap& entry) const;
  // [from, to], or an empty list when the drop is refused.
  Q_INVOKABLE QVariantList droppedReorder(const QVariantList& entries, const QVariant& dragged, int target) const;
  Q_INVOKABLE int carouselPages(int images) const { return InventoryWidgetRules::carouselPages(images); }
  Q_INVOKABLE int carouselDots(int images) const { return InventoryWidgetRules::carouselDots(images); }
  Q_INVOKABLE bool carouselTicked(int page, int mainIndex, int images) const {
    return InventoryWidgetRules::carouselTicked(page, mainIndex, images);
  }
  Q_INVOKABLE bool pictureAbsent(const QVariant& picture) const { return InventoryWidgetRules::pictureAbsent(picture); }
  Q_INVOKABLE QString pictureSource(const QVariant& picture) const {
    return InventoryWidgetRules::pictureSource(picture);
  }
};
