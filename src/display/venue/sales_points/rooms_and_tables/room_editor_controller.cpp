#include "display/venue/sales_points/rooms_and_tables/room_editor_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/sales_points/sales_point_access.h"
#include "display/venue/venue_logging.h"
#include "domain/navigation/navigator.h"
#include "domain/navigation/venue_routes.h"
#include "domain/venue/sales_points/rooms_and_tables/table_bloc.h"
#include "ui_kit/forms/form_text_rule.h"

namespace {

QString roomEditorText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// A create or rename has its answer once the pull behind it has landed: the
// page then holds the stored row the tab below reads again.
FormMachine<AddEditRoomBloc>::Ends roomEnds() {
  return {
      .pending =
          [](const AddEditRoomState& state) {
            return state.status == AddEditRoomStatus::loading || state.status == AddEditRoomStatus::added ||
                   state.status == AddEditRoomStatus::updated;
          },
      .refusal = [](const AddEditRoomState& state) { return RowWriteOutcome::refused(state.message); },
      // A create or rename that answers late ends on the room read again.
      .stored = [](const AddEditRoomState& state) {
        return state.status == AddEditRoomStatus::added || state.status == AddEditRoomStatus::updated;
      },
  };
}

bool roomPageTableWritten(AddEditTableStatus status) {
  return status == AddEditTableStatus::added || status == AddEditTableStatus::updated ||
         status == AddEditTableStatus::deleted;
}

const QString kRoomPageClass = QStringLiteral("AddEditRoomScreen");

}  // namespace

std::vector<FormFieldSpec> RoomEditorController::fields() {
  return {FormTextRule::notBlankField(QStringLiteral("name"), QStringLiteral("accessTypesTitle"),
                                      u"venueWorkplaceTitleCannotBeEmpty")};
}

RoomEditorController::RoomEditorController(RoomEditorServices services, std::optional<SLocation> room,
                                           QString salesPointId, QObject* parent)
    : VenueEditorPage(parent),
      s_(std::move(services)),
      room_(std::move(room)),
      salesPointId_(std::move(salesPointId)),
      machine_(s_.bloc, roomEnds()) {
  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString id) { return removeRoom(std::move(id)); });
  FormEditor::Options options =
      venuePageEditorOptions(s_, QStringLiteral("venueAddRoom"), QStringLiteral("venueConfirmDeleteRoom"));
  options.stayAfterSave = true;
  // A new room keeps "Add Room" once it is stored.
  setEditor(std::move(form), std::move(options), machine_, room_ ? room_->name : roomEditorText(u"venueAddRoom"));
  listening_ = s_.bloc->onState([this](const AddEditRoomState& state) { show(state); });
  if (s_.tables) {
    tableWrites_ = s_.tables->onState([this](const AddEditTableState& state) {
      if (!roomPageTableWritten(state.status) || !room_ || !s_.clock) return;
      QPointer<RoomEditorController> self(this);
      refetch_ = s_.clock->alarm(kRefetchDelayMs, [self] {
        if (self && self->room_) self->s_.bloc->add(AddEditRoomFetchTablesEvent{self->room_->id});
      });
    });
  }
  // Each opening starts clean: nothing of the last room page stays.
  s_.bloc->add(AddEditRoomDisposeEvent{});
  Json row = Json::object();
  if (room_) {
    row["id"] = json::utf8(room_->id);
    row["name"] = json::utf8(room_->name);
    s_.bloc->add(AddEditRoomFetchTablesEvent{room_->id});
  }
  editor()->form()->load(std::move(row));
}

RoomEditorController::~RoomEditorController() {
  refetch_.reset();
  listening_.cancel();
  tableWrites_.cancel();
  if (s_.bloc) s_.bloc->add(AddEditRoomDisposeEvent{});
}

void RoomEditorController::show(const AddEditRoomState& state) {
  const bool loading = state.status == AddEditRoomStatus::loading;
  // The machine is the run's: only the tables of this page's room are shown.
  const bool ours = room_ && state.room && state.room->id == room_->id;
  if (ours && state.status == AddEditRoomStatus::loaded) {
    shown_ = state.tables;
    std::vector<RoomTableRow> rows;
    rows.reserve(shown_.size());
    for (const SObject& table : shown_) rows.push_back({table.id, table.name, table.capacity});
    tables_.updateRecords(std::move(rows));
  }
  if (loading != tablesLoading_) {
    tablesLoading_ = loading;
    emit roomChanged();
  }
}

void RoomEditorController::searchTables(const QString& text) { s_.bloc->add(AddEditRoomTablesSearchEvent{text}); }

void RoomEditorController::addTable() {
  spawnGuarded([this] { return addTableNow(); }, lcDisplayVenue(), kRoomPageClass, QStringLiteral("addTable"));
}

void RoomEditorController::openTable(const QString& tableId) {
  spawnGuarded([this, tableId] { return openTableNow(tableId); }, lcDisplayVenue(), kRoomPageClass,
               QStringLiteral("openTable"));
}

QCoro::Task<> RoomEditorController::addTableNow() {
  QPointer<RoomEditorController> self(this);
  if (!room_) co_return;
  const QString roomId = room_->id;
  if (!co_await salesPointAccessGranted(s_.accessPin, RightFlag::add) || !self || !s_.navigator) co_return;
  AddEditTablesRouteArgs args;
  args.sLocationId = roomId;
  s_.navigator->push(std::move(args));
}

QCoro::Task<> RoomEditorController::openTableNow(QString tableId) {
  QPointer<RoomEditorController> self(this);
  const auto found =
      std::find_if(shown_.begin(), shown_.end(), [&tableId](const SObject& table) { return table.id == tableId; });
  if (found == shown_.end()) co_return;
  const SObject table = *found;
  if (!co_await salesPointAccessGranted(s_.accessPin, RightFlag::edit) || !self || !s_.navigator) co_return;
  AddEditTablesRouteArgs args;
  args.table = table;
  args.sLocationId = table.locationid;
  s_.navigator->push(std::move(args));
}

QCoro::Task<RowWriteOutcome> RoomEditorController::saveRow(Json row) {
  QPointer<RoomEditorController> self(this);
  std::shared_ptr<AddEditRoomBloc> bloc = s_.bloc;
  const auto found = row.find("name");
  const QString name = found != row.end() && found->is_string() ? json::qs(found->get<std::string>()) : QString();
  // An unchanged room sends nothing.
  if (room_ && name == room_->name) co_return RowWriteOutcome::storedAs(row);
  if (!room_ && salesPointId_.isEmpty()) co_return RowWriteOutcome::refused(roomEditorText(u"venueSomethingWentWrong"));
  const QString pointId = room_ && !room_->pointid.isEmpty() ? room_->pointid : salesPointId_;
  const QStringList taken = co_await bloc->otherRoomNames(pointId, room_ ? room_->id : QString());
  if (!self) co_return RowWriteOutcome::refused(QString());
  if (const std::optional<QString> refusal =
          FieldInputValidator::String::Unique(taken).refusal(name, AppLocalizations::instance()))
    co_return RowWriteOutcome::refused(*refusal, QStringLiteral("name"));
  const bool creating = !room_;
  if (!co_await salesPointAccessGranted(s_.accessPin, creating ? RightFlag::add : RightFlag::edit))
    co_return RowWriteOutcome::refused(roomEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  const AddEditRoomState after =
      creating ? co_await machine_.send(AddEditRoomCreateEvent{salesPointId_, name})
               : co_await machine_.send(
                     AddEditRoomUpdateRoomEvent{room_->id, name, bloc->state().room.value_or(*room_)});
  if (after.status != AddEditRoomStatus::loaded || !after.room) co_return RowWriteOutcome::refused(after.message);
  if (!self) co_return RowWriteOutcome::storedAs(row);
  // The page goes on with the stored room: a new one now lists its tables
  // and can be deleted, and the next save is a rename of it.
  room_ = after.room;
  emit roomChanged();
  if (s_.snack) s_.snack(roomEditorText(creating ? u"venueRoomAdded" : u"venueRoomUpdated"));
  row["id"] = json::utf8(room_->id);
  co_return RowWriteOutcome::storedAs(row);
}

QCoro::Task<RowWriteOutcome> RoomEditorController::removeRoom(QString id) {
  QPointer<RoomEditorController> self(this);
  if (!room_) co_return RowWriteOutcome::refused(QString());
  const QString roomId = room_->id;
  if (!co_await salesPointAccessGranted(s_.accessPin, RightFlag::remove)) co_return RowWriteOutcome::refused(roomEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  RowWriteOutcome outcome =
      co_await machine_.write(AddEditRoomDeleteEvent{roomId}, AddEditRoomStatus::deleted, Json(json::utf8(id)));
  if (outcome.ok && self && s_.snack) s_.snack(roomEditorText(u"venueRoomDeleted"));
  co_return outcome;
}
