#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The choices of the modifiers panels' seat selector: quantity, seat,
// course and print priority. The selector's view lays them out.
namespace QuendaSeatSelectorRules {

// The print priorities offered: -2 holds the line, 0 fires it, the others
// hold it for that many minutes.
const std::vector<qint64>& priorityChoices();
// "Hold", "Fire" or "15 min", in the given words.
QString priorityName(qint64 priority, const QString& hold, const QString& fire, const QString& minutes);
// The position of a line's priority among the choices; none for another
// value (a fired line's -1).
std::optional<int> priorityIndex(qint64 priority);

struct SeatTabs {
  bool allShown = false;
  int seatButtons = 0;
  // The tab index a seat button stands for.
  int tabIndex(int button) const { return seatButtons > 1 ? button + 1 : button; }
  bool operator==(const SeatTabs&) const = default;
};
// By the order's seat tab count, the shared tab included.
SeatTabs seatTabs(int seatTabCount);

// The keypad's quantity: the selected position for a value up to 100, none
// for a larger one (the keypad shakes).
std::optional<int> keypadQuantity(double value);

// A course button's label: the last choice is a new course.
QString courseLabel(const QStringList& courses, int index, const QString& newCourse);

}  // namespace QuendaSeatSelectorRules
