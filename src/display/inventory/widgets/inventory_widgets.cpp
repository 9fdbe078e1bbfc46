/*
 * Decides what the catalogue's views show: switch states, accepted drops, carousel pages, picture
 * addresses and the card price. The rules are plain functions of their arguments and keep no state
 * between calls. The InventoryWidgets methods at the end turn QML maps and lists into the rules'
 * types and back, with a refused drop becoming an empty list.
 */
#include "display/inventory/widgets/inventory_widgets.h"

#include <QMimeDatabase>

#include "core/money/decimal_extension.h"
#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validator.h"

#include "core/images/picked_picture.h"

namespace InventoryWidgetRules {

PrinterSwitch printerSwitch(const ItemPrinter& entry) {
  // Without an id, or with a deleted row, isActive does not count: isActive false with isDefault
  // true shows the switch on.
  const bool useDefault = !entry.id.has_value() || entry.isDeleted;
  return {.on = useDefault ? entry.isDefault : entry.isActive, .marked = entry.isDefault};
}

std::optional<std::pair<int, int>> droppedReorder(const QVariantList& entries, const QVariant& dragged, int target) {
  const auto from = static_cast<int>(entries.indexOf(dragged));
  // Dropping entry 0 of three on row 2 gives {0, 2}; a target of 3 is out of range and gives
  // nothing.
  if (from < 0 || target < 0 || target >= entries.size() || from == target) return std::nullopt;
  return std::pair{from, target};
}

int carouselPages(int images) { return std::max(images, 0) + 1; }
int carouselDots(int images) { return std::max(images, 0); }
// The first test keeps the upload page unticked: with no images, page 0 equals a mainIndex of 0
// but is not below images.
bool carouselTicked(int page, int mainIndex, int images) { return page < images && page == mainIndex; }

bool pictureAbsent(const QVariant& picture) {
  if (!picture.isValid() || picture.isNull()) return true;
  if (picture.typeId() == QMetaType::QByteArray) return picture.toByteArray().isEmpty();
  const QString text = picture.toString();
  return text.isEmpty() || text == u"null";
}

QString pictureSource(const QVariant& picture) {
  if (pictureAbsent(picture)) return {};
  if (picture.typeId() != QMetaType::QByteArray) return picture.toString();
  const QByteArray bytes = picture.toByteArray();
  const QString type = QMimeDatabase().mimeTypeForData(bytes).name();
  return QStringLiteral("data:%1;base64,%2").arg(type, QString::fromLatin1(bytes.toBase64()));
}

QStringList carouselAddresses(const std::vector<std::variant<QString, QByteArray>>& pictures) {
  QStringList shown;
  for (const auto& picture : pictures) {
    if (const QString* address = std::get_if<QString>(&picture)) {
      shown << *address;
    } else if (const QByteArray* bytes = std::get_if<QByteArray>(&picture)) {
      shown << pictureDataUrl(*bytes);
    }
  }
  return shown;
}

QString cardPriceText(const QString& typedPrice, double priceFactor) {
  if (priceFactor == 1) return {};
  const QString text = typedPrice.trimmed();
  double price = 0;
  if (!text.isEmpty()) {
    // An empty text skips this check and counts as a price of 0, so it still gets a card price
    // text, while a refused one gets none.
    if (FieldInputValidator::Number::Range::price()->refusal(text, AppLocalizations::instance())) return {};
    price = FieldInputValidator::Number::Range::read(text).value_or(0);
  }
  return DecimalExtension::correctWithMark(DecimalExtension::correct(price * priceFactor));
}

}  // namespace InventoryWidgetRules

namespace {

ItemPrinter printerOf(const QVariantMap& entry) {
  ItemPrinter printer;
  printer.printer.name = entry.value(QStringLiteral("name")).toString();
  const QVariant id = entry.value(QStringLiteral("id"));
  // The id stays unset when missing or null, which printerSwitch reads as no link row; an empty
  // string would count as a link.
  if (id.isValid() && !id.isNull()) printer.id = id.toString();
  printer.isActive = entry.value(QStringLiteral("isActive")).toBool();
  printer.isDeleted = entry.value(QStringLiteral("isDeleted")).toBool();
  printer.isDefault = entry.value(QStringLiteral("isDefault")).toBool();
  return printer;
}

}  // namespace

QVariantMap InventoryWidgets::printerSwitch(const QVariantMap& entry) const {
  const auto shown = InventoryWidgetRules::printerSwitch(printerOf(entry));
  return {{QStringLiteral("on"), shown.on}, {QStringLiteral("marked"), shown.marked}};
}

QVariantList InventoryWidgets::droppedReorder(const QVariantList& entries, const QVariant& dragged, int target) const {
  const auto drop = InventoryWidgetRules::droppedReorder(entries, dragged, target);
  if (!drop) return {};
  return {drop->first, drop->second};
}
