#include "display/order/order_split_state.h"

#include "core/json/json.h"

OrderSplitState::OrderSplitState(const std::map<int, std::vector<TOrder>>& orderItems, QStringList tabTexts,
                                 DOrder header)
    : items_(orderItems), seats_(std::move(tabTexts)), header_(std::move(header)) {}

std::vector<const TOrder*> OrderSplitState::lines() const {
  std::vector<const TOrder*> shown;
  for (int seat = 0; seat < static_cast<int>(items_.size()); ++seat) {
    const auto tab = items_.find(seat);
    if (tab == items_.end()) continue;
    for (const TOrder& line : tab->second) {
      if (line.quantity == 0 || line.quantity == -1) continue;
      if (line.parentid != QLatin1String("0")) continue;
      shown.push_back(&line);
    }
  }
  return shown;
}

QString OrderSplitState::total() const { return QString::number(header_.totalsum, 'f', 2); }

QString OrderSplitState::caption(const TOrder& line) {
  return json::doubleText(line.quantity) + QStringLiteral(" *  ") + line.name;
}

QString OrderSplitState::amount(const TOrder& line) { return QString::number(line.priceAmount, 'f', 2); }

void OrderSplitState::chooseSeat(const QString& lineId, const QString& label) {
  for (auto& [seat, lines] : items_)
    for (TOrder& line : lines)
      if (line.id == lineId) line.label = label;
}

OrderEventSplitted OrderSplitState::confirm() const { return OrderEventSplitted{items_}; }
