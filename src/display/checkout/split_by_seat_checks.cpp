/*
 * Turns the state's split checks into card rows and feeds them to the list model, reporting a new
 * count only when it differs. A tap goes out through the select callback; the active mark moves
 * only when show receives a new state.
 */
#include "display/checkout/split_by_seat_checks.h"

#include "core/money/decimal_extension.h"
#include "domain/order/split_check.h"

double checkCardTotal(const SplitCheck& check) { return check.figures ? check.figures->total : check.total; }

SplitBySeatChecks::SplitBySeatChecks(std::function<void(int)> select, QObject* parent)
    : QObject(parent), select_(std::move(select)) {}

std::vector<SeatCheckRow> SplitBySeatChecks::cardsOf(const NewOrderCheckoutState& state) {
  std::vector<SeatCheckRow> cards;
  int index = 0;
  for (const auto& [name, check] : state.splitChecks) {
    const QString number = NewOrderCheckoutBlocInterface::extractCurrentNumber(name);
    cards.push_back({QStringLiteral("#") + number, DecimalExtension::correctWithMark(checkCardTotal(check)),
                     DecimalExtension::correctWithMark(check.paid),
                     DecimalExtension::correctWithMark(check.remaining), index == state.activeSplitCheck,
                     DecimalExtension::correct(check.remaining) <= 0});
    ++index;
  }
  return cards;
}

void SplitBySeatChecks::show(const NewOrderCheckoutState& state) {
  std::vector<SeatCheckRow> rows = cardsOf(state);
  // A reset rebuilds every card: only a real change is worth one.
  if (rows == cards_.records()) return;
  const int before = count();
  cards_.setRecords(std::move(rows));
  // Emitted after the records are replaced, so listeners read the new count.
  if (count() != before) emit countChanged();
}

void SplitBySeatChecks::select(int index) {
  if (index < 0 || index >= count() || !select_) return;
  select_(index);
}
