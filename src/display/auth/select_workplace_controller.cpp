#include "display/auth/select_workplace_controller.h"

#include "core/async/guarded.h"
#include "core/clock.h"
#include "display/auth/auth_logging.h"

SelectWorkplaceController::SelectWorkplaceController(std::shared_ptr<SelectWorkplaceBloc> bloc,
                                                     std::shared_ptr<Clock> clock, QObject* parent)
    : BlocController(*bloc, parent),
      bloc_(std::move(bloc)),
      clock_(std::move(clock)),
      error_(clock_, kErrorMs, [this] { emit errorChanged(); }) {
  failuresSeen_ = bloc_->state().failureCount;
  bloc_->add(SelectWorkplaceOpened{});
  refresh();
}

SelectWorkplaceController::~SelectWorkplaceController() = default;

SelectWorkplaceController::Status SelectWorkplaceController::status() const {
  return bloc_->state().status == SelectWorkplaceState::Status::completed ? Status::Completed
                                                                          : Status::Loading;
}

std::vector<WorkplaceTileRow> SelectWorkplaceController::tilesNow() const {
  std::vector<WorkplaceTileRow> rows;
  if (status() != Status::Completed) return rows;
  const std::vector<SalesPointEntry>& points = bloc_->state().salesPoints;
  for (size_t p = 0; p < points.size(); ++p) {
    for (size_t q = 0; q < points[p].workplaces.size(); ++q) {
      const bool chosen =
          chosen_ && chosen_->first == static_cast<int>(p) && chosen_->second == static_cast<int>(q);
      rows.push_back(
          {points[p].workplaces[q], points[p].name, static_cast<int>(p), static_cast<int>(q), chosen});
    }
  }
  return rows;
}

void SelectWorkplaceController::refresh() {
  std::vector<WorkplaceTileRow> rows = tilesNow();
  if (rows != tiles_.records()) tiles_.setRecords(std::move(rows));
  const Status now = status();
  if (now != shownStatus_) {
    shownStatus_ = now;
    emit statusChanged();
  }
  const SelectWorkplaceState& state = bloc_->state();
  if (state.failureCount != failuresSeen_) {
    failuresSeen_ = state.failureCount;
    if (state.failure) error_.show(*state.failure);
  }
}

void SelectWorkplaceController::choose(int row) {
  if (row < 0 || row >= static_cast<int>(tiles_.records().size())) return;
  const WorkplaceTileRow tile = tiles_.records()[static_cast<size_t>(row)];
  const std::vector<SalesPointEntry>& points = bloc_->state().salesPoints;
  const SalesPointEntry& entry = points[static_cast<size_t>(tile.salesPointIndex)];
  chosen_ = std::pair{tile.salesPointIndex, tile.workplaceIndex};
  const int number = entry.radioSelect[static_cast<size_t>(tile.workplaceIndex)];
  bloc_->add(SelectSalesSelectedPoint{entry.salesRadio});
  bloc_->add(SelectWorkplaceMadeVisible{tile.salesPointIndex});
  bloc_->add(SelectWorkplaceChangedRadio{number});
  refresh();
  emit chosenChanged();
}

void SelectWorkplaceController::logIn() {
  if (!chosen_) return;
  bloc_->add(SelectWorkplaceSelectedPoint{bloc_->state().radioSelect});
}
