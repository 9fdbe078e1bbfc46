#include "display/venue/payment_types/payment_types_controller.h"

#include <QPointer>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/venue_logging.h"
#include "display/venue/venue_questions.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "ui_kit/forms/form_text_rule.h"

namespace {

QString paymentTypesText(const char16_t* key) { return AppLocalizations::instance().text(key); }

FormMachine<TypesOfPaymentsChangeBloc>::Ends paymentTypeEnds() {
  return {
      .pending = [](const TypesOfPaymentsChangeState& state) {
        return state.status == TypesOfPaymentsChangeStatus::loading;
      },
      .refusal = [](const TypesOfPaymentsChangeState& state) { return RowWriteOutcome::refused(state.error); },
  };
}

// A write ended well once the machine is back at rest with one write more.
auto paymentTypeWritten(int before) {
  return [before](const TypesOfPaymentsChangeState& state) {
    return state.status == TypesOfPaymentsChangeStatus::initial && state.written != before;
  };
}

QCoro::Task<bool> paymentTypeRight(std::shared_ptr<AccessPinPort> accessPin, RightFlag flag) {
  AccessPinOptions options;
  options.flag = flag;
  co_return accessPin &&
      co_await accessPin->showAccessToFeatureDialog(RightRefs{&ApplicationRights::sTypesOfPayment}, options);
}

}  // namespace

std::vector<FormFieldSpec> TypesOfPaymentsController::fields() {
  // A name of blanks would be stored as the empty text.
  return {FormTextRule::notBlankField(QStringLiteral("name"), QStringLiteral("typesOfPaymentsTitle"), u"requiredField")};
}

TypesOfPaymentsController::TypesOfPaymentsController(TypesOfPaymentsServices services, QObject* parent)
    : VenueMasterDetailPage(services, parent),
      s_(std::move(services)),
      machine_(s_.changeBloc, paymentTypeEnds()) {
  written_ = s_.changeBloc->state().written;
  binding_ = std::make_unique<RecordListBinding<STypesPayment, PaymentTypeRow>>(
      s_.listBloc, [](const STypesPayment& type) { return PaymentTypeRow{type.name, false}; });
  setList(binding_.get());
  connect(binding_.get(), &RecordListController::opened, this, [this](int row) { openType(row); });
  connect(binding_.get(), &RecordListController::adding, this, [this] { add(); });
  listFollowing_ = s_.listBloc->onState([this](const TypesOfPaymentsListState& state) { followList(state); });
  changeFollowing_ =
      s_.changeBloc->onState([this](const TypesOfPaymentsChangeState& state) { followChange(state); });
  connect(&detail_, &KitMasterDetail::changed, this, [this] {
    s_.listBloc->add(RecordListSelect{detail_.selectedId()});
    emit busyChanged();
  });
  connect(&detail_, &KitMasterDetail::closed, this, [this] { type_.reset(); });
}

TypesOfPaymentsController::~TypesOfPaymentsController() {
  listFollowing_.cancel();
  changeFollowing_.cancel();
}

TypesOfPaymentsController::List TypesOfPaymentsController::listStatus() const {
  return listStandingOf(s_.listBloc->state(), List::ListLoading, List::ListLoaded, List::ListFailed);
}

std::vector<PaymentTypeRow> TypesOfPaymentsController::typeRows() const {
  std::vector<PaymentTypeRow> rows;
  for (const STypesPayment& type : s_.listBloc->state().records)
    rows.push_back({type.name, !type.id.isEmpty() && type.id == detail_.selectedId()});
  return rows;
}

bool TypesOfPaymentsController::busy() const {
  // A write that stopped waiting holds nothing: the page was given back.
  if (s_.changeBloc->state().status == TypesOfPaymentsChangeStatus::loading && !machine_.answerOwed()) return true;
  return form() && form()->saving();
}

QString TypesOfPaymentsController::name() const {
  const FormField* field = detail_.field(QStringLiteral("name"));
  return field ? field->text() : QString();
}

QString TypesOfPaymentsController::nameError() const {
  const FormField* field = detail_.field(QStringLiteral("name"));
  return field ? field->shownError() : QString();
}

bool TypesOfPaymentsController::changed() const { return type_ && name().trimmed() != type_->name; }

void TypesOfPaymentsController::followList(const TypesOfPaymentsListState& state) {
  // Said once per failed read, not again for a selection shown over it.
  if (state.refreshing || state.status != RecordListStatus::failed) {
    failureSaid_ = false;
    return;
  }
  if (!failureSaid_ && s_.snack) s_.snack(state.message);
  failureSaid_ = true;
}

void TypesOfPaymentsController::followChange(const TypesOfPaymentsChangeState& state) {
  if (state.status == TypesOfPaymentsChangeStatus::error && s_.snack) s_.snack(state.error);
  if (state.status == TypesOfPaymentsChangeStatus::initial && state.written != written_) {
    written_ = state.written;
    s_.listBloc->add(TypesOfPaymentsListLoad{});
  }
  emit busyChanged();
}

void TypesOfPaymentsController::openType(int row) {
  // The rows take no taps while a write runs or after a failed load.
  if (busy() || listStatus() != List::ListLoaded) return;
  const std::vector<STypesPayment>& types = s_.listBloc->state().records;
  if (row < 0 || row >= static_cast<int>(types.size())) return;
  const STypesPayment type = types[static_cast<std::size_t>(row)];
  // Another record in place of a changed one asks first, as leaving does.
  const QPointer<TypesOfPaymentsController> self(this);
  detail_.leaveThen([self, type] {
    if (self) self->open(type, false, type.id);
  });
}

void TypesOfPaymentsController::add() {
  if (busy()) return;
  const QPointer<TypesOfPaymentsController> self(this);
  detail_.leaveThen([self] {
    if (!self) return;
    STypesPayment type;
    type.id = self->s_.newId ? self->s_.newId() : QString();
    self->open(type, true, QString());
  });
}

void TypesOfPaymentsController::clone() {
  if (!type_ || isNew_) return;
  STypesPayment copy;
  copy.id = s_.newId ? s_.newId() : QString();
  copy.name = type_->name + QStringLiteral(" copy");
  open(std::move(copy), true, QString());
}

void TypesOfPaymentsController::open(STypesPayment type, bool isNew, const QString& rowId) {
  auto form = std::make_unique<FormModel>(fields());
  form->setSaver([this](Json row) { return saveRow(std::move(row)); });
  form->setRemover([this](QString) { return removeType(); });
  // The busy state reads the form's write too, which ends after the machine's
  // last state: the bar follows it, or a refused write leaves Clone hidden.
  connect(form.get(), &FormModel::changed, this, &TypesOfPaymentsController::busyChanged);
  Json row = Json::object();
  // A new type's id travels in its create, not in the form: the form is new.
  if (!isNew) row["id"] = json::utf8(type.id);
  row["name"] = json::utf8(type.name);
  form->load(std::move(row));
  FormEditor::Options options;
  options.deleteQuestion = venueQuestionOf(u"typesOfPaymentsDialog");
  options.dialogs = s_.dialogs;
  auto editor = std::make_unique<FormEditor>(std::move(form), std::move(options));
  // A late refusal is said by the change machine's failure already.
  linkFormWaits(machine_, *editor, [this](const QString& said) {
    if (said == rowWriteAnsweredLateText() && s_.snack) s_.snack(said);
  });
  type_ = std::move(type);
  isNew_ = isNew;
  detail_.open(std::move(editor), rowId);
}

QCoro::Task<RowWriteOutcome> TypesOfPaymentsController::saveRow(Json row) {
  QPointer<TypesOfPaymentsController> self(this);
  if (!type_) co_return RowWriteOutcome::refused(QString());
  // An earlier write, of this editor or another, still waits for its answer.
  if (s_.changeBloc->state().status == TypesOfPaymentsChangeStatus::loading)
    co_return RowWriteOutcome::refused(rowWriteStillWaitingText());
  const bool isNew = isNew_;
  const STypesPayment type = type_->copyWith(json::optText(row, "name").value_or(QString()).trimmed());
  if (!co_await paymentTypeRight(s_.accessPin, isNew ? RightFlag::add : RightFlag::edit))
    co_return RowWriteOutcome::refused(paymentTypesText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  co_return co_await machine_.write(TypesOfPaymentsChangeSave{type, isNew},
                                    paymentTypeWritten(s_.changeBloc->state().written), std::move(row));
}

void TypesOfPaymentsController::remove() {
  if (!type_ || isNew_ || busy()) return;
  if (FormEditor* editor = detail_.editor()) editor->remove();
}

QCoro::Task<bool> TypesOfPaymentsController::removeConfirmed() {
  FormModel* shown = form();
  if (!shown || !type_ || isNew_) co_return false;
  co_return co_await shown->removeNow();
}

QCoro::Task<RowWriteOutcome> TypesOfPaymentsController::removeType() {
  QPointer<TypesOfPaymentsController> self(this);
  if (!type_ || isNew_) co_return RowWriteOutcome::refused(QString());
  if (s_.changeBloc->state().status == TypesOfPaymentsChangeStatus::loading)
    co_return RowWriteOutcome::refused(rowWriteStillWaitingText());
  // The type as the editor was opened with it, whatever was typed since.
  const STypesPayment type = *type_;
  if (!co_await paymentTypeRight(s_.accessPin, RightFlag::remove))
    co_return RowWriteOutcome::refused(paymentTypesText(u"venueAccessRefused"));
  if (!self) co_return RowWriteOutcome::refused(QString());
  co_return co_await machine_.write(TypesOfPaymentsChangeDelete{type},
                                    paymentTypeWritten(s_.changeBloc->state().written), Json(json::utf8(type.id)));
}

