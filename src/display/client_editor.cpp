/*
 * Builds the client editor from the bottom up: text helpers and field rules, the save coroutine,
 * then the field table, the form over it and the dialog over the form. What is typed passes
 * through a field's shape function and its validator; on saving, the whole row goes to
 * saveClientRow, which makes the checks that need other fields or other clients before it writes.
 * The setup is copied into the parts that need it, so a form goes on working after the setup it
 * was built from is gone.
 */
#include "display/client_editor.h"

#include <QLoggingCategory>
#include <QPointer>

#include "core/formats/mask_input_formatter.h"
#include "core/l10n/app_localizations.h"
#include "core/utils/old_utils.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"
#include "data/repositories/db_repository.h"
#include "display/screen_ports.h"
#include "domain/settings/phone_format_utils.h"
#include "domain/tables/table_writes.h"
#include "domain/usecases/clients/clients.h"
#include "ui_kit/forms/form_editor_dialog.h"
#include "ui_kit/forms/form_model.h"

namespace {

Q_LOGGING_CATEGORY(lcClientEditor, "velmar.display.clients")

const QString kClientDateFormat = QStringLiteral("yyyy-MM-dd");

QString clientEditorText(QStringView key) { return AppLocalizations::instance().text(key); }

// Keeps the plus sign wherever it stands, not just in front; shapePhone counts on this when it
// measures the mask's lead.
QString digitsAndPlus(const QString& text) {
  QString kept;
  for (const QChar c : text) {
    if (c.isDigit() || c == QLatin1Char('+')) kept += c;
  }
  return kept;
}

// The form in which two phones are compared: "+1 555 010 0000" and "1-555-010-0000" both give
// "15550100000". A text without digits gives an empty string, which the callers must not treat as
// a match.
QString phoneDigits(const QString& text) {
  QString digits;
  for (const QChar c : text) {
    if (c.isDigit()) digits += c;
  }
  return digits;
}

// A stored column as the form loads it: the text "null" a record reads for
// a missing value is no value.
Json clientColumn(const QString& stored) {
  // Both cases become a JSON null rather than an empty string.
  if (stored.isEmpty() || stored == QLatin1String("null")) return Json();
  return json::utf8(stored);
}

// A column that is missing reads as empty text, so callers need only one test for "nothing typed".
QString typedText(const Json& row, const char* key) {
  const std::optional<QString> value = json::optText(row, key);
  return value ? value->trimmed() : QString();
}

// A phone typed in the mask's own shape must fill it; one stored in
// another form (as the back office or an older terminal wrote it) passes,
// so that changing a client's name never stumbles on its old phone.
class ClientPhoneMaskRule : public FieldInputValidator {
 public:
  explicit ClientPhoneMaskRule(QString mask) : mask_(std::move(mask)) {}

  void validate(const Value& value) const override {
    // An empty phone passes here; whether one must be given is decided by the field's required
    // flag alone.
    if (!value || value->trimmed().isEmpty()) return;
    auto formatter = std::make_shared<MaskInputFormatter>(mask_);
    // Formatting a text already in the mask's shape changes nothing, so a difference means the
    // phone was written in another form and is let through. A text that is equal, even a partly
    // typed one, goes on to the mask check.
    if (formatter->format(*value) != *value) return;
    FieldInputValidator::String::Mask(formatter).validate(value);
  }

 private:
  QString mask_;
};

// Carries the refused value and looks its message up only when it is shown, in the language of the
// localizations passed in.
class BirthdayOutOfRange : public FieldInputValidationException {
 public:
  using FieldInputValidationException::FieldInputValidationException;
  QString localize(const AppLocalizations& l10n) const override {
    return l10n.text(u"orderClientsBirthdayOutOfRange");
  }
};

// A day of birth from 1 January 1900 to today; the field checks the date itself.
class ClientBirthdayRule : public FieldInputValidator {
 public:
  explicit ClientBirthdayRule(std::function<QDate()> today) : today_(std::move(today)) {}

  void validate(const Value& value) const override {
    if (!value || value->trimmed().isEmpty()) return;
    const QDate day = QDate::fromString(value->trimmed(), kClientDateFormat);
    // A text that is no date is passed over here, so that it does not get the out-of-range
    // message.
    if (!day.isValid()) return;
    // Asked at each validation, not once at construction, so a form left open past midnight
    // accepts the new day.
    const QDate last = today_ ? today_() : QDate::currentDate();
    // Both ends are allowed: 1 January 1900 and today pass, 31 December 1899 and tomorrow throw.
    if (day < QDate(ClientEditor::kFirstBirthdayYear, 1, 1) || day > last) throw BirthdayOutOfRange(value);
  }

 private:
  std::function<QDate()> today_;
};

// Only the first letter changes, so "anna McKay" becomes "Anna McKay" and capitals typed further
// on are kept.
QString capitalisedName(const QString& typed) {
  if (typed.isEmpty()) return typed;
  return typed.left(1).toUpper() + typed.mid(1);
}

// What a save needs, taken out of the setup. The shared pointers keep the writer and the client
// reader alive for a save that outlasts its form. Without a client reader neither duplicate check
// runs, whatever the two flags say.
struct ClientSaveRules {
  std::shared_ptr<const TableWrites<SClient>> writes;
  std::shared_ptr<GetLocalClients> clients;
  bool samePhone = false;
  bool sameEmail = false;
};

// The checks a client's write needs beyond its fields, then the write. A
// coroutine of its own, so that its frame holds what it uses even if the
// form goes while it waits.
QCoro::Task<RowWriteOutcome> saveClientRow(ClientSaveRules rules, Json row) {
  const QString name = typedText(row, "name");
  const QString phone = typedText(row, "phone");
  const QString email = typedText(row, "email");
  // One of the three is enough to store a client; a birthday alone is not. This holds even when no
  // field is marked as required.
  if (name.isEmpty() && phone.isEmpty() && email.isEmpty())
    co_return RowWriteOutcome::refused(clientEditorText(u"orderClientsEmpty"));
  // The clients are read only if a check is switched on and has something to compare. A phone
  // without digits counts as nothing, or it would match every client stored without a phone.
  if (rules.clients && ((rules.samePhone && !phoneDigits(phone).isEmpty()) || (rules.sameEmail && !email.isEmpty()))) {
    const QString id = TableRows::isNew(row) ? QString() : json::text(row, "id");
    const std::vector<SClient> live = co_await rules.clients->getClientsWithCondition();
    for (const SClient& other : live) {
      // A client being edited is in the list too and would otherwise clash with itself.
      if (other.id == id) continue;
      if (rules.samePhone && !phoneDigits(phone).isEmpty() && phoneDigits(other.phone) == phoneDigits(phone))
        co_return RowWriteOutcome::refused(clientEditorText(u"orderOrderScreenActionsChangeClientPhoneDublicate"),
                                           QStringLiteral("phone"));
    }
    // A second pass, so that a shared phone is reported before a shared e-mail, whichever client
    // comes first in the list.
    for (const SClient& other : live) {
      if (other.id == id) continue;
      if (rules.sameEmail && !email.isEmpty() && other.email.trimmed().compare(email, Qt::CaseInsensitive) == 0)
        co_return RowWriteOutcome::refused(clientEditorText(u"orderOrderScreenActionsChangeClientEmailDublicate"),
                                           QStringLiteral("email"));
    }
  }
  // Stored as the operator meant them, without the spaces around; the back
  // office lists a client by its full name as well.
  for (const char* key : {"phone", "email"}) {
    // Only text is rewritten: a column that is null or absent stays so and does not turn into an
    // empty string.
    if (row.contains(key) && row[key].is_string()) row[key] = json::utf8(typedText(row, key));
  }
  row["name"] = json::utf8(name);
  row["fullname"] = json::utf8(name);
  co_return co_await rules.writes->saveRow(std::move(row));
}

}  // namespace

// Looks for each digit anywhere in the text, so order and separators do not matter: "2,0" requires
// the e-mail and the name. The values are given in the order the struct declares its fields.
ClientRequiredFields ClientRequiredFields::ofDigits(const QString& text) {
  return {text.contains(QLatin1Char('0')), text.contains(QLatin1Char('1')), text.contains(QLatin1Char('2'))};
}

ClientRequiredFields ClientRequiredFields::ofNumbers(const std::vector<int>& numbers) {
  ClientRequiredFields required;
  for (const int n : numbers) {
    if (n == 0) required.name = true;
    if (n == 1) required.phone = true;
    if (n == 2) required.email = true;
  }
  return required;
}

namespace ClientEditor {

// Fields not set here keep their defaults: nothing is required, duplicates are not refused and no
// one is told of a save. The mask is read once, so a setting changed later needs a new setup.
ClientEditorSetup setupOf(ScreenPorts& ports) {
  ClientEditorSetup setup;
  setup.repository = ports.use<DBRepository>();
  // Change streams are optional and are held by a plain pointer, so the setup does not keep them
  // alive.
  if (ports.offers<ChangeStreams>()) setup.changes = ports.use<ChangeStreams>().get();
  setup.clients = ports.use<GetLocalClients>();
  setup.dialogs = ports.dialogHostLookup();
  setup.phoneMask = ports.settings().phoneFormat.format();
  setup.today = [] { return QDate::currentDate(); };
  return setup;
}

QString shapePhone(const QString& typed, const QString& mask) {
  QString kept = digitsAndPlus(typed);
  if (kept.isEmpty()) return kept;
  MaskInputFormatter formatter(mask);
  // A text the mask shaped already starts with the mask's fixed lead ("+1 "),
  // whose digits are the mask's, not typed ones.
  const QString lead = mask.left(std::max(0, static_cast<int>(mask.indexOf(QLatin1Char('#')))));
  // With the mask "+1 ### ### ####", "+1 555" is kept as "+1555"; the lead "+1 " accounts for two
  // of those characters, so "555" goes to the formatter. Without this cut the lead's 1 would be
  // laid out again as a typed digit. A mask without "#" has an empty lead and nothing is cut.
  if (!lead.isEmpty() && typed.startsWith(lead)) kept = kept.mid(digitsAndPlus(lead).size());
  return formatter.format(kept);
}

std::vector<FormFieldSpec> fields(const ClientEditorSetup& setup) {
  // Resolved once for both the shape and the validator of the phone: the rule recognises a typed
  // phone by the mask's shape, so the two must use the same mask.
  const QString mask = setup.phoneMask.isEmpty() ? QString::fromLatin1(kDefaultPhoneMask) : setup.phoneMask;
  FormFieldSpec name;
  name.key = QStringLiteral("name");
  name.labelKey = QStringLiteral("orderOrderScreenActionsChangeClientClientName");
  name.required = setup.required.name;
  name.shape = capitalisedName;

  FormFieldSpec phone;
  phone.key = QStringLiteral("phone");
  phone.labelKey = QStringLiteral("orderOrderScreenActionsChangeClientClientPhone");
  phone.required = setup.required.phone;
  phone.shape = [mask](const QString& typed) { return shapePhone(typed, mask); };
  phone.validator = std::make_shared<ClientPhoneMaskRule>(mask);

  FormFieldSpec email;
  email.key = QStringLiteral("email");
  email.labelKey = QStringLiteral("orderOrderScreenActionsChangeClientClientEmail");
  email.required = setup.required.email;
  email.shape = [](const QString& typed) { return typed.trimmed(); };
  email.validator = std::make_shared<FieldInputValidator::String::Email>();

  FormFieldSpec birthday;
  birthday.key = QStringLiteral("birthday");
  birthday.kind = FormField::Kind::Date;
  birthday.labelKey = QStringLiteral("orderOrderScreenActionsChangeClientClientBirthday");
  birthday.validator = std::make_shared<ClientBirthdayRule>(setup.today);
  birthday.visible = setup.offersBirthday;

  return {std::move(name), std::move(phone), std::move(email), std::move(birthday)};
}

std::unique_ptr<FormModel> form(const ClientEditorSetup& setup, const std::optional<SClient>& editing) {
  auto model = std::make_unique<FormModel>(fields(setup));
  // For a new client the row stays an empty object, without an id.
  Json row = Json::object();
  if (editing) {
    // The change time goes back with the row: the local server refuses a
    // change to a client another terminal changed since.
    row["id"] = json::utf8(editing->id);
    row["dtedit"] = clientColumn(editing->dtedit);
    row["name"] = clientColumn(editing->name);
    row["phone"] = clientColumn(editing->phone);
    row["email"] = clientColumn(editing->email);
    row["birthday"] = clientColumn(editing->birthday);
  }
  model->load(std::move(row));
  ClientSaveRules rules;
  rules.writes = std::make_shared<const TableWrites<SClient>>(setup.repository, setup.changes);
  rules.clients = setup.clients;
  rules.samePhone = setup.refusesSamePhone;
  rules.sameEmail = setup.refusesSameEmail;
  // The saver holds its own copy of the rules and hands another to each save, so it needs neither
  // the setup nor the caller.
  model->setSaver([rules](Json row) { return saveClientRow(rules, std::move(row)); });
  if (setup.saved) {
    // Settled now, from whether a client was handed in, because the saved signal itself does not
    // tell.
    const bool created = !editing.has_value();
    FormModel* raw = model.get();
    // The model is both sender and context, so the connection ends with it and the plain pointer
    // cannot outlive what it points to. The callback is copied in, and gets the client read from
    // the form's row after the save.
    QObject::connect(raw, &FormModel::saved, raw, [raw, created, saved = setup.saved] {
      saved(SClient::fromJson(raw->loadedRow()), created);
    });
  }
  return model;
}

std::shared_ptr<FormEditorDialog> editor(const ClientEditorSetup& setup, const std::optional<SClient>& editing) {
  FormEditor::Options options;
  options.newTitleKey = setup.newTitleKey;
  options.editTitleKey = setup.editTitleKey;
  // A client is never deleted from a terminal.
  options.deletable = false;
  options.dialogs = setup.dialogs;
  return std::make_shared<FormEditorDialog>(form(setup, editing), std::move(options));
}

std::shared_ptr<FormEditorDialog> open(const ClientEditorSetup& setup, const std::optional<SClient>& editing) {
  KitDialogHost* host = setup.dialogs ? setup.dialogs() : nullptr;
  // Each call builds a new form and dialog; if no host takes the dialog, it is dropped on return
  // and the caller gets null.
  std::shared_ptr<FormEditorDialog> dialog = editor(setup, editing);
  if (!host || !host->raise(dialog)) {
    qCWarning(lcClientEditor) << "no window to show the client editor";
    return nullptr;
  }
  return dialog;
}

}  // namespace ClientEditor
