#include "display/venue/sales_points/workplaces/workplaces_tab_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/json/json.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/venue_routes.h"
#include "display/venue/sales_points/sales_point_access.h"

namespace {

const QString kWorkplacesTabClass = QStringLiteral("WorplacesDashboardScreen");

bool workplaceWritten(AddEditWorkplaceStatus status) {
  return status == AddEditWorkplaceStatus::added || status == AddEditWorkplaceStatus::updated ||
         status == AddEditWorkplaceStatus::deleted;
}

}  // namespace

WorkplacesTabController::WorkplacesTabController(WorkplacesTabServices services, QString salesPointId,
                                                 QObject* parent)
    : QObject(parent), s_(std::move(services)), salesPointId_(std::move(salesPointId)) {
  listening_ = s_.list->onState([this](const WorkplacesDashboardState& state) { show(state); });
  if (s_.editor) {
    editing_ = s_.editor->onState([this](const AddEditWorkplaceState& state) {
      if (!workplaceWritten(state.status) || !s_.clock) return;
      QPointer<WorkplacesTabController> self(this);
      refetch_ = s_.clock->alarm(kRefetchDelayMs, [self] {
        if (self) self->s_.list->add(WorkplacesFetchEvent{self->salesPointId_});
      });
    });
  }
  // The shared list may hold this sales point's workplaces already: a fetch
  // that finds the same ones announces nothing.
  show(s_.list->state());
  s_.list->add(WorkplacesFetchEvent{salesPointId_});
}

WorkplacesTabController::~WorkplacesTabController() {
  refetch_.reset();
  listening_.cancel();
  editing_.cancel();
}

void WorkplacesTabController::show(const WorkplacesDashboardState& state) {
  std::vector<WorkplaceTabRow> rows;
  rows.reserve(state.workplaces.size());
  for (const TWorkplace& workplace : state.workplaces) {
    // The list is shared: what another sales point's tab read is not shown here.
    if (salesPointId_.isEmpty() || workplace.apid != salesPointId_) continue;
    // A missing login reads as the text "null": none is shown.
    const QString login = workplace.login == QLatin1String("null") ? QString() : workplace.login;
    rows.push_back({workplace.id, workplace.name, login});
  }
  rows_.updateRecords(std::move(rows));
}

void WorkplacesTabController::search(const QString& text) { s_.list->add(WorkplacesSearchEvent{text}); }

QCoro::Task<bool> WorkplacesTabController::granted(RightFlag flag) {
  co_return co_await salesPointAccessGranted(s_.accessPin, flag);
}

void WorkplacesTabController::add() {
  spawnGuarded([this] { return addNow(); }, lcDisplayVenue(), kWorkplacesTabClass, QStringLiteral("add"));
}

void WorkplacesTabController::open(const QString& workplaceId) {
  spawnGuarded([this, workplaceId] { return openNow(workplaceId); }, lcDisplayVenue(), kWorkplacesTabClass,
               QStringLiteral("open"));
}

QCoro::Task<> WorkplacesTabController::addNow() {
  QPointer<WorkplacesTabController> self(this);
  if (!co_await granted(RightFlag::add) || !self || !s_.navigator) co_return;
  AddEditWorkplaceRouteArgs args;
  args.sAutomatedPointId = salesPointId_;
  s_.navigator->push(std::move(args));
}

QCoro::Task<> WorkplacesTabController::openNow(QString workplaceId) {
  QPointer<WorkplacesTabController> self(this);
  if (!co_await granted(RightFlag::edit) || !self || !s_.navigator) co_return;
  for (const TWorkplace& workplace : s_.list->state().workplaces) {
    if (workplace.id != workplaceId) continue;
    AddEditWorkplaceRouteArgs args;
    // The password's code stays out of the route: the editor takes it from
    // the list machine.
    args.tWorkplace = Json{{"id", json::utf8(workplace.id)},
                           {"name", json::utf8(workplace.name)},
                           {"login", json::utf8(workplace.login)},
                           {"apid", json::utf8(workplace.apid)}};
    args.sAutomatedPointId = salesPointId_;
    s_.navigator->push(std::move(args));
    co_return;
  }
}
