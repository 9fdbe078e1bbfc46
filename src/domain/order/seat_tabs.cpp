/*
 * Keeps the tab lists, labels, amounts and tab counter of an order in step, and puts lines into
 * tab order. New tabs are made by fill, which raises tabCount, so createTabs and addSeat work out
 * each label from the count before that call.
 */
#include "domain/order/seat_tabs.h"

#include <algorithm>

void SeatTabs::fill(const QString& label) {
  seatOrders[tabCount] = {};
  if (!seatLabels.contains(label)) seatLabels.append(label);
  seatTotals.push_back(0.0);
  ++tabCount;
}

void SeatTabs::createTabs(int count, bool afterSubmit, bool remote) {
  if (remote) {
    // The labels must be loaded before this call, as their number is what is added.
    tabCount += static_cast<int>(seatLabels.size());
    return;
  }
  if (count == -1) {
    fill(QString::number(tabCount + 1));
    return;
  }
  if (count < 2 || afterSubmit) {
    for (int i = 0; i < count; ++i) fill(QString::number(tabCount + 1));
    return;
  }
  // The centre tab takes index 0 of an empty order, so each seat's number equals its index: a
  // count of 2 gives "center", "1", "2".
  fill(kCenter);
  for (int i = 0; i < count; ++i) fill(QString::number(tabCount));
}

int SeatTabs::addSeat() {
  const bool hadCenter = seatLabels.contains(kCenter);
  fill(QString::number(hadCenter ? tabCount : tabCount + 1));
  if (!hadCenter) {
    fill(kCenter);
    // fill put the centre's empty list under the last index, but it belongs at 0. With lines A on
    // one seat, {0: A, 1: -, 2: -} becomes {0: -, 1: A, 2: -, 3: -}, and the surplus last entry is
    // erased.
    std::map<int, std::vector<TOrder>> shifted;
    shifted[0] = {};
    for (auto& [index, lines] : seatOrders) shifted[index + 1] = std::move(lines);
    shifted.erase(std::prev(shifted.end()));
    seatOrders = std::move(shifted);
    // fill() appended 0.0 twice; the old first amount now belongs to seat "1".
    if (seatTotals.size() >= 2) {
      seatTotals.insert(seatTotals.begin(), 0.0);
      seatTotals.pop_back();
    }
  }
  seatLabels = ordered(seatLabels);
  return static_cast<int>(seatLabels.size()) - 1;
}

void SeatTabs::clear() {
  seatOrders.clear();
  seatLabels.clear();
  seatTotals.clear();
  tabCount = 0;
}

std::vector<TOrder> SeatTabs::allOrders() const {
  size_t count = 0;
  for (const auto& [index, tab] : seatOrders) count += tab.size();
  std::vector<TOrder> lines;
  lines.reserve(count);
  for (const auto& [index, tab] : seatOrders) lines.insert(lines.end(), tab.begin(), tab.end());
  return lines;
}

// The pointers lead into the tabs' own lists and hold only until such a list is resized or
// replaced.
std::vector<TOrder*> SeatTabs::allOrderRefs() {
  std::vector<TOrder*> lines;
  for (auto& [index, tab] : seatOrders) {
    for (TOrder& line : tab) lines.push_back(&line);
  }
  return lines;
}

int SeatTabs::positionOf(const QString& label) const {
  const qsizetype position = seatLabels.indexOf(label);
  return position < 0 ? 0 : static_cast<int>(position);
}

QStringList SeatTabs::ordered(QStringList labels) {
  const bool hasCenter = labels.removeAll(kCenter) > 0;
  std::stable_sort(labels.begin(), labels.end(),
                   [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
  if (hasCenter) labels.prepend(kCenter);
  return labels;
}

std::vector<TOrder> SeatTabs::inTabOrder(std::vector<TOrder> lines) {
  // An order loaded with a "null" seat shows its lines on the first seat.
  const auto labelOf = [](const TOrder& line) {
    return line.label == QLatin1String("null") ? QStringLiteral("1") : line.label;
  };
  QStringList labels;
  for (const TOrder& line : lines) {
    if (!labels.contains(labelOf(line))) labels.append(labelOf(line));
  }
  labels = ordered(labels);
  // Lines labelled "null" sort together with seat "1" but keep their label.
  std::stable_sort(lines.begin(), lines.end(), [&](const TOrder& a, const TOrder& b) {
    return labels.indexOf(labelOf(a)) < labels.indexOf(labelOf(b));
  });
  return lines;
}
