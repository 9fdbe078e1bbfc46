#include "display/venue/taxes_and_fees/taxes_and_fees_controller.h"

#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"
#include "display/venue/venue_logging.h"
#include "display/venue/venue_questions.h"
#include "domain/rights/access_pin_port.h"
#include "domain/rights/application_rights.h"
#include "domain/usecases/wizard/master_wizard_utils.h"

namespace {

const QString kTaxesEditorClass = QStringLiteral("_TaxesAndFeesChangeWidgetState");

NdsType ndsTypeOf(TaxesAndFeesController::Kind kind) {
  return kind == TaxesAndFeesController::Kind::Fees ? NdsType::fee : NdsType::tax;
}

QString startPercentOf(const SNDSType& record) {
  return record.value == -1 ? QString() : TaxesAndFeesTexts::valueText(record.value);
}

std::vector<bool> ticksOf(const std::vector<FeeTaxRelation>& entries) {
  std::vector<bool> ticks;
  ticks.reserve(entries.size());
  for (const FeeTaxRelation& entry : entries) ticks.push_back(entry.isChecked);
  return ticks;
}

}  // namespace

QString TaxesAndFeesTexts::valueText(double value) {
  QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
  if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
  return text;
}

QString TaxesAndFeesTexts::filteredPercent(const QString& typed) {
  static const QRegularExpression leading(QStringLiteral("^\\d+\\.?\\d*"));
  const QRegularExpressionMatch match = leading.match(typed);
  return match.hasMatch() ? match.captured(0) : QString();
}

QString TaxesAndFeesTexts::percentError(const QString& text) {
  return MasterWizardUtils::validatePercent(text).value_or(QString());
}

TaxesAndFeesController::TaxesAndFeesController(TaxesAndFeesSectionServices services, QObject* parent)
    : QObject(parent), s_(std::move(services)) {
  if (s_.opening.at != TaxesAndFeesOpening::At::start) opening_ = s_.opening;
  list_ = std::make_shared<TaxesAndFeesListBloc>(s_.repository);
  binding_ = std::make_unique<RecordListBinding<SNDSType, TaxFeeRow>>(list_, [](const SNDSType& record) {
    TaxFeeRow row{record.name, QString()};
    const QString percent = TaxesAndFeesTexts::valueText(record.value);
    // A tax within the price still says how much of it is tax.
    row.detail = record.included == QLatin1String("0")
                     ? AppLocalizations::instance().format(u"taxesAndFeesIncrease", {{QStringLiteral("value"), percent}})
                     : percent;
    row.detail += QLatin1Char('%');
    return row;
  });
  connect(binding_.get(), &RecordListController::opened, this, [this](int row) { openRow(row); });
  connect(binding_.get(), &RecordListController::adding, this, [this] { add(); });
  listFollowing_ = list_->onState([this](const TaxesAndFeesListState& state) { followList(state); });
  // One for the page: a write or its log may still run when another editor opens.
  change_ = std::make_shared<TaxesAndFeesChangeBloc>(s_.repository);
  FormMachine<TaxesAndFeesChangeBloc>::Ends ends;
  ends.pending = [](const TaxesAndFeesChangeState& state) { return state.status == TaxesAndFeesChangeStatus::loading; };
  ends.stored = [](const TaxesAndFeesChangeState& state) { return state.status == TaxesAndFeesChangeStatus::completed; };
  writes_ = std::make_unique<FormMachine<TaxesAndFeesChangeBloc>>(change_, std::move(ends));
  changeFollowing_ = change_->onState([this](const TaxesAndFeesChangeState& state) { followChange(state); });
}

TaxesAndFeesController::~TaxesAndFeesController() {
  listFollowing_.cancel();
  changeFollowing_.cancel();
}

void TaxesAndFeesController::start() {
  wide_ = s_.wide && s_.wide();
  emit paneChanged();
  list_->add(TaxesAndFeesListLoad{});
}

void TaxesAndFeesController::updateLayout() {
  const bool wide = s_.wide && s_.wide();
  if (wide == wide_) return;
  wide_ = wide;
  emit paneChanged();
}

TaxesAndFeesController::Pane TaxesAndFeesController::pane() const {
  if (editing_) return Pane::EditorPane;
  return wide_ || rowsShown_ ? Pane::RowsPane : Pane::KindsPane;
}

TaxesAndFeesController::List TaxesAndFeesController::listStatus() const {
  return listStandingOf(list_->state(), List::ListLoading, List::ListLoaded, List::ListFailed);
}

bool TaxesAndFeesController::busy() const {
  return change_->state().status == TaxesAndFeesChangeStatus::loading && !unansweredId_;
}

QString TaxesAndFeesController::nameError() const {
  // A name of blanks would be stored as the empty text.
  if (!nameTouched_ || !name_.trimmed().isEmpty()) return QString();
  return AppLocalizations::instance().text(u"requiredField");
}

QString TaxesAndFeesController::percentError() const {
  return percentTouched_ ? TaxesAndFeesTexts::percentError(percent_) : QString();
}

void TaxesAndFeesController::followList(const TaxesAndFeesListState& state) {
  // Said once per failed read, not again for a kind or a selection shown over it.
  const bool failed = !state.refreshing && state.status == RecordListStatus::failed;
  if (failed && !failureSaid_ && s_.snack) s_.snack(state.message);
  failureSaid_ = failed;
  emit listChanged();
  if (listStatus() == List::ListLoaded && opening_) {
    const TaxesAndFeesOpening opening = *opening_;
    opening_.reset();
    openAt(opening);
  }
}

void TaxesAndFeesController::openAt(const TaxesAndFeesOpening& opening) {
  switch (opening.at) {
    case TaxesAndFeesOpening::At::rows:
      // A wide layout shows the rows beside the kinds anyway.
      if (!wide_) selectKind(kind_);
      break;
    case TaxesAndFeesOpening::At::create:
      add();
      break;
    case TaxesAndFeesOpening::At::record:
      openRecord(opening.id);
      break;
    case TaxesAndFeesOpening::At::start:
      break;
  }
}

void TaxesAndFeesController::followChange(const TaxesAndFeesChangeState& state) {
  const std::optional<QString> late = state.status == TaxesAndFeesChangeStatus::loading ? std::nullopt : unansweredId_;
  if (state.status != TaxesAndFeesChangeStatus::loading) unansweredId_.reset();
  if (late && state.status == TaxesAndFeesChangeStatus::idle && state.written != written_) {
    // The late end of a write the editor stopped waiting for: it closes the
    // editor only while that editor still shows the record it wrote.
    written_ = state.written;
    if (editing_ && record_ && record_->id == *late) closeEditor();
    list_->add(TaxesAndFeesListLoad{});
    emit busyChanged();
    return;
  }
  switch (state.status) {
    case TaxesAndFeesChangeStatus::error:
      tell(state.error);
      break;
    case TaxesAndFeesChangeStatus::completed:
      if (!editing_) break;
      loadedEntries_ = state.entries;
      entries_ = state.entries;
      showTaxes();
      emit editorChanged();
      break;
    case TaxesAndFeesChangeStatus::idle:
      if (editing_ && state.written != written_) {
        written_ = state.written;
        closeEditor();
        list_->add(TaxesAndFeesListLoad{});
      }
      break;
    case TaxesAndFeesChangeStatus::loading:
      break;
  }
  emit busyChanged();
}

void TaxesAndFeesController::showRows() {
  list_->add(RecordListFilter{TaxesAndFeesListBloc::kTypeColumn, TaxesAndFeesListBloc::typeValue(ndsTypeOf(kind_))});
}

void TaxesAndFeesController::showTaxes() {
  std::vector<FeeTaxTickRow> rows;
  for (const FeeTaxRelation& entry : entries_) rows.push_back({entry.ndsType.name, entry.isChecked});
  taxes_.updateRecords(std::move(rows));
}

void TaxesAndFeesController::selectKind(Kind kind) {
  if (busy()) return;
  kind_ = kind;
  rowsShown_ = true;
  editing_ = false;
  record_.reset();
  showRows();
  emit paneChanged();
  emit editorChanged();
}

void TaxesAndFeesController::back() {
  rowsShown_ = false;
  emit paneChanged();
}

std::vector<SNDSType> TaxesAndFeesController::offeredTaxes() const {
  std::vector<SNDSType> taxes;
  for (const SNDSType& record : list_->whole())
    if (record.type == NdsType::tax) taxes.push_back(record);
  return taxes;
}

void TaxesAndFeesController::openRow(int row) {
  if (busy() || listStatus() != List::ListLoaded) return;
  const std::vector<SNDSType>& shown = list_->state().records;
  if (row < 0 || row >= static_cast<int>(shown.size())) return;
  openRecord(shown[static_cast<std::size_t>(row)].id);
}

void TaxesAndFeesController::openRecord(const QString& id) {
  if (busy()) return;
  for (const SNDSType& record : list_->whole()) {
    if (record.id != id) continue;
    kind_ = record.type == NdsType::fee ? Kind::Fees : Kind::Taxes;
    showRows();
    open(record, false, {});
    if (record.type == NdsType::fee)
      change_->add(TaxesAndFeesChangeFetchTTaxRelations{record.id, offeredTaxes()});
    return;
  }
  open(std::nullopt, false, {});
}

void TaxesAndFeesController::add() {
  if (busy()) return;
  SNDSType record;
  record.id = s_.newId ? s_.newId() : QString();
  record.value = -1;
  record.type = ndsTypeOf(kind_);
  record.included = QStringLiteral("1");
  record.isDefault = QStringLiteral("0");
  std::vector<FeeTaxRelation> entries;
  if (record.type == NdsType::fee)
    for (const SNDSType& tax : offeredTaxes()) entries.push_back(FeeTaxRelation{tax, std::nullopt, false});
  open(std::move(record), true, std::move(entries));
}

void TaxesAndFeesController::open(std::optional<SNDSType> record, bool isNew,
                                  std::vector<FeeTaxRelation> entries) {
  written_ = change_->state().written;
  record_ = std::move(record);
  isNew_ = isNew;
  editing_ = true;
  rowsShown_ = true;
  failure_.clear();
  start_ = Start{};
  if (record_) {
    start_.name = record_->name;
    start_.percent = startPercentOf(*record_);
    start_.isDefault = record_->isDefault == QLatin1String("1");
    start_.increasePrice = record_->included == QLatin1String("0");
  }
  name_ = start_.name;
  percent_ = start_.percent;
  isDefault_ = start_.isDefault;
  increasePrice_ = start_.increasePrice;
  nameTouched_ = false;
  percentTouched_ = false;
  loadedEntries_ = entries;
  entries_ = std::move(entries);
  showTaxes();
  emit paneChanged();
  emit editorChanged();
  emit busyChanged();
}

void TaxesAndFeesController::closeEditor() {
  editing_ = false;
  failure_.clear();
  record_.reset();
  isNew_ = false;
  loadedEntries_.clear();
  entries_.clear();
  showTaxes();
  emit paneChanged();
  emit editorChanged();
}

void TaxesAndFeesController::setName(const QString& text) {
  if (text == name_ && nameTouched_) return;
  name_ = text;
  nameTouched_ = true;
  emit editorChanged();
}

void TaxesAndFeesController::setPercent(const QString& text) {
  const QString kept = TaxesAndFeesTexts::filteredPercent(text);
  // A text the filter cut is shown again as kept, even when that is unchanged.
  if (kept == percent_ && percentTouched_ && kept == text) return;
  percent_ = kept;
  percentTouched_ = true;
  emit editorChanged();
}

void TaxesAndFeesController::setDefault(bool on) {
  isDefault_ = on;
  emit editorChanged();
}

void TaxesAndFeesController::setIncreasePrice(bool on) {
  increasePrice_ = on;
  emit editorChanged();
}

void TaxesAndFeesController::toggleTax(int row) {
  if (row < 0 || row >= static_cast<int>(entries_.size())) return;
  FeeTaxRelation& entry = entries_[static_cast<std::size_t>(row)];
  entry = entry.copyWith(!entry.isChecked);
  showTaxes();
  emit editorChanged();
}

bool TaxesAndFeesController::changed() const {
  if (!record_) return false;
  return name_.trimmed() != start_.name || percent_.trimmed() != start_.percent ||
         isDefault_ != start_.isDefault || increasePrice_ != start_.increasePrice ||
         ticksOf(entries_) != ticksOf(loadedEntries_);
}

void TaxesAndFeesController::save() {
  spawnGuarded([this] { return saveNow(); }, lcDisplayVenue(), kTaxesEditorClass, QStringLiteral("save"));
}

QCoro::Task<> TaxesAndFeesController::saveNow() {
  nameTouched_ = true;
  percentTouched_ = true;
  emit editorChanged();
  if (!record_ || busy() || !nameError().isEmpty() || !percentError().isEmpty()) co_return;
  QPointer<TaxesAndFeesController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = isNew_ ? RightFlag::add : RightFlag::edit;
  const bool granted = accessPin && co_await accessPin->showAccessToFeatureDialog(
                                        RightRefs{&ApplicationRights::sNdsType}, options);
  if (!granted || !self || !record_ || busy()) co_return;
  failure_.clear();
  emit editorChanged();
  SNDSType copy = *record_;
  copy.name = name_.trimmed();
  bool read = false;
  copy.value = percent_.trimmed().toDouble(&read);
  if (!read) copy.value = 0;
  copy.isDefault = isDefault_ ? QStringLiteral("1") : QStringLiteral("0");
  copy.included = increasePrice_ ? QStringLiteral("0") : QStringLiteral("1");
  std::vector<FeeTaxRelation> ticked;
  std::vector<FeeTaxRelation> cleared;
  for (const FeeTaxRelation& entry : entries_) (entry.isChecked ? ticked : cleared).push_back(entry);
  if (isNew_) {
    std::vector<SNDSType> taxes;
    for (const FeeTaxRelation& entry : ticked) taxes.push_back(entry.ndsType);
    const QString id = copy.id;
    co_await write(TaxesAndFeesChangeCreate{std::move(copy), std::move(taxes)}, id);
  } else {
    const QString id = copy.id;
    co_await write(TaxesAndFeesChangeUpdate{std::move(copy), std::move(ticked), std::move(cleared)}, id);
  }
}

QCoro::Task<> TaxesAndFeesController::write(TaxesAndFeesChangeEvent event, QString recordId) {
  QPointer<TaxesAndFeesController> self(this);
  const std::shared_ptr<bool> unanswered = std::make_shared<bool>(false);
  const TaxesAndFeesChangeState end = co_await writes_->sendOr(std::move(event), [unanswered](QString message) {
    *unanswered = true;
    TaxesAndFeesChangeState state;
    state.status = TaxesAndFeesChangeStatus::error;
    state.error = std::move(message);
    return state;
  });
  if (!self || !*unanswered) co_return;
  // The form stays as typed, with the way back open, while the write goes on.
  if (change_->state().status == TaxesAndFeesChangeStatus::loading && !unansweredId_) unansweredId_ = recordId;
  tell(end.error);
  emit busyChanged();
}

void TaxesAndFeesController::tell(const QString& failure) {
  if (!editing_) {
    if (s_.snack) s_.snack(failure);
    return;
  }
  failure_ = failure;
  emit editorChanged();
}

void TaxesAndFeesController::clone() {
  if (!record_ || isNew_ || busy()) return;
  // The record as stored: what was typed since is not taken.
  SNDSType copy;
  copy.id = s_.newId ? s_.newId() : QString();
  copy.name = record_->name + QStringLiteral(" copy");
  copy.value = record_->value;
  copy.type = record_->type;
  copy.included = record_->included;
  copy.isDefault = record_->isDefault;
  std::vector<FeeTaxRelation> entries;
  // No link names the copy's new id, so no tax starts ticked.
  if (copy.type == NdsType::fee)
    for (const SNDSType& tax : offeredTaxes()) entries.push_back(FeeTaxRelation{tax, std::nullopt, false});
  open(std::move(copy), true, std::move(entries));
}

bool TaxesAndFeesController::ask(const QString& message, std::function<void(bool yes)> answered) {
  return askVenueQuestion(s_.dialogs, message, std::move(answered));
}

void TaxesAndFeesController::remove() {
  if (!record_ || isNew_ || busy()) return;
  QPointer<TaxesAndFeesController> self(this);
  ask(AppLocalizations::instance().text(u"taxesAndFeesDeleteDialog"), [self](bool yes) {
    if (!yes || !self) return;
    spawnGuarded([self] { return self->removeConfirmed(); }, lcDisplayVenue(), kTaxesEditorClass,
                 QStringLiteral("delete"));
  });
}

QCoro::Task<> TaxesAndFeesController::removeConfirmed() {
  if (!record_ || isNew_ || busy()) co_return;
  QPointer<TaxesAndFeesController> self(this);
  std::shared_ptr<AccessPinPort> accessPin = s_.accessPin;
  AccessPinOptions options;
  options.flag = RightFlag::remove;
  const bool granted = accessPin && co_await accessPin->showAccessToFeatureDialog(
                                        RightRefs{&ApplicationRights::sNdsType}, options);
  if (!granted || !self || !record_ || busy()) co_return;
  failure_.clear();
  emit editorChanged();
  // The record as the editor was opened with it, whatever was typed since.
  const QString id = record_->id;
  co_await write(TaxesAndFeesChangeDelete{*record_}, id);
}

void TaxesAndFeesController::close() {
  if (busy()) return;
  if (!changed()) {
    closeEditor();
    return;
  }
  QPointer<TaxesAndFeesController> self(this);
  // Yes saves, and a stored save closes the editor; a refused form stays
  // open with its messages. No closes it as it is.
  const bool asked = ask(AppLocalizations::instance().text(u"accessTypesSaveChanges"), [self](bool yes) {
    if (!self) return;
    if (yes) {
      self->save();
    } else {
      self->closeEditor();
    }
  });
  if (!asked) closeEditor();
}

void TaxesAndFeesController::openDrawer() {
  if (s_.openDrawer) s_.openDrawer();
}
