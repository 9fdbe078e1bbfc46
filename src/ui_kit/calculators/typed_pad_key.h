#pragma once

#include <QString>
#include <Qt>

// What a key of a keyboard or a wedge reader (Qt's key code and its text)
// does on a PIN pad: a digit types as the pad's digit key does, Backspace
// deletes, Return or Enter submits, Escape cancels or clears.
struct TypedPadKey {
  enum class Kind { none, digit, backspace, submit, cancel };
  Kind kind = Kind::none;
  int value = 0;  // the digit's

  static TypedPadKey of(int key, const QString& text) {
    if (text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9')) {
      return {Kind::digit, text.front().unicode() - u'0'};
    }
    if (key == Qt::Key_Backspace) return {Kind::backspace};
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return {Kind::submit};
    if (key == Qt::Key_Escape) return {Kind::cancel};
    return {};
  }
};
