#include "display/venue/sales_points/rooms_and_tables/rooms_tab_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/json/json.h"
#include "display/venue/sales_points/rooms_and_tables/table_bloc.h"
#include "display/venue/sales_points/sales_point_access.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/venue_routes.h"

namespace {

const QString kRoomsTabClass = QStringLiteral("RoomsAndTablesDashboardScreen");

bool roomWritten(AddEditRoomStatus status) {
  return status == AddEditRoomStatus::added || status == AddEditRoomStatus::updated ||
         status == AddEditRoomStatus::deleted;
}

}  // namespace

RoomsTabController::RoomsTabController(RoomsTabServices services, QString salesPointId, QObject* parent)
    : QObject(parent), s_(std::move(services)), salesPointId_(std::move(salesPointId)) {
  listening_ = s_.list->onState([this](const RoomsDashboardState& state) { show(state); });
  if (s_.editor) {
    // The write's pull has landed once the machine is back at "loaded" or
    // "deleted"; the list is read then.
    auto written = std::make_shared<bool>(false);
    editing_ = s_.editor->onState([this, written](const AddEditRoomState& state) {
      if (roomWritten(state.status)) *written = true;
      const bool settled = state.status == AddEditRoomStatus::loaded || state.status == AddEditRoomStatus::deleted;
      if (!*written || !settled) return;
      *written = false;
      s_.list->add(RoomsDashboardFetchEvent{salesPointId_});
    });
  }
  if (s_.tables) {
    // The table machine announces a write once its pull has landed.
    tableWrites_ = s_.tables->onState([this](const AddEditTableState& state) {
      if (state.status == AddEditTableStatus::added || state.status == AddEditTableStatus::updated ||
          state.status == AddEditTableStatus::deleted)
        s_.list->add(RoomsDashboardFetchEvent{salesPointId_});
    });
  }
  // The shared list may hold this sales point's rooms already: a fetch that
  // finds the same ones announces nothing.
  show(s_.list->state());
  s_.list->add(RoomsDashboardFetchEvent{salesPointId_});
}

RoomsTabController::~RoomsTabController() {
  listening_.cancel();
  editing_.cancel();
  tableWrites_.cancel();
}

void RoomsTabController::show(const RoomsDashboardState& state) {
  std::vector<RoomTabRow> rows;
  rows.reserve(state.rooms.size());
  for (const SLocation& room : state.rooms) {
    // The list is shared: what another sales point's tab read is not shown here.
    if (salesPointId_.isEmpty() || room.pointid != salesPointId_) continue;
    rows.push_back({room.id, room.name, room.tables_count ? QString::number(*room.tables_count) : QString()});
  }
  rows_.updateRecords(std::move(rows));
}

void RoomsTabController::search(const QString& text) { s_.list->add(RoomsDashboardSearchEvent{text}); }

void RoomsTabController::add() {
  spawnGuarded([this] { return addNow(); }, lcDisplayVenue(), kRoomsTabClass, QStringLiteral("add"));
}

QCoro::Task<> RoomsTabController::addNow() {
  QPointer<RoomsTabController> self(this);
  const bool granted = co_await salesPointAccessGranted(s_.accessPin, RightFlag::add);
  if (!granted || !self || !s_.navigator) co_return;
  AddEditRoomRouteArgs args;
  args.sAutomatedPointId = salesPointId_;
  s_.navigator->push(std::move(args));
}

void RoomsTabController::open(const QString& roomId) {
  spawnGuarded([this, roomId] { return openNow(roomId); }, lcDisplayVenue(), kRoomsTabClass, QStringLiteral("open"));
}

QCoro::Task<> RoomsTabController::openNow(QString roomId) {
  QPointer<RoomsTabController> self(this);
  const bool granted = co_await salesPointAccessGranted(s_.accessPin, RightFlag::edit);
  if (!granted || !self || !s_.navigator) co_return;
  for (const SLocation& room : s_.list->state().rooms) {
    if (room.id != roomId) continue;
    AddEditRoomRouteArgs args;
    args.room = Json{{"id", json::utf8(room.id)}, {"name", json::utf8(room.name)}, {"pointid", json::utf8(room.pointid)}};
    args.sAutomatedPointId = salesPointId_;
    s_.navigator->push(std::move(args));
    co_return;
  }
}
