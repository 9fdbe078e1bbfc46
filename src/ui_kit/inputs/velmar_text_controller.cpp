/*
 * Updates text and selection fully before emitting, so listeners read a consistent pair; a call
 * that changes nothing emits nothing.
 */
#include "ui_kit/inputs/velmar_text_controller.h"

void VelmarTextController::setText(const QString& text) {
  if (text_ == text) return;
  text_ = text;
  selectionStart_ = selectionEnd_ = static_cast<int>(text_.size());
  emit textChanged();
  emit selectionChanged();
  emit changed();
}

void VelmarTextController::setSelection(int start, int end) {
  // Clamps both ends to the text: with 5 characters, (-2, 9) becomes (0, 5). The ends are not
  // reordered, so start may exceed end.
  start = qBound(0, start, static_cast<int>(text_.size()));
  end = qBound(0, end, static_cast<int>(text_.size()));
  if (start == selectionStart_ && end == selectionEnd_) return;
  selectionStart_ = start;
  selectionEnd_ = end;
  emit selectionChanged();
  emit changed();
}
