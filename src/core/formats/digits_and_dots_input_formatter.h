#pragma once

#include <QRegularExpression>

#include "core/formats/text_edit_value.h"

// Refuses, whole, any edit whose text does not match the pattern; clearing
// the field always passes.
class DigitsAndDotsInputFormatter {
 public:
  // IPv4 addresses and colon-separated MAC addresses.
  static inline const QString kAddressPattern = QStringLiteral("^[0-9a-fA-F:.]*$");

  explicit DigitsAndDotsInputFormatter(const QString& pattern = kAddressPattern) : pattern_(pattern) {}

  TextEditValue formatEditUpdate(const TextEditValue& oldValue, const TextEditValue& newValue) const {
    if (newValue.text.isEmpty() || pattern_.match(newValue.text).hasMatch()) return newValue;
    return oldValue;
  }

 private:
  QRegularExpression pattern_;
};
