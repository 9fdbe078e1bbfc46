/*
 * Keeps one loaded row and a set of fields over it, and carries saves and removals through
 * callbacks set from outside. load() fills the fields from the row, row() lays their columns back
 * over it, and saveNow() and removeNow() both run through write(), which holds the saving state
 * and turns a refusal or an exception into text on a field or on the form. Being coroutines, they
 * can outlive the form, so after each wait nothing of it may be touched until it is known to
 * exist.
 */
#include "ui_kit/forms/form_model.h"

#include <QSignalBlocker>

#include <algorithm>
#include <exception>

#include "core/async/guarded.h"
#include "core/l10n/app_localizations.h"

FormModel::FormModel(std::vector<FormFieldSpec> specs, QObject* parent) : QObject(parent) {
  for (FormFieldSpec& spec : specs) {
    auto* field = new FormField(std::move(spec), this);
    // Every change of a field goes through fieldChanged, which may drop the check-the-fields
    // banner before it passes the change on. The form is the parent of its fields, so they are
    // deleted with it.
    connect(field, &FormField::changed, this, &FormModel::fieldChanged);
    fields_ << field;
  }
}

FormModel::~FormModel() = default;

QQmlListProperty<FormField> FormModel::fieldList() {
  // Read only: the field table made the fields.
  return QQmlListProperty<FormField>(
      this, &fields_,
      [](QQmlListProperty<FormField>* list) { return static_cast<QList<FormField*>*>(list->data)->size(); },
      [](QQmlListProperty<FormField>* list, qsizetype at) {
        return static_cast<QList<FormField*>*>(list->data)->at(at);
      });
}

FormField* FormModel::field(const QString& key) const {
  for (FormField* field : fields_) {
    if (field->key() == key) return field;
  }
  return nullptr;
}

bool FormModel::valid() const {
  return std::all_of(fields_.begin(), fields_.end(), [](const FormField* f) { return f->isValid(); });
}

bool FormModel::dirty() const {
  return std::any_of(fields_.begin(), fields_.end(), [](const FormField* f) { return f->dirty(); });
}

// A record is new when its id is absent, null, blank or 0: {"id": 0} and {"id": " "} are new,
// {"id": 7} is not. removeNow() relies on this to refuse a row that was never stored.
bool FormModel::creating() const {
  const auto id = loaded_.find("id");
  if (id == loaded_.end() || id->is_null()) return true;
  const QString text = json::textForm(*id).trimmed();
  return text.isEmpty() || text == QLatin1String("0");
}

void FormModel::load(Json row) {
  loaded_ = row.is_object() ? std::move(row) : Json::object();
  error_.clear();
  notice_ = false;
  fieldsMarked_ = false;
  const QSignalBlocker quiet(this);
  for (FormField* field : fields_) {
    const auto column = loaded_.find(json::utf8(field->key()));
    field->load(column == loaded_.end() ? Json() : *column);
  }
  // The columns a field has and the row had not stay out of a clean row.
  emit changed();
}

Json FormModel::row() const {
  Json row = loaded_;
  for (const FormField* field : fields_) {
    const std::string key = json::utf8(field->key());
    Json column = field->column();
    // A null column is left out only when the loaded row lacked the key. With {"note": "x"}
    // loaded, a field giving null for note sends "note": null, so emptying it is saved, while a
    // null for an unloaded city adds no key.
    if (column.is_null() && !row.contains(key)) continue;
    row[key] = std::move(column);
  }
  return row;
}

void FormModel::save() {
  spawnGuarded(
      [self = QPointer<FormModel>(this)]() -> QCoro::Task<> {
        if (self) co_await self->saveNow();
      },
      QStringLiteral("FormModel"), QStringLiteral("save"));
}

void FormModel::remove() {
  spawnGuarded(
      [self = QPointer<FormModel>(this)]() -> QCoro::Task<> {
        if (self) co_await self->removeNow();
      },
      QStringLiteral("FormModel"), QStringLiteral("remove"));
}

QCoro::Task<bool> FormModel::saveNow() {
  if (saving_ || !saver_) co_return false;
  for (FormField* field : fields_) field->touch();
  if (!valid()) {
    error_ = AppLocalizations::instance().format(u"formsCheckTheFields", {});
    notice_ = false;
    fieldsMarked_ = true;
    emit changed();
    co_return false;
  }
  const std::optional<RowWriteOutcome> outcome =
      co_await write([this] { return saver_(row()); }, u"formsSaveFailed");
  // None means refused or form destroyed, so return without touching a member.
  if (!outcome) co_return false;
  // The stored row carries what the server set (the id, the change time):
  // the next save starts from it.
  Json stored = outcome->stored.is_object() && !outcome->stored.empty() ? outcome->stored : row();
  load(std::move(stored));
  emit saved();
  co_return true;
}

QCoro::Task<bool> FormModel::removeNow() {
  if (saving_ || !remover_ || creating()) co_return false;
  const std::optional<RowWriteOutcome> outcome = co_await write(
      [this] { return remover_(json::textForm(loaded_.value("id", Json()))); }, u"formsDeleteFailed");
  if (!outcome) co_return false;
  emit removed();
  co_return true;
}

QCoro::Task<std::optional<RowWriteOutcome>> FormModel::write(
    std::function<QCoro::Task<RowWriteOutcome>()> work, QStringView fallbackKey) {
  // Clearing these emits nothing by itself; the changed() from setSaving(true) announces it, as
  // both callers have ruled out a save already running.
  error_.clear();
  notice_ = false;
  fieldsMarked_ = false;
  setSaving(true);
  const QPointer<FormModel> self(this);
  RowWriteOutcome outcome;
  // The exception is kept and read later, so the check on self comes before any member is used; it
  // then takes the same path as a refusal.
  std::exception_ptr failed;
  try {
    outcome = co_await work();
  } catch (...) {
    failed = std::current_exception();
  }
  // The form went with its editor while the server answered.
  if (!self) co_return std::nullopt;
  setSaving(false);
  if (failed) outcome = RowWriteOutcome::refused(failureText(failed));
  if (!outcome.ok) {
    showRefusal(outcome, fallbackKey);
    co_return std::nullopt;
  }
  co_return outcome;
}

void FormModel::tell(const QString& text, bool notice) {
  if (saving_) return;
  error_ = text;
  // An empty text clears the message and is never news.
  notice_ = notice && !text.isEmpty();
  fieldsMarked_ = false;
  emit changed();
}

void FormModel::revert() {
  // load() takes its row by value, so it works on a copy while it replaces loaded_.
  load(loaded_);
}

void FormModel::showRefusal(const RowWriteOutcome& outcome, QStringView fallbackKey) {
  const QString text = outcome.refusal.trimmed().isEmpty()
                           ? AppLocalizations::instance().format(fallbackKey, {})
                           : outcome.refusal.trimmed();
  QString column = outcome.column;
  if (column.isEmpty()) {
    QStringList keys;
    for (const FormField* f : fields_) {
      if (f->visible()) keys << f->key();
    }
    // With no column named, one is sought from the text among the visible fields only. A named
    // column whose field is hidden or unknown falls to the form's own message, where the operator
    // can see it.
    column = refusedColumn(text, keys);
  }
  FormField* named = column.isEmpty() ? nullptr : field(column);
  if (named && named->visible()) {
    named->setRefusal(text);
    error_.clear();
    notice_ = false;
  } else {
    error_ = text;
    notice_ = false;
  }
  emit changed();
}

void FormModel::fieldChanged() {
  // A field the operator mended no longer needs the banner asking for it;
  // a refusal from the server stays until the next save.
  if (fieldsMarked_ && std::all_of(fields_.begin(), fields_.end(),
                                   [](const FormField* f) { return f->shownError().isEmpty(); })) {
    fieldsMarked_ = false;
    error_.clear();
    notice_ = false;
  }
  emit changed();
}

void FormModel::setSaving(bool saving) {
  if (saving == saving_) return;
  saving_ = saving;
  emit changed();
}
