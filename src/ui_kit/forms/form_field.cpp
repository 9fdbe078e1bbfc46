/*
 * Keeps a field's value, its loaded copy and its error in step. load sets the value and the clean
 * copy; setText, setChecked and choose change the value and end in edited, which marks the field
 * touched, drops a server refusal, checks again and emits changed. check keeps one error at a
 * time, and column turns the value back into JSON for storing. The list rows carry their own
 * chosen marks, so code that changes chosen_ or the choices must call showChoices.
 */
#include "ui_kit/forms/form_field.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/l10n/app_localizations.h"
#include "core/validators/field_input_validation_exception.h"
#include "core/validators/field_input_validator.h"

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
const QString kTimeFormat = QStringLiteral("HH:mm");

QString formText(QStringView key, const QVariantMap& args = {}) {
  return AppLocalizations::instance().format(key, args);
}

bool isNumberKind(FormField::Kind kind) {
  return kind == FormField::Kind::Number || kind == FormField::Kind::Money ||
         kind == FormField::Kind::Quantity || kind == FormField::Kind::Percent;
}

bool isChoiceKind(FormField::Kind kind) {
  return kind == FormField::Kind::Choice || kind == FormField::Kind::MultiChoice;
}

// Whether a field's own rules refuse it left empty, as its check reads an
// empty text: numbers, choices and flags left empty pass unless required.
bool refusesTheEmptyText(const FormField::Spec& spec) {
  if (spec.required) return true;
  if (isNumberKind(spec.kind) || isChoiceKind(spec.kind) || spec.kind == FormField::Kind::Flag) return false;
  if (spec.validator) {
    try {
      spec.validator->validate(std::optional<QString>(QString()));
    } catch (const std::exception&) {
      return true;
    }
  }
  // This runs while the field is being constructed, so whatever the editor's check reads must
  // exist by then.
  return spec.check && spec.check(QString()).has_value();
}

// A column's value as the text a field shows: null and absent as nothing,
// a whole real as the integer it is ("10", not "10.0").
QString columnText(const Json& value) {
  if (value.is_null()) return {};
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // Below 1e15 a whole double is exact and fits a qint64, so the cast loses nothing.
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 1e15)
      return QString::number(static_cast<qint64>(number));
    return json::doubleText(number);
  }
  return json::textForm(value);
}

QString numberText(double value) {
  if (value == std::trunc(value) && std::fabs(value) < 1e15)
    return QString::number(static_cast<qint64>(value));
  // Fifteen digits hide binary rounding: 0.1 + 0.2 reads "0.3".
  return QString::number(value, 'g', 15);
}

bool isOnText(const QString& text) {
  return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Reads an array, a single id or a comma list alike: 7 gives "7", and "3, 5" gives "3" and "5".
QStringList idsOf(const Json& value) {
  QStringList ids;
  if (value.is_array()) {
    for (const Json& id : value) ids << columnText(id);
  } else {
    for (const QString& id : columnText(value).split(QLatin1Char(','), Qt::SkipEmptyParts))
      ids << id.trimmed();
  }
  // Nulls in an array and blank parts of a list became empty texts above; they are no ids.
  ids.removeAll(QString());
  return ids;
}

// Digits typed into a date or a time take their separators as they come,
// so that "20260402" reads "2026-04-02" and "0930" "09:30" on a key pad
// without a dash or a colon; anything else stays as typed for the check.
QString withSeparators(const QString& text, QChar separator, std::initializer_list<int> cuts, int length) {
  QString digits = text;
  // Separators already there are taken out first, so shaping a shaped text again gives the same
  // text.
  digits.remove(separator);
  if (digits.isEmpty() || digits.size() > length ||
      !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
    return text;
  QString shaped;
  int from = 0;
  for (const int cut : cuts) {
    // A separator comes only with the digit after it: "2026" stays as it is and "20260" becomes
    // "2026-0". Otherwise a deleted trailing dash would come straight back.
    if (digits.size() <= cut) break;
    shaped += digits.mid(from, cut - from) + separator;
    from = cut;
  }
  return shaped + digits.mid(from);
}

std::function<QString(const QString&)> defaultShape(FormField::Kind kind) {
  if (kind == FormField::Kind::Date)
    return [](const QString& text) { return withSeparators(text, QLatin1Char('-'), {4, 6}, 8); };
  if (kind == FormField::Kind::Time)
    return [](const QString& text) { return withSeparators(text, QLatin1Char(':'), {2}, 4); };
  if (kind == FormField::Kind::Percent) return &FormField::percentShape;
  return {};
}

}  // namespace

// visible_ reads spec_, not the parameter already moved from; this relies on spec_ being declared
// before visible_ in the class.
FormField::FormField(Spec spec, QObject* parent)
    : QObject(parent), spec_(std::move(spec)), visible_(spec_.visible) {
  if (!spec_.shape) spec_.shape = defaultShape(spec_.kind);
  // Settled once here: the mark does not follow a check whose answer changes later.
  required_ = refusesTheEmptyText(spec_);
  showChoices();
  check();
}

FormField::~FormField() = default;

QString FormField::percentShape(const QString& typed) {
  // The point may stand without digits after it, so a half-typed "12." survives on the way to
  // "12.5".
  static const QRegularExpression leading(QStringLiteral("^\\d+\\.?\\d*"));
  const QRegularExpressionMatch match = leading.match(typed);
  return match.hasMatch() ? match.captured(0) : QString();
}

int FormField::choiceIndex() const {
  if (chosen_.isEmpty()) return -1;
  for (std::size_t i = 0; i < spec_.choices.size(); ++i) {
    if (spec_.choices[i].id == chosen_.front()) return static_cast<int>(i);
  }
  // Also reached when the chosen id is not in the list, which setChoices allows.
  return -1;
}

std::optional<double> FormField::number() const { return FieldInputValidator::Number::Range::read(text_); }

std::optional<double> FormField::lowest() const {
  if (spec_.minimum) return spec_.minimum;
  if (spec_.kind == Kind::Money) return FieldInputValidator::Number::Range::price()->minimum();
  if (spec_.kind == Kind::Percent) return FieldInputValidator::Number::Range::percent()->minimum();
  return std::nullopt;
}

std::optional<double> FormField::highest() const {
  if (spec_.maximum) return spec_.maximum;
  if (spec_.kind == Kind::Percent) return FieldInputValidator::Number::Range::percent()->maximum();
  return std::nullopt;
}

QVariant FormField::value() const {
  switch (spec_.kind) {
    case Kind::Number:
    case Kind::Money:
    case Kind::Quantity:
    case Kind::Percent: {
      const std::optional<double> parsed = number();
      return parsed ? QVariant(*parsed) : QVariant();
    }
    case Kind::Flag:
      return checked_;
    case Kind::Choice:
      return chosen_.isEmpty() ? QVariant() : QVariant(chosen_.front());
    case Kind::MultiChoice:
      return chosen_;
    case Kind::Date: {
      const QDate day = QDate::fromString(text_, kDateFormat);
      return day.isValid() ? QVariant(day) : QVariant();
    }
    case Kind::Time: {
      const QTime time = QTime::fromString(text_, kTimeFormat);
      return time.isValid() ? QVariant(time) : QVariant();
    }
    default:
      return text_;
  }
}

bool FormField::dirty() const {
  if (spec_.kind == Kind::Flag) return checked_ != loadedChecked_;
  // Lists compare in order: 1,2 loaded, then 1 turned off and on again, gives 2,1 and counts as
  // changed.
  if (isChoiceKind(spec_.kind)) return chosen_ != loadedChosen_;
  return text_ != loadedText_;
}

void FormField::setText(const QString& text) {
  const QString shaped = spec_.shape ? spec_.shape(text) : text;
  // An unchanged text still counts the first time, since it marks the field touched and lets its
  // error show. Once touched, it is skipped and a refusal stays until the text differs.
  if (shaped == text_ && touched_) return;
  text_ = shaped;
  edited();
}

// Leaves touched_, the refusal and the loaded copy alone, so the field can become dirty without
// showing a new error.
void FormField::fill(const QString& text) {
  text_ = text;
  check();
  emit changed();
}

void FormField::setChecked(bool checked) {
  if (checked == checked_ && touched_) return;
  checked_ = checked;
  edited();
}

void FormField::choose(int index) {
  // An index outside the list changes nothing; -1 passes and clears the choice.
  if (index < -1 || index >= static_cast<int>(spec_.choices.size())) return;
  if (index < 0) {
    chosen_.clear();
  } else {
    const QString id = spec_.choices[static_cast<std::size_t>(index)].id;
    if (spec_.kind == Kind::MultiChoice) {
      // removeOne returns false when the id was not chosen, and only then is it added.
      if (!chosen_.removeOne(id)) chosen_ << id;
    } else {
      chosen_ = QStringList{id};
    }
  }
  showChoices();
  edited();
}

// Goes through choose, so a multi-choice field toggles the id; an id not in the list does nothing.
void FormField::chooseId(const QString& id) {
  for (std::size_t i = 0; i < spec_.choices.size(); ++i) {
    if (spec_.choices[i].id == id) {
      choose(static_cast<int>(i));
      return;
    }
  }
}

void FormField::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  // Hiding clears the check's error and showing finds it again; a server refusal stays either way.
  check();
  emit changed();
}

void FormField::setChoices(std::vector<FormChoice> choices) {
  spec_.choices = std::move(choices);
  showChoices();
  check();
  emit changed();
}

// Comes before the check's own error and shows even on an untouched field; an empty text takes it
// away.
void FormField::setRefusal(const QString& text) {
  refusal_ = text;
  emit changed();
}

void FormField::touch() {
  if (touched_) return;
  touched_ = true;
  emit changed();
}

bool FormField::validate() {
  touched_ = true;
  check();
  emit changed();
  // A standing server refusal counts too, so the step stays blocked until the field is edited.
  return isValid();
}

void FormField::recheck() {
  check();
  emit changed();
}

void FormField::load(const Json& column) {
  loaded_ = column;
  switch (spec_.kind) {
    case Kind::Flag:
      checked_ = column.is_boolean() ? column.get<bool>() : isOnText(columnText(column));
      break;
    case Kind::Choice:
    case Kind::MultiChoice:
      chosen_ = idsOf(column);
      // A single choice keeps the first id of a list: "4,7" loads as "4".
      if (spec_.kind == Kind::Choice && chosen_.size() > 1) chosen_ = QStringList{chosen_.front()};
      break;
    case Kind::Date: {
      // A stored date-time keeps its day only.
      const QString text = columnText(column);
      text_ = text.left(10);
      break;
    }
    case Kind::Time:
      // Cuts the seconds: "09:30:00" shows as "09:30".
      text_ = columnText(column).left(5);
      break;
    default:
      text_ = columnText(column);
  }
  // The clean copy is the shown form, not the raw column, so a value shortened above does not
  // count as changed.
  loadedText_ = text_;
  loadedChecked_ = checked_;
  loadedChosen_ = chosen_;
  touched_ = false;
  refusal_.clear();
  showChoices();
  check();
  emit changed();
}

Json FormField::column() const {
  // Gives back the untouched original: a time loaded as "09:30:00" and shown as "09:30" keeps its
  // seconds unless edited.
  if (!dirty()) return loaded_;
  switch (spec_.kind) {
    case Kind::Number:
    case Kind::Money:
    case Kind::Quantity:
    case Kind::Percent: {
      const std::optional<double> parsed = number();
      // Blank text stores null; text that is not a number is stored as typed rather than dropped.
      if (!parsed) return text_.trimmed().isEmpty() ? Json() : Json(json::utf8(text_));
      // A text column stays text: "12.50" edited to 13 is stored as "13".
      if (loaded_.is_string()) return json::utf8(numberText(*parsed));
      // Whole results are stored as integers, even when the loaded value was a real: 9.5 edited to
      // 10 gives 10.
      if (*parsed == std::trunc(*parsed) && std::fabs(*parsed) < 1e15) return static_cast<qint64>(*parsed);
      return *parsed;
    }
    case Kind::Flag:
      if (loaded_.is_boolean()) return checked_;
      if (loaded_.is_number()) return checked_ ? 1 : 0;
      return json::utf8(checked_ ? spec_.flagOn : spec_.flagOff);
    case Kind::Choice: {
      if (chosen_.isEmpty()) return Json();
      bool numeric = false;
      const qint64 id = chosen_.front().toLongLong(&numeric);
      // The id becomes a number only where the row held an integer; a null column, as well as an
      // id that is not a number, stores text.
      if (loaded_.is_number_integer() && numeric) return id;
      return json::utf8(chosen_.front());
    }
    case Kind::MultiChoice: {
      if (loaded_.is_array()) {
        Json ids = Json::array();
        for (const QString& id : chosen_) ids.push_back(json::utf8(id));
        return ids;
      }
      // The same comma form that idsOf splits on the next load; with nothing chosen it is an empty
      // text, not null.
      return json::utf8(chosen_.join(QLatin1Char(',')));
    }
    default:
      return json::utf8(text_);
  }
}

void FormField::edited() {
  touched_ = true;
  refusal_.clear();
  check();
  emit changed();
}

void FormField::showChoices() {
  // Works on a copy, so the marks reach the list model and spec_.choices keeps its own.
  std::vector<FormChoice> rows = spec_.choices;
  for (FormChoice& row : rows) row.chosen = chosen_.contains(row.id);
  choices_.updateRecords(std::move(rows));
}

// The first failing rule sets the message and ends the check. The order is required, the kind's
// own rule, the shared validator, then the editor's check, so later rules can count on the earlier
// ones having passed.
void FormField::check() {
  checkError_.clear();
  // A field the form does not show holds nothing back.
  if (!visible_) return;
  const QString trimmed = text_.trimmed();
  if (spec_.required) {
    // A flag is never empty, so a required one may stay off.
    const bool empty = isChoiceKind(spec_.kind)   ? chosen_.isEmpty()
                       : spec_.kind == Kind::Flag ? false
                                                  : trimmed.isEmpty();
    if (empty) {
      checkError_ = formText(u"formsFieldRequired");
      return;
    }
  }
  if (isNumberKind(spec_.kind)) {
    // An empty optional number passes here, before the validator and the editor's check;
    // refusesTheEmptyText relies on the same rule for the required mark.
    if (trimmed.isEmpty()) return;
    try {
      FieldInputValidator::Number::Range(lowest(), highest()).validate(text_);
    } catch (const FieldInputValidationException& e) {
      checkError_ = e.localize(AppLocalizations::instance());
      return;
    }
  } else if (spec_.kind == Kind::Text && !trimmed.isEmpty()) {
    // The least length counts without outer blanks, the greatest with them: for a minimum of 3 "ab
    // " is too short, and for a maximum of 5 "abcd" with two blanks after it is too long.
    if (spec_.minimum && trimmed.size() < *spec_.minimum) {
      checkError_ = formText(u"formsTooShort", {{QStringLiteral("min"), numberText(*spec_.minimum)}});
      return;
    }
    if (spec_.maximum && text_.size() > *spec_.maximum) {
      checkError_ = formText(u"formsTooLong", {{QStringLiteral("max"), numberText(*spec_.maximum)}});
      return;
    }
  } else if (spec_.kind == Kind::Date && !trimmed.isEmpty() &&
             !QDate::fromString(trimmed, kDateFormat).isValid()) {
    checkError_ = formText(u"formsNotADate");
    return;
  } else if (spec_.kind == Kind::Time && !trimmed.isEmpty() &&
             !QTime::fromString(trimmed, kTimeFormat).isValid()) {
    checkError_ = formText(u"formsNotATime");
    return;
  } else if (spec_.kind == Kind::Colour && !trimmed.isEmpty()) {
    static const QRegularExpression colour(QStringLiteral("^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    if (!colour.match(trimmed).hasMatch()) {
      checkError_ = formText(u"formsNotAColour");
      return;
    }
  }
  if (spec_.validator) {
    try {
      // A null text is passed as no value at all, so a validator can tell it from an empty one.
      spec_.validator->validate(text_.isNull() ? std::optional<QString>() : std::optional<QString>(text_));
    } catch (const FieldInputValidationException& e) {
      checkError_ = e.localize(AppLocalizations::instance());
      return;
    } catch (const std::exception&) {
      // Any other standard exception has no localized message to show, so the field reads as
      // required instead of letting it escape.
      checkError_ = formText(u"formsFieldRequired");
      return;
    }
  }
  // No message from the editor's check means an empty error, which isValid reads as passed.
  if (spec_.check) checkError_ = spec_.check(text_).value_or(QString());
}
