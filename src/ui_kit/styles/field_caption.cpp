/*
 * Gives each caption form its text, side padding and eliding rule.
 */
#include "ui_kit/styles/field_caption.h"

namespace FieldCaption {

QString text(Form form, const QString& caption) {
  if (form != Form::textField || caption.isEmpty()) return caption;
  // Only the first character changes: "unit Price" becomes "Unit Price".
  return caption.left(1).toUpper() + caption.mid(1);
}

double leftPadding(Form form) {
  return form == Form::dropdown || form == Form::textField ? 16 : 0;
}

double rightPadding(Form form) {
  return form == Form::dropdown ? 16 : 0;
}

bool elides(Form form) {
  return form != Form::dropdown;
}

}  // namespace FieldCaption
