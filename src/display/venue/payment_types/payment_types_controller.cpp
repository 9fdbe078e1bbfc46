#include "display/venue/payment_types/payment_types_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/venue_logging.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "display/venue/venue_questions.h"

TypesOfPaymentsController::TypesOfPaymentsController(TypesOfPaymentsServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  written_ = s_.changeBloc->state().written;
  listFollowing_ = s_.listBloc->onState([this](const TypesOfPaymentsListState& state) { followList(state); });
  changeFollowing_ =
      s_.changeBloc->onState([this](const TypesOfPaymentsChangeState& state) { followChange(state); });
}

TypesOfPaymentsController::~TypesOfPaymentsController() {
  listFollowing_.cancel();
  changeFollowing_.cancel();
}

void TypesOfPaymentsController::start() {
  wide_ = s_.wide && s_.wide();
  emit paneChanged();
  s_.listBloc->add(TypesOfPaymentsListLoad{});
}

void TypesOfPaymentsController::updateLayout() {
  const bool wide = s_.wide && s_.wide();
  if (wide == wide_) return;
  wide_ = wide;
  // A new layout starts without a highlight.
  selectedId_.clear();
  showRows();
  emit paneChanged();
}

TypesOfPaymentsController::Pane TypesOfPaymentsController::pane() const {
  if (type_) return Pane::EditorPane;
  return wide_ ? Pane::PlaceholderPane : Pane::ListPane;
}

TypesOfPaymentsController::List TypesOfPaymentsController::listStatus() const {
  switch (s_.listBloc->state().status) {
    case TypesOfPaymentsListStatus::loaded:
      return List::ListLoaded;
    case TypesOfPaymentsListStatus::error:
      return List::ListFailed;
    case TypesOfPaymentsListStatus::loading:
      break;
  }
  return List::ListLoading;
}

bool TypesOfPaymentsController::busy() const {
  return s_.changeBloc->state().status == TypesOfPaymentsChangeStatus::loading;
}

QString TypesOfPaymentsController::nameError() const {
  if (!nameTouched_ || !name_.trimmed().isEmpty()) return QString();
  return AppLocalizations::instance().text(u"requiredField");
}

void TypesOfPaymentsController::followList(const TypesOfPaymentsListState& state) {
  if (state.status == TypesOfPaymentsListStatus::error && s_.snack) s_.snack(state.error);
  if (state.status == TypesOfPaymentsListStatus::loaded && closeOnLoad_) {
    closeOnLoad_ = false;
    closeEditor();
  }
  showRows();
  emit listChanged();
}

void TypesOfPaymentsController::followChange(const TypesOfPaymentsChangeState& state) {
  if (state.status == TypesOfPaymentsChangeStatus::error && s_.snack) s_.snack(state.error);
  if (state.status == TypesOfPaymentsChangeStatus::initial && state.written != written_) {
    written_ = state.written;
    closeOnLoad_ = true;
    s_.listBloc->add(TypesOfPaymentsListLoad{});
  }
  emit busyChanged();
}

void TypesOfPaymentsController::showRows() {
  std::vector<PaymentTypeRow> rows;
  for (const STypesPayment& type : s_.listBloc->state().types)
    rows.push_back({type.name, type.id == selectedId_});
  rows_.updateRecords(std::move(rows));
}

void TypesOfPaymentsController::openType(int row) {
  // The rows take no taps while a write runs or after a failed load.
  if (busy() || listStatus() != List::ListLoaded) return;
  const std::vector<STypesPayment>& types = s_.listBloc->state().types;
  if (row < 0 || row >= static_cast<int>(types.size())) return;
  const STypesPayment type = types[static_cast<std::size_t>(row)];
  // Tapping the highlighted type again clears the highlight; its editor still opens.
  if (wide_) selectedId_ = selectedId_ == type.id ? QString() : type.id;
  showRows();
  open(type, false);
}

void TypesOfPaymentsController::add() {
  if (busy()) return;
  STypesPayment type;
  type.id = s_.newId ? s_.newId() : QString();
  open(type, true);
}

void TypesOfPaymentsController::open(STypesPayment type, bool isNew) {
  name_ = type.name;
  nameTouched_ = false;
  type_ = std::move(type);
  isNew_ = isNew;
  emit paneChanged();
  emit nameChanged();
}

void TypesOfPaymentsController::closeEditor() {
  type_.reset();
  isNew_ = false;
  if (wide_) selectedId_.clear();
  showRows();
  emit paneChanged();
}

void TypesOfPaymentsController::setName(const QString& text) {
  if (text == name_ && nameTouched_) return;
  name_ = text;
  nameTouched_ = true;
  emit nameChanged();
}

bool TypesOfPaymentsController::changed() const {
  return type_ && name_.trimmed() != type_->name;
}

void TypesOfPaymentsController::save() {
  spawnGuarded([this] { return saveNow(); }, lcDisplayVenue(), QStringLiteral("_PaymentTypesEditorState"),
               QStringLiteral("save"));
}

QCoro::Task<> TypesOfPaymentsController::saveNow() {
  nameTouched_ = true;
  emit nameChanged();
  // A name of blanks would be stored as the empty text.
  if (!type_ || busy() || name_.trimmed().isEmpty()) co_return;
  QPointer<TypesOfPaymentsController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = isNew_ ? RightFlag::add : RightFlag::edit;
  const bool granted = accessPin && co_await accessPin->showAccessToFeatureDialog(
                                        RightRefs{&ApplicationRights::sTypesOfPayment}, options);
  if (!granted || !self || !type_) co_return;
  s_.changeBloc->add(TypesOfPaymentsChangeSave{type_->copyWith(name_.trimmed()), isNew_});
}

void TypesOfPaymentsController::clone() {
  if (!type_ || isNew_) return;
  STypesPayment copy;
  copy.id = s_.newId ? s_.newId() : QString();
  copy.name = type_->name + QStringLiteral(" copy");
  open(std::move(copy), true);
}

bool TypesOfPaymentsController::ask(const QString& message, std::function<void(bool yes)> answered) {
  return askVenueQuestion(s_.dialogs, message, std::move(answered));
}

void TypesOfPaymentsController::remove() {
  if (!type_ || isNew_ || busy()) return;
  QPointer<TypesOfPaymentsController> self(this);
  ask(AppLocalizations::instance().text(u"typesOfPaymentsDialog"), [self](bool yes) {
    if (!yes || !self) return;
    spawnGuarded([self] { return self->removeConfirmed(); }, lcDisplayVenue(),
                 QStringLiteral("_PaymentTypesEditorState"), QStringLiteral("delete"));
  });
}

QCoro::Task<> TypesOfPaymentsController::removeConfirmed() {
  if (!type_ || isNew_ || busy()) co_return;
  QPointer<TypesOfPaymentsController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted = accessPin && co_await accessPin->showAccessToFeatureDialog(
                                        RightRefs{&ApplicationRights::sTypesOfPayment}, options);
  if (!granted || !self || !type_) co_return;
  // The type as the editor was opened with it, whatever was typed since.
  s_.changeBloc->add(TypesOfPaymentsChangeDelete{*type_});
}

void TypesOfPaymentsController::close() {
  if (!changed()) {
    closeEditor();
    return;
  }
  QPointer<TypesOfPaymentsController> self(this);
  // Yes saves, and a stored save closes the editor; no closes it as it is.
  const bool asked = ask(AppLocalizations::instance().text(u"accessTypesSave"), [self](bool yes) {
    if (!self) return;
    if (yes) {
      self->save();
    } else {
      self->closeEditor();
    }
  });
  if (!asked) closeEditor();
}

void TypesOfPaymentsController::openDrawer() {
  if (s_.openDrawer) s_.openDrawer();
}
