/*
 * Serves one shared theme object to QML and recomputes its brightness-dependent state in
 * rebuild(). The chosen brightness, the followed interface state and the count of dark holds are
 * its inputs; when a change to them may alter the result, rebuild() derives the themes and colours
 * again, raises the revision and emits themeChanged. The style methods keep no state of their own:
 * they turn QML's plain numbers into the kit's enums and hand them, mostly with the current
 * theme_, to the style classes.
 */
#include "ui_kit/kit_theme.h"

#include <algorithm>
#include <cmath>

#include <QJSEngine>
#include <QVariantMap>

#include "ui_kit/images/kit_icon_set.h"
#include "ui_kit/styles/field_caption.h"
#include "ui_kit/styles/highlighted_text_spans.h"
#include "ui_kit/styles/velmar_app_bar_rules.h"
#include "ui_kit/styles/velmar_table_columns.h"
#include "ui_kit/theme/app_theme.h"
#include "ui_kit/theme/velmar_font_loader.h"
#include "ui_kit/theme/velmar_theme.h"
#include "ui_kit/ui_appearance.h"

namespace {

// Maps the checkbox numbers to an optional: 2 gives nullopt (mixed), 1 gives true, and 0 or any
// other number gives false.
std::optional<bool> fromIndex(int value) {
  if (value == 2) return std::nullopt;
  return value == 1;
}

}  // namespace

// The light theme is set once here and rebuild() leaves it alone. The first rebuild() fills the
// other themes, so revision is already 1 when a caller first reads it.
KitTheme::KitTheme() : lightTheme_(VelmarTheme::themeData()) {
  rebuild();
}

KitTheme& KitTheme::instance() {
  // Built on the first call and never deleted, so references to it stay valid until the process
  // ends.
  static KitTheme* theme = new KitTheme();
  return *theme;
}

KitTheme* KitTheme::create(QQmlEngine*, QJSEngine*) {
  KitTheme* theme = &instance();
  // One theme serves every engine; QML must not delete it.
  QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
  return theme;
}

void KitTheme::setLight(bool light) {
  // Both values are compared because they can differ: under a dark hold chosenLight_ may be true
  // while light_ is false. Then setLight(false) must still store the choice, or the release would
  // bring the light theme back.
  if (light == chosenLight_ && light == light_) return;
  chosenLight_ = light;
  rebuild();
}

void KitTheme::holdDark() {
  ++darkHolds_;
  // When the theme is already dark, a further hold changes only the count, so bindings are not
  // re-run.
  if (light_) rebuild();
}

void KitTheme::releaseDark() {
  // A release without a hold is ignored; a negative count would keep the theme dark, since
  // rebuild() tests for exactly zero.
  if (darkHolds_ == 0) return;
  // With two holds, the first release leaves one and the theme stays dark; the second reaches zero
  // and rebuilds.
  if (--darkHolds_ == 0) rebuild();
}

void KitTheme::follow(UiAppearance* appearance) {
  // Drops the old source's connections first, so it no longer triggers rebuilds here. Passing null
  // ends the following and returns to chosenLight_.
  if (appearance_) disconnect(appearance_, nullptr, this, nullptr);
  appearance_ = appearance;
  if (appearance_) connect(appearance_, &UiAppearance::changed, this, &KitTheme::rebuild);
  rebuild();
}

void KitTheme::rebuild() {
  // A followed state outranks chosenLight_, and any hold outranks both. The QPointer turns null
  // when the followed object is destroyed, so the next rebuild falls back to chosenLight_.
  light_ = (appearance_ ? appearance_->lightBrightness() : chosenLight_) && darkHolds_ == 0;
  theme_ = VelmarTheme::fromBrightness(light_);
  const AppInterface edition = appearance_ ? appearance_->edition() : AppInterface::velmarpos;
  // As the root theme: the Velmar colours until the interface state has loaded.
  const bool loaded = appearance_ && appearance_->loaded();
  screenColors_ = VelmarScreenColors::of(light_, loaded ? AppTheme::familyOf(edition) : ThemeFamily::velmar);
  appTheme_ = AppTheme::forRoot(edition, light_, appearance_ && appearance_->loaded(), false);
  quendaEdition_ = edition == AppInterface::quenda;
  // Raised before the signal, so that bindings passing the revision see a new number when they
  // re-run.
  ++revision_;
  emit themeChanged();
}

QString KitTheme::iconFamily() const {
  // Every kit icon asks for its family here, so none is laid out before the
  // face is registered, whoever hosts the kit.
  VelmarFontLoader::ensureIconFont();
  return VelmarFontLoader::kIconFamily;
}

QString KitTheme::iconSetFamily() const {
  VelmarFontLoader::ensureIconSet();
  return KitIconSet::kFamily;
}

QString KitTheme::iconGlyph(const QString& name) const {
  return KitIconSet::glyph(name);
}

QString KitTheme::assetGlyph(const QString& asset) const {
  // Goes from picture path to icon name to glyph, so both lookups share one glyph table.
  return KitIconSet::glyph(KitIconSet::nameOfAsset(asset));
}

// The unnamed last argument is the revision: it is not read here and serves only to make the
// calling binding depend on it.
VelmarButtonStyle KitTheme::buttonStyle(int variant, double height, double paddingHorizontal,
                                        double paddingVertical, int tipsSize, bool disabled, bool selected,
                                        bool pressed, bool hovered, int) const {
  return VelmarButtonStyle::base(static_cast<VelmarButtonStyle::Variant>(variant), height, paddingHorizontal,
                                 paddingVertical, static_cast<VelmarButtonStyle::TipsSize>(tipsSize),
                                 {disabled, selected, pressed, hovered}, theme_);
}

double KitTheme::buttonPresetHeight(int preset) const {
  return VelmarButtonStyle::presetHeight(static_cast<VelmarButtonStyle::Preset>(preset));
}

double KitTheme::buttonPresetPaddingHorizontal(int preset) const {
  return VelmarButtonStyle::presetPaddingHorizontal(static_cast<VelmarButtonStyle::Preset>(preset));
}

double KitTheme::buttonPresetPaddingVertical(int preset) const {
  return VelmarButtonStyle::presetPaddingVertical(static_cast<VelmarButtonStyle::Preset>(preset));
}

QColor KitTheme::tipsContentColor(bool disabled, bool selected, bool pressed, bool hovered, int) const {
  return VelmarButtonStyle::tipsContent({disabled, selected, pressed, hovered}, theme_);
}

VelmarButtonStyle KitTheme::iconButtonStyle(int type, bool disabled, bool selected, bool pressed,
                                            bool hovered, const QColor& background,
                                            const QColor& selectedOrHovered, int) const {
  return VelmarButtonStyle::icon(static_cast<VelmarButtonStyle::IconType>(type),
                                 {disabled, selected, pressed, hovered}, background, selectedOrHovered,
                                 theme_);
}

VelmarButtonStyle KitTheme::squareButtonStyle(int type, double side, bool pressed, bool hovered, int) const {
  // The two leading false values are disabled and selected, so a square button varies only by
  // pressed and hovered.
  return VelmarButtonStyle::square(static_cast<VelmarButtonStyle::SquareType>(type), side,
                                   {false, false, pressed, hovered}, theme_);
}

VelmarSelectionStyle KitTheme::switchColors(bool selected, bool disabled, bool pressed, int) const {
  return VelmarSelectionStyle::switchColors(selected, disabled, pressed, theme_);
}

VelmarSelectionStyle KitTheme::checkboxColors(bool selected, bool disabled, bool pressed, bool hovered,
                                              int) const {
  return VelmarSelectionStyle::checkboxColors(selected, disabled, pressed, hovered, theme_);
}

int KitTheme::nextCheckboxValue(int value, bool tristate) const {
  const std::optional<bool> next = VelmarSelectionStyle::nextCheckboxValue(fromIndex(value), tristate);
  // The inverse of fromIndex(): nullopt becomes 2 again.
  return next ? (*next ? 1 : 0) : 2;
}

double KitTheme::listTileMinHeight(bool hasSubtitle) const {
  return VelmarSelectionStyle::listTileMinHeight(hasSubtitle);
}

// An invalid colour counts as not dark, and a tie counts as dark. The two contrasts meet at a
// luminance of about 0.179.
bool KitTheme::darkFace(const QColor& face) const {
  // Dark when light ink reads better on it than dark ink, by the contrast of
  // their luminances (a purple lies halfway in lightness, yet only white
  // reads on it).
  return face.isValid() && contrastRatio(face, Qt::white) >= contrastRatio(face, Qt::black);
}

double KitTheme::relativeLuminance(const QColor& colour) {
  // Undoes the sRGB transfer curve, because the weights below apply to linear light. A channel of
  // 0.5 becomes about 0.214, so mid grey counts as a light face in darkFace().
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  // Converts first, so colours given in HSV or another model are read as RGB. Alpha plays no part.
  const QColor rgb = colour.toRgb();
  return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double KitTheme::contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a);
  const double lb = relativeLuminance(b);
  // Taking the larger luminance on top makes the argument order irrelevant. The 0.05 keeps black
  // from dividing by zero: white on black gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor KitTheme::inkOnDarkGround(const QColor& face) const {
  return darkFace(face) ? screenColors_.onDarkGround : screenColors_.darkGround;
}

QColor KitTheme::listTileBackground(bool selected, int) const {
  return VelmarSelectionStyle::listTileBackground(selected, theme_);
}

double KitTheme::appBarHeight(int size) const {
  return VelmarAppBarRules::preferredHeight(static_cast<VelmarAppBarRules::Size>(size));
}

VelmarTextStyle KitTheme::appBarTitleStyle(int size, int) const {
  return VelmarAppBarRules::titleStyle(static_cast<VelmarAppBarRules::Size>(size), theme_);
}

int KitTheme::appBarLeading(bool hasLeadingView, bool automaticLeading, bool pageHasDrawer,
                            bool routeCanPop) const {
  return static_cast<int>(
      VelmarAppBarRules::leading(hasLeadingView, automaticLeading, pageHasDrawer, routeCanPop));
}

QVariantList KitTheme::highlightSpans(const QString& text, const QString& pattern) const {
  QVariantList out;
  const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
  // The leading :: is needed, since inside the class the plain name finds this method and hides
  // the free function.
  for (const HighlightSpan& span : ::highlightSpans(text, re))
    out.append(
        QVariantMap{{QStringLiteral("text"), span.text}, {QStringLiteral("highlighted"), span.highlighted}});
  return out;
}

QString KitTheme::literalPattern(const QString& typed) const {
  // Only the pattern text is returned, without options; highlightSpans() sets case-insensitivity
  // itself when given it.
  return literalSearchPattern(typed).pattern();
}

QVariantList KitTheme::tableColumnKeys(const QVariantList& columns) const {
  return VelmarTableColumns::fromVariant(columns).keys();
}

QVariantList KitTheme::tableColumnWidths(const QVariantList& columns, double total, double separator) const {
  QVariantList out;
  for (double w : VelmarTableColumns::fromVariant(columns).widths(total, separator)) out.append(w);
  return out;
}

QString KitTheme::fieldCaptionText(int form, const QString& caption) const {
  return FieldCaption::text(static_cast<FieldCaption::Form>(form), caption);
}

double KitTheme::fieldCaptionLeftPadding(int form) const {
  return FieldCaption::leftPadding(static_cast<FieldCaption::Form>(form));
}

double KitTheme::fieldCaptionRightPadding(int form) const {
  return FieldCaption::rightPadding(static_cast<FieldCaption::Form>(form));
}

bool KitTheme::fieldCaptionElides(int form) const {
  return FieldCaption::elides(static_cast<FieldCaption::Form>(form));
}
