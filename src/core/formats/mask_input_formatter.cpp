#include "core/formats/mask_input_formatter.h"

namespace {
constexpr QChar kSlot = QLatin1Char('#');
}  // namespace

MaskInputFormatter::MaskInputFormatter(QString mask) : mask_(std::move(mask)) {
  const qsizetype firstSlot = mask_.indexOf(kSlot);
  prefix_ = firstSlot < 0 ? mask_ : mask_.left(firstSlot);
  slotCount_ = static_cast<int>(mask_.count(kSlot));
}

QString MaskInputFormatter::format(const QString& text) {
  QStringView rest(text);
  if (!prefix_.isEmpty() && rest.startsWith(prefix_)) rest = rest.mid(prefix_.size());
  digits_.clear();
  for (QChar c : rest) {
    if (digits_.size() >= slotCount_) break;
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits_.append(c);
  }
  masked_.clear();
  qsizetype used = 0;
  for (QChar m : mask_) {
    if (m == kSlot) {
      if (used >= digits_.size()) break;
      masked_.append(digits_.at(used++));
    } else {
      // Fixed characters show once the digit after them is typed, and the
      // leading text as soon as anything is.
      if (used >= digits_.size() && used > 0) break;
      if (digits_.isEmpty()) break;
      masked_.append(m);
    }
  }
  return masked_;
}

void MaskInputFormatter::clear() {
  digits_.clear();
  masked_.clear();
}

bool MaskInputFormatter::isFill() const {
  return digits_.size() == slotCount_;
}
