#pragma once

#include <QString>

// A field's text with its selection, as input formatters see an edit.
struct TextEditValue {
  QString text;
  int selectionStart = -1;
  int selectionEnd = -1;

  // The text with the caret collapsed at its end.
  static TextEditValue collapsedAtEnd(QString text) {
    const int end = static_cast<int>(text.size());
    return {std::move(text), end, end};
  }
  bool selectsAll() const {
    return !text.isEmpty() && qMin(selectionStart, selectionEnd) == 0 &&
           qMax(selectionStart, selectionEnd) >= text.size();
  }
  bool operator==(const TextEditValue&) const = default;
};
