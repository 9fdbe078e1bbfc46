/*
 * Mirrors the machine's two lists of time cards into row models for the page. Building the
 * controller asks the machine for the transactions, and refresh() copies its current lists into
 * the models.
 */
#include "display/clock_time/time_cards_controller.h"

#include <utility>

#include "domain/clock_time/clock_time_bloc.h"
#include "display/clock_time/clock_time_screen_rules.h"
#include "domain/navigation/navigator.h"

namespace {

std::vector<TimeCardRow> timeCardRowsOf(const std::vector<TimeCardModel>& cards, bool clockedIn) {
  std::vector<TimeCardRow> rows;
  rows.reserve(cards.size());
  for (const TimeCardModel& card : cards) rows.push_back({card.employeeName, card.date, card.time, clockedIn});
  return rows;
}

}  // namespace

// The base class is initialised first, so `*bloc` is read before the pointer is moved into
// `bloc_`.
TimeCardsController::TimeCardsController(std::shared_ptr<ClockTimeBloc> bloc, Navigator* navigator, bool dark,
                                         QObject* parent)
    : BlocController(*bloc, parent), bloc_(std::move(bloc)), navigator_(navigator), dark_(dark) {
  // Fills the models from what the machine already holds, before the new load is requested.
  refresh();
  bloc_->add(ClockTimeLoadAllTransactions{});
}

TimeCardsController::~TimeCardsController() = default;

TimeCardsController::Status TimeCardsController::status() const {
  // Status lists its values in the order of ClockTimeShown.
  return static_cast<Status>(ClockTimeScreenRules::shownOf(bloc_->state().status));
}

void TimeCardsController::refresh() {
  // The flag passed here marks each row with the side it belongs to.
  in_.setRecords(timeCardRowsOf(bloc_->state().timeCardsClockedIn, true));
  out_.setRecords(timeCardRowsOf(bloc_->state().timeCardsClockedOut, false));
}

void TimeCardsController::goBack() {
  // Without a navigator the back arrow does nothing.
  if (navigator_) navigator_->pop();
}
