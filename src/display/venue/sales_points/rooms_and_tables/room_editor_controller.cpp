#include "display/venue/sales_points/rooms_and_tables/room_editor_controller.h"

#include <QPointer>

#include "core/bloc/bloc_answer.h"
#include "core/l10n/app_localizations.h"
#include "domain/navigation/navigator.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/forms/form_text_rule.h"

namespace {

QString roomEditorText(const char16_t* key) { return AppLocalizations::instance().text(key); }

// A create or rename has its answer once the pull behind it has landed: the
// page closes on a stored row the tab below reads again.
bool roomEditorPending(const AddEditRoomState& state) {
  return state.status == AddEditRoomStatus::loading || state.status == AddEditRoomStatus::added ||
         state.status == AddEditRoomStatus::updated;
}

}  // namespace

std::vector<FormFieldSpec> RoomEditorController::fields() {
  FormFieldSpec title;
  title.key = QStringLiteral("name");
  title.labelKey = QStringLiteral("accessTypesTitle");
  // A title of blanks is as empty as an empty one.
  title.validator = std::make_shared<FormTextRule>([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return roomEditorText(u"venueWorkplaceTitleCannotBeEmpty");
    return std::nullopt;
  });
  return {std::move(title)};
}

RoomEditorController::RoomEditorController(RoomEditorServices services, std::optional<SLocation> room,
                                           QString salesPointId, QObject* parent)
    : QObject(parent), s_(std::move(services)), room_(std::move(room)), salesPointId_(std::move(salesPointId)) {
  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString id) { return removeRoom(std::move(id)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("venueAddRoom");
  options.editTitleKey = QStringLiteral("venueAddRoom");
  options.deleteQuestionKey = QStringLiteral("venueConfirmDeleteRoom");
  options.dialogs = s_.dialogs;
  options.close = [this] {
    if (s_.navigator) s_.navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  counting_ = connect(s_.bloc.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  // Each opening starts clean: nothing of the last room page stays.
  s_.bloc->add(AddEditRoomDisposeEvent{});
  Json row = Json::object();
  if (room_) {
    row["id"] = json::utf8(room_->id);
    row["name"] = json::utf8(room_->name);
    s_.bloc->add(AddEditRoomFetchTablesEvent{room_->id});
  }
  editor_->form()->load(std::move(row));
}

RoomEditorController::~RoomEditorController() {
  disconnect(counting_);
  if (s_.bloc) s_.bloc->add(AddEditRoomDisposeEvent{});
}

QString RoomEditorController::title() const {
  if (room_) return room_->name;
  return roomEditorText(u"venueAddRoom");
}

QCoro::Task<RowWriteOutcome> RoomEditorController::saveRow(Json row) {
  QPointer<RoomEditorController> self(this);
  std::shared_ptr<AddEditRoomBloc> bloc = s_.bloc;
  const auto found = row.find("name");
  const QString name = found != row.end() && found->is_string() ? json::qs(found->get<std::string>()) : QString();
  // An unchanged room sends nothing.
  if (room_ && name == room_->name) co_return RowWriteOutcome::storedAs(row);
  if (!room_ && salesPointId_.isEmpty()) co_return RowWriteOutcome::refused(roomEditorText(u"venueSomethingWentWrong"));
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = room_ ? RightFlag::edit : RightFlag::add;
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sAutomatedPoint}, options);
  if (!granted) co_return RowWriteOutcome::refused(roomEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  std::shared_ptr<int> emitted = emitted_;
  const int before = *emitted;
  if (room_) {
    SLocation loaded = bloc->state().room.value_or(*room_);
    bloc->add(AddEditRoomUpdateRoomEvent{room_->id, name, loaded});
  } else {
    bloc->add(AddEditRoomCreateEvent{salesPointId_, name});
  }
  const AddEditRoomState after = co_await blocAnswer(bloc, emitted, before, roomEditorPending);
  if (after.status != AddEditRoomStatus::loaded) co_return RowWriteOutcome::refused(after.message);
  if (self && s_.snack) s_.snack(roomEditorText(room_ ? u"venueRoomUpdated" : u"venueRoomAdded"));
  co_return RowWriteOutcome::storedAs(row);
}

QCoro::Task<RowWriteOutcome> RoomEditorController::removeRoom(QString id) {
  QPointer<RoomEditorController> self(this);
  std::shared_ptr<AddEditRoomBloc> bloc = s_.bloc;
  if (!room_) co_return RowWriteOutcome::refused(QString());
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted =
      accessPin && co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sAutomatedPoint}, options);
  if (!granted) co_return RowWriteOutcome::refused(roomEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  std::shared_ptr<int> emitted = emitted_;
  const int before = *emitted;
  bloc->add(AddEditRoomDeleteEvent{room_->id});
  const AddEditRoomState after = co_await blocAnswer(bloc, emitted, before, roomEditorPending);
  if (after.status != AddEditRoomStatus::deleted) co_return RowWriteOutcome::refused(after.message);
  if (self && s_.snack) s_.snack(roomEditorText(u"venueRoomDeleted"));
  co_return RowWriteOutcome::storedAs(Json(json::utf8(id)));
}
