/*
 * Answers the questions that QML fields, menus, popups and pickers ask while binding: colours,
 * visibility, placement, filtered lists and accepted text. Arguments are first brought into the
 * range and type the C++ rules expect, and enum or struct answers go back as numbers and maps. No
 * field state is kept here, so each call must bring all it needs, such as the old text and
 * selection for formatMoney. Colours, languages and the pop-up code are looked up in shared
 * sources on each call.
 */
#include "ui_kit/kit_fields.h"

#include <QJSEngine>

#include "core/formats/digits_and_dots_input_formatter.h"
#include "core/formats/money_input_formatter.h"
#include "core/l10n/language_code.h"
#include "core/storage/preference_store.h"
#include "core/values/app_printer_type.h"
#include "ui_kit/inputs/custom_text_field_rules.h"
#include "ui_kit/inputs/velmar_password_popup_code.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/popup/popup_placement.h"
#include "ui_kit/theme/velmar_color.h"

namespace {

// Undefined, null and values that give no valid QColor all become an empty optional, so the border
// rules see a single "not given" case.
std::optional<QColor> optionalColor(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return std::nullopt;
  const QColor c = v.value<QColor>();
  return c.isValid() ? std::optional<QColor>(c) : std::nullopt;
}

// Fetched anew on each use rather than cached, so a colour asked for after a theme change comes
// from the current theme.
const VelmarAmbientColorScheme& ambient() { return KitTheme::instance().theme().colorScheme; }

}  // namespace

KitFields* KitFields::create(QQmlEngine*, QJSEngine*) {
  static KitFields* fields = new KitFields();
  // Keeps the engine from deleting an object that the static pointer still hands out to later
  // engines.
  QJSEngine::setObjectOwnership(fields, QJSEngine::CppOwnership);
  return fields;
}

VelmarResolvedDecoration KitFields::resolveDecoration(const QVariantMap& decoration, bool hasError, bool focused,
                                                      bool enabled, int) const {
  return VelmarResolvedDecoration::resolve(KitTheme::instance().theme(), VelmarInputDecoration::fromMap(decoration),
                                           hasError, focused, enabled);
}

QColor KitFields::outlinedLabelColor(bool hasError, bool focused, int) const {
  // Error is tested before focus, so a focused field in error keeps the error colour.
  if (hasError) return ambient().error;
  return focused ? ambient().primary : ambient().onSurface;
}

QColor KitFields::outlinedSuffixColor(bool hasError, int) const {
  return hasError ? ambient().error : ambient().onSurfaceVariant;
}

bool KitFields::outlinedSuffixVisible(int visibility, bool focused, bool showClear, bool hasError) const {
  // With visibility 0 an unfocused field hides its suffix even in error; the error case below
  // counts only once this test has passed.
  if (visibility == 0 && !focused) return false;
  return showClear || hasError;
}

bool KitFields::outlinedPrefixVisible(int visibility, bool focused, bool hasPrefixIcon) const {
  if (visibility == 0 && !focused) return false;
  return hasPrefixIcon;
}

double KitFields::menuItemHeight(int dense) const {
  // Gives 56 for 0 or less, 48 for 1 and 40 for 2 or more, so an out-of-range density still yields
  // a usable row height.
  if (dense <= 0) return 56;
  return dense == 1 ? 48 : 40;
}

QColor KitFields::menuItemOverlay(bool disabled, bool pressed, bool hovered, bool selected, int) const {
  // The order of these tests sets the priority. Disabled comes first so that a row that cannot be
  // chosen does not react to pointer or selection.
  if (disabled) return Qt::transparent;
  // Hover wins over the selected tint, so the row under the pointer always shows.
  if (pressed || hovered) return ambient().secondaryContainer;
  if (selected) return VelmarColor::withOpacity(ambient().onSurface, 0.12);
  return Qt::transparent;
}

QRectF KitFields::popupPlace(const QRectF& leader, double width, double height, double overlayWidth,
                             double overlayHeight, int followerAnchor, bool enforceLeaderWidth) const {
  // Clamps before the cast, so that a number outside the three anchors picks the nearest one: 5
  // becomes 2 and -1 becomes 0.
  const auto anchor = static_cast<PopupPlacement::FollowerAnchor>(qBound(0, followerAnchor, 2));
  return PopupPlacement::place(leader, QSizeF(width, height), QSizeF(overlayWidth, overlayHeight), anchor,
                               enforceLeaderWidth);
}

double KitFields::popupHeight(const QRectF& leader, double height, double overlayHeight) const {
  return PopupPlacement::heightBeside(leader, height, overlayHeight);
}

QString KitFields::formatMoney(const QString& oldText, int selectionStart, int selectionEnd, const QString& newText,
                               bool fixedDecimals, const QVariant& max) const {
  std::optional<double> limit;
  // An undefined or null maximum leaves the limit unset, which is different from a limit of 0.
  if (max.isValid() && !max.isNull()) limit = max.toDouble();
  const MoneyInputFormatter formatter(fixedDecimals, limit);
  // The formatter compares an old state with a new one. The old side needs its selection, while
  // the new text is taken with the caret at its end. Only the resulting text is returned, so
  // placing the caret is left to the caller.
  return formatter.formatEditUpdate({oldText, selectionStart, selectionEnd}, TextEditValue::collapsedAtEnd(newText))
      .text;
}

bool KitFields::addressAccepts(const QString& newText) const {
  static const DigitsAndDotsInputFormatter formatter;
  // The newline stands in as the previous text. If the formatter falls back to it, or alters the
  // input in any way, the comparison below fails; only text that comes through unchanged is
  // accepted.
  const TextEditValue refused{QStringLiteral("\n"), 0, 0};
  return formatter.formatEditUpdate(refused, TextEditValue::collapsedAtEnd(newText)).text == newText;
}

int KitFields::customInputMethodHints(bool readOnly, int keyboardHints) const {
  return CustomTextFieldRules::inputMethodHints(readOnly, keyboardHints);
}

int KitFields::customSuffix(bool showSuffix, bool isPassword, bool obscured, bool hasController,
                            bool controllerHasText) const {
  // The enum's numeric values are what QML receives, so reordering the enumerators would change
  // the glyph shown. The same holds for customSuffixTap.
  return static_cast<int>(
      CustomTextFieldRules::suffix(showSuffix, isPassword, obscured, hasController, controllerHasText));
}

int KitFields::customSuffixTap(bool hasOnSuffixTap, bool isPassword, bool hasController) const {
  return static_cast<int>(CustomTextFieldRules::suffixTap(hasOnSuffixTap, isPassword, hasController));
}

QVariantMap KitFields::customBorder(int state, bool isUnderline, bool noBorder, const QVariant& borderColor,
                                    const QVariant& enabledBorderColor) const {
  // States run from 0 to 3; a larger number is taken as 3, focused error, and a negative one as 0,
  // enabled.
  const auto s = static_cast<CustomTextFieldRules::BorderState>(qBound(0, state, 3));
  const CustomTextFieldRules::Border b = CustomTextFieldRules::border(s, isUnderline, noBorder,
                                                                      optionalColor(borderColor),
                                                                      optionalColor(enabledBorderColor));
  return {{QStringLiteral("color"), b.color},
          {QStringLiteral("width"), b.width},
          {QStringLiteral("underline"), b.underline},
          {QStringLiteral("radius"), b.radius}};
}

double KitFields::customWidth(const QVariant& maxWidth, double available) const {
  std::optional<double> limit;
  if (maxWidth.isValid() && !maxWidth.isNull() && maxWidth.toDouble() > 0) limit = maxWidth.toDouble();
  return CustomTextFieldRules::width(limit, available);
}

QVariantList KitFields::filteredEntries(const QVariantList& entries, const QString& filter) const {
  if (filter.isEmpty()) return entries;
  QVariantList kept;
  for (const QVariant& entry : entries) {
    // An entry without a "text" key reads as an empty string, which cannot contain a non-empty
    // filter, so it is dropped as soon as the user types.
    if (entry.toMap().value(QStringLiteral("text")).toString().contains(filter, Qt::CaseInsensitive)) kept << entry;
  }
  return kept;
}

QString KitFields::printerKindText(const QString& storedName) const {
  const std::optional<AppPrinterType> kind = printerTypeByName(storedName);
  // A recognised name is replaced by the name of its type; an unrecognised one is kept, so the
  // drop-down still shows what was stored.
  QString name = kind ? printerTypeName(*kind) : storedName;
  // The check is needed because an empty string has no first character to index.
  if (!name.isEmpty()) name[0] = name[0].toUpper();
  return name;
}

QStringList KitFields::languages() const { return l10n::supportedLanguages(); }

bool KitFields::languageChangeReported(const QString& current, const QString& chosen) const {
  // Both sides are normalised first, so two spellings that normalise to the same code do not count
  // as a change.
  return l10n::normalizeLanguageCode(current) != l10n::normalizeLanguageCode(chosen);
}

bool KitFields::passwordPopupAccepts(const QString& typed) const {
  // The checker is a temporary that only refers to the store, so the code is read for this attempt
  // and not kept between attempts.
  return VelmarPasswordPopupCode(PreferenceStore::instance()).matches(typed);
}

QJSValue KitFields::call(const QJSValue& callback, const QJSValue& a, const QJSValue& b, const QJSValue& c,
                         const QJSValue& d) const {
  // Callbacks are optional properties, so one that was never set is skipped quietly and answers
  // undefined.
  if (!callback.isCallable()) return QJSValue(QJSValue::UndefinedValue);
  // All four arguments are always passed, and omitted ones arrive as undefined. A callback that
  // counts its arguments sees four even when the component supplied one.
  const QJSValue result = callback.call({a, b, c, d});
  // A script error is logged and then returned as the result, so a caller that uses the answer can
  // receive an error value rather than undefined.
  if (result.isError()) qWarning("A kit callback failed: %s", qPrintable(result.toString()));
  return result;
}

QVariantList KitFields::languageItems() const {
  QVariantList items;
  for (const QString& code : l10n::supportedLanguages()) {
    // The value stays as the language list spells it, and only the shown text is in capitals: a
    // code "en" becomes {value: "en", text: "EN"}.
    items.append(QVariantMap{{QStringLiteral("value"), code}, {QStringLiteral("text"), code.toUpper()}});
  }
  return items;
}
