#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The decisions of the application's own text field, which draws with fixed
// colours rather than the kit theme.
namespace CustomTextFieldRules {

inline constexpr double kDefaultMaxWidth = 450;

// Qt.ImhDigitsOnly for a read-only field, which also asks for the numeric
// keyboard, else the caller's hints.
int inputMethodHints(bool readOnly, int keyboardHints);

// What the suffix shows when the caller gives none.
enum class Suffix { none, eyeOpen, eyeCrossed, clearGlyph };
Suffix suffix(bool showSuffix, bool isPassword, bool obscured, bool hasController, bool controllerHasText);

// What a tap on the default suffix does.
enum class SuffixTap { callersAction, toggleObscured, clearText, nothing };
SuffixTap suffixTap(bool hasOnSuffixTap, bool isPassword, bool hasController);

// The border line in one state; no line is a transparent colour.
enum class BorderState { enabled, focused, error, focusedError };
struct Border {
  QColor color;
  double width = 1;
  // Underline mode draws a line at the bottom only (the enabled border is
  // an outline in both modes).
  bool underline = false;
  double radius = 8;
};
Border border(BorderState state, bool isUnderline, bool noBorder, std::optional<QColor> borderColor,
              std::optional<QColor> enabledBorderColor);

double width(std::optional<double> maxWidth, double available);

}  // namespace CustomTextFieldRules
