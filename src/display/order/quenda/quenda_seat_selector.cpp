/*
 * Holds the seat selector's rules as functions without changeable state: they map priorities, seat
 * tabs, keypad values and courses to the positions and labels shown. A priority's index is its
 * place in `priorityChoices()`, so reordering that list moves the buttons.
 */
#include "display/order/quenda/quenda_seat_selector.h"

#include <algorithm>
#include <cmath>

namespace QuendaSeatSelectorRules {

const std::vector<qint64>& priorityChoices() {
  static const std::vector<qint64> choices{-2, 0, 10, 15, 30, 45, 60};
  return choices;
}

QString priorityName(qint64 priority, const QString& hold, const QString& fire, const QString& minutes) {
  if (priority == -2) return hold;
  if (priority == 0) return fire;
  return QString::number(priority) + QLatin1Char(' ') + minutes;
}

// For example, 15 gives 3, the fourth choice.
std::optional<int> priorityIndex(qint64 priority) {
  const std::vector<qint64>& choices = priorityChoices();
  const auto found = std::find(choices.begin(), choices.end(), priority);
  if (found == choices.end()) return std::nullopt;
  return static_cast<int>(found - choices.begin());
}

SeatTabs seatTabs(int seatTabCount) {
  // The shared tab gets no seat button: 4 tabs give 3 buttons. A count of 0 or below gives none.
  if (seatTabCount > 1) return SeatTabs{true, seatTabCount - 1};
  return SeatTabs{false, std::max(seatTabCount, 0)};
}

std::optional<int> keypadQuantity(double value) {
  // Fractions are dropped before the range check and positions start at 0: 2.7 gives position 1,
  // 100.9 still gives 99, and 0.5 gives none.
  const double whole = std::floor(value);
  if (whole > 100 || whole < 1) return std::nullopt;
  return static_cast<int>(whole) - 1;
}

QString courseLabel(const QStringList& courses, int index, const QString& newCourse) {
  if (index < 0 || index >= courses.size()) return {};
  return index == courses.size() - 1 ? newCourse : courses[index];
}

}  // namespace QuendaSeatSelectorRules
