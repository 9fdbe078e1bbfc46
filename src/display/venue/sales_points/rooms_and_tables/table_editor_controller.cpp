#include "display/venue/sales_points/rooms_and_tables/table_editor_controller.h"

#include <QPointer>

#include <algorithm>

#include "core/bloc/bloc_answer.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/sales_points/sales_point_access.h"
#include "domain/navigation/navigator.h"
#include "ui_kit/forms/form_text_rule.h"

namespace {

QString tableEditorText(const char16_t* key) { return AppLocalizations::instance().text(key); }

QString tableEditorColumn(const Json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || found->is_null()) return QString();
  return json::textForm(*found);
}

bool tableEditorPending(const AddEditTableState& state) { return state.status == AddEditTableStatus::loading; }

}  // namespace

std::vector<FormFieldSpec> TableEditorController::fields() {
  FormFieldSpec name;
  name.key = QStringLiteral("name");
  name.labelKey = QStringLiteral("requiredNameTitle");
  // A name of blanks is as empty as an empty one.
  name.validator = std::make_shared<FormTextRule>([](const QString& text) -> std::optional<QString> {
    if (text.trimmed().isEmpty()) return tableEditorText(u"nameValidation");
    return std::nullopt;
  });

  FormFieldSpec seats;
  seats.key = QStringLiteral("capacity");
  seats.labelKey = QStringLiteral("venueNumberOfSeats");
  // Only digits get in; the text is kept as typed ("007" stays "007").
  seats.shape = [](const QString& typed) {
    QString digits;
    for (const QChar c : typed) {
      if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
    }
    return digits;
  };
  seats.validator = std::make_shared<FormTextRule>([](const QString& text) -> std::optional<QString> {
    const bool someSeat = std::any_of(text.begin(), text.end(), [](QChar c) { return c != QLatin1Char('0'); });
    if (text.isEmpty() || !someSeat) return tableEditorText(u"venueInvalidSeats");
    return std::nullopt;
  });
  return {std::move(name), std::move(seats)};
}

TableEditorController::TableEditorController(TableEditorServices services, std::optional<SObject> table,
                                             QString roomId, QObject* parent)
    : QObject(parent), s_(std::move(services)), table_(std::move(table)), roomId_(std::move(roomId)) {
  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString id) { return removeTable(std::move(id)); });
  FormEditor::Options options;
  options.newTitleKey = QStringLiteral("venueAddTable");
  options.editTitleKey = QStringLiteral("venueAddTable");
  options.deleteQuestionKey = QStringLiteral("venueConfirmDeleteTable");
  options.dialogs = s_.dialogs;
  options.close = [this] {
    if (s_.navigator) s_.navigator->pop();
  };
  editor_ = std::make_unique<FormEditor>(std::move(form), std::move(options));
  counting_ = connect(s_.bloc.get(), &BlocBase::stateChanged, this, [emitted = emitted_] { ++*emitted; });
  // The machine outlives its pages: what the last one left (a failure, a
  // write still loading) is not this page's.
  s_.bloc->add(AddEditTableResetEvent{});
  Json row = Json::object();
  if (table_) {
    row["id"] = json::utf8(table_->id);
    row["name"] = json::utf8(table_->name);
    row["capacity"] = json::utf8(table_->capacity);
  }
  editor_->form()->load(std::move(row));
}

TableEditorController::~TableEditorController() { disconnect(counting_); }

QString TableEditorController::title() const {
  if (table_) return table_->name;
  return tableEditorText(u"venueAddTable");
}

QCoro::Task<RowWriteOutcome> TableEditorController::saveRow(Json row) {
  QPointer<TableEditorController> self(this);
  std::shared_ptr<AddEditTableBloc> bloc = s_.bloc;
  const QString name = tableEditorColumn(row, "name");
  const QString seats = tableEditorColumn(row, "capacity");
  // An unchanged table sends nothing.
  if (table_ && name == table_->name && seats == table_->capacity) co_return RowWriteOutcome::storedAs(row);
  if (!table_ && roomId_.isEmpty()) co_return RowWriteOutcome::refused(tableEditorText(u"venueSomethingWentWrong"));
  if (s_.otherNames && (!table_ || name != table_->name)) {
    const QString room = table_ && !table_->locationid.isEmpty() ? table_->locationid : roomId_;
    const QStringList taken = co_await s_.otherNames(room, table_ ? table_->id : QString());
    if (!self) co_return RowWriteOutcome::refused(QString());
    if (const std::optional<QString> refusal =
            FieldInputValidator::String::Unique(taken).refusal(name, AppLocalizations::instance()))
      co_return RowWriteOutcome::refused(*refusal, QStringLiteral("name"));
  }
  if (!co_await salesPointAccessGranted(s_.accessPin, table_ ? RightFlag::edit : RightFlag::add))
    co_return RowWriteOutcome::refused(tableEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  std::shared_ptr<int> emitted = emitted_;
  const int before = *emitted;
  if (table_) {
    bloc->add(AddEditTableUpdateEvent{name, seats, table_->id, *table_});
  } else {
    bloc->add(AddEditTableAddEvent{name, seats, roomId_});
  }
  const AddEditTableState after = co_await blocAnswer(bloc, emitted, before, tableEditorPending);
  const AddEditTableStatus done = table_ ? AddEditTableStatus::updated : AddEditTableStatus::added;
  if (after.status != done) co_return RowWriteOutcome::refused(after.message);
  if (self && s_.snack) s_.snack(tableEditorText(table_ ? u"editedSuccess" : u"addedSuccess"));
  co_return RowWriteOutcome::storedAs(row);
}

QCoro::Task<RowWriteOutcome> TableEditorController::removeTable(QString id) {
  QPointer<TableEditorController> self(this);
  std::shared_ptr<AddEditTableBloc> bloc = s_.bloc;
  if (!table_) co_return RowWriteOutcome::refused(QString());
  if (!co_await salesPointAccessGranted(s_.accessPin, RightFlag::remove)) co_return RowWriteOutcome::refused(tableEditorText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  std::shared_ptr<int> emitted = emitted_;
  const int before = *emitted;
  bloc->add(AddEditTableDeleteEvent{table_->id});
  const AddEditTableState after = co_await blocAnswer(bloc, emitted, before, tableEditorPending);
  if (after.status != AddEditTableStatus::deleted) co_return RowWriteOutcome::refused(after.message);
  if (self && s_.snack) s_.snack(tableEditorText(u"deleteSuccess"));
  co_return RowWriteOutcome::storedAs(Json(json::utf8(id)));
}
