/*
 * Keeps the typed colour text and the picker's chosen colour as two separate values. A pick sets
 * both, typing changes just the text, and clear() sends them different ways. The swatch model is
 * rebuilt by showSwatches() from the current palette and chosen_, so code that changes either must
 * call it afterwards. save() closes the dialog and then passes the text to the callback.
 */
#include "ui_kit/dialogs/color_edit_dialog.h"

#include <array>
#include <utility>

namespace {

// The colours a button or a setting may take, not colours the kit draws
// with: the primary colours and black and white.
constexpr std::array<QRgb, 19> kPrimaryColours = {0xFFF44336, 0xFFE91E63, 0xFF9C27B0, 0xFF673AB7, 0xFF3F51B5,
                                                  0xFF2196F3, 0xFF03A9F4, 0xFF00BCD4, 0xFF009688, 0xFF4CAF50,
                                                  0xFF8BC34A, 0xFFCDDC39, 0xFFFFEB3B, 0xFFFFC107, 0xFFFF9800,
                                                  0xFFFF5722, 0xFF795548, 0xFF9E9E9E, 0xFF607D8B};
constexpr std::array<QRgb, 2> kBlackAndWhite = {0xFF000000, 0xFFFFFFFF};
constexpr QRgb kStandardBlue = 0xFF2196F3;

// Builds one row per colour and marks the chosen one. rgb() leaves the alpha out, so a
// half-transparent start colour still marks its opaque swatch.
template <size_t N>
std::vector<ColorSwatchRow> colourEditRows(const std::array<QRgb, N>& colours, const QColor& chosen) {
  std::vector<ColorSwatchRow> rows;
  rows.reserve(N);
  for (const QRgb rgb : colours) {
    const QColor colour = QColor::fromRgba(rgb);
    rows.push_back({colour, colour.rgb() == chosen.rgb()});
  }
  return rows;
}

}  // namespace

// chosen_ and text_ are built from start_, which works because start_ is declared before them in
// the class. A colour that is present but invalid counts as none.
ColorEditDialog::ColorEditDialog(QString title, std::optional<QColor> start,
                                 std::function<void(QString)> saved, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      start_(start && start->isValid() ? *start : QColor::fromRgba(kStandardBlue)),
      chosen_(start_),
      text_(hexOf(start_)),
      saved_(std::move(saved)) {
  showSwatches();
}

QUrl ColorEditDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/ColorEditOverlay.qml"));
}

QString ColorEditDialog::hexOf(const QColor& colour) {
  return colour.name(QColor::HexRgb).toUpper();
}

void ColorEditDialog::type(const QString& typed) {
  const QString upper = typed.toUpper();
  // Compared after upper-casing, so typing "#ff0000" over "#FF0000" signals nothing. chosen_ and
  // the marked swatch stay as they were.
  if (upper == text_) return;
  text_ = upper;
  emit changed();
}

void ColorEditDialog::showPalette(int palette) {
  if (palette != Primary && palette != BlackAndWhite) return;
  if (palette == palette_) return;
  palette_ = palette;
  showSwatches();
  emit changed();
}

void ColorEditDialog::pick(int index) {
  // The index counts in the palette on show. This is a reference into the model, so the colour is
  // copied out before showSwatches() may replace the records.
  const std::vector<ColorSwatchRow>& rows = swatches_.records();
  if (index < 0 || index >= static_cast<int>(rows.size())) return;
  chosen_ = rows[static_cast<size_t>(index)].colour;
  text_ = hexOf(chosen_);
  showSwatches();
  emit changed();
}

void ColorEditDialog::clear() {
  text_ = QStringLiteral("#FFFFFF");
  chosen_ = start_;
  showSwatches();
  emit changed();
}

void ColorEditDialog::save() {
  if (!isOpen()) return;
  // Text and callback are copied before close(), so nothing after it reads a member, even if
  // closing leads to the dialog's destruction.
  const QString text = text_;
  const std::function<void(QString)> saved = saved_;
  close();
  if (saved) saved(text);
}

void ColorEditDialog::cancel() {
  if (isOpen()) close();
}

void ColorEditDialog::showSwatches() {
  std::vector<ColorSwatchRow> rows = palette_ == Primary ? colourEditRows(kPrimaryColours, chosen_)
                                                         : colourEditRows(kBlackAndWhite, chosen_);
  // Replacing the records just when a row differs spares the view a reset, for instance when the
  // marked colour is picked again.
  if (rows != swatches_.records()) swatches_.setRecords(std::move(rows));
}
