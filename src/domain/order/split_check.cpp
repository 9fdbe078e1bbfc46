/*
 * Translates between a split check's name, such as "Check 2 of 3", and the JSON label that
 * describes its payment. decodeLabel writes the JSON and encodeLabel reads it back. label builds
 * the JSON from a check's name and amounts, and isPaymentOf turns a label back into a name to
 * compare. The two extract functions read the numbers out of a name and fall back to a default
 * when they cannot.
 */
#include "domain/order/split_check.h"

#include <array>
#include <stdexcept>

#include "core/errors/exception_utils.h"
#include "core/json/json.h"
#include "core/money/decimal_extension.h"

namespace {

constexpr const char* kSplitCheckClass = "NewOrderCheckoutBlocInterface";

// decodeLabel pairs these keys with its values by position, so both arrays must keep the same
// order and length.
constexpr std::array<const char*, 7> kMembers = {
    "split_type", "split_current_number", "split_max_number", "payment", "partially", "remaining",
    "subtotal"};

// A missing or null member reads as empty text, while a number or other non-text value throws.
QString member(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return QString();
  if (!it->is_string()) {
    throw std::invalid_argument(std::string("split label member \"") + key + "\" is not a text");
  }
  return json::qs(it->get<std::string>());
}

std::optional<int> wholeNumberSplitCheck(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

void logUnreadable(const QString& text, const char* method) {
  ExceptionUtils::logRuntime(QStringLiteral("No check number in '%1'").arg(text), QString(),
                             QLatin1String(kSplitCheckClass), QLatin1String(method));
}

// 'Check 2 of 3' and 'Check 2 of 12' both become 'Check 2 of'.
QString withoutCountSplitCheck(const QString& name) {
  // With a one-digit count the cut also takes the space before it; with two digits the space
  // remains and trimmed() removes it.
  return name.left(name.size() - 2).trimmed();
}

}  // namespace

// The semicolon ends the check's name; isPaymentOf cuts the text there before it compares.
QString SplitLabel::textForm() const {
  return QStringLiteral("Check ") + currentNumber + QStringLiteral(" of ") + maxNumber + QLatin1Char(';') +
         payment;
}

QString SplitCheck::decodeLabel(const QString& splitType, const QString& currentNumber,
                                const QString& maxNumber, const QString& payment, const QString& partially,
                                const QString& remaining, const QString& subtotal) {
  const std::array<const QString*, 7> values = {&splitType, &currentNumber, &maxNumber, &payment,
                                                &partially, &remaining,     &subtotal};
  Json object = Json::object();
  for (size_t i = 0; i < kMembers.size(); ++i) object[kMembers[i]] = json::utf8(*values[i]);
  return json::dump(object);
}

std::optional<SplitLabel> SplitCheck::encodeLabel(const std::optional<QString>& label) {
  // No label is a normal case and gives nullopt, whereas text that is not a JSON object throws.
  // isPaymentOf lets that exception through to its caller.
  if (!label || label->isEmpty()) return std::nullopt;
  const Json object = json::parseOrNull(*label);
  if (!object.is_object()) throw std::invalid_argument("split label is not a JSON object");
  return SplitLabel{
      .splitType = member(object, "split_type"),
      .currentNumber = member(object, "split_current_number"),
      .maxNumber = member(object, "split_max_number"),
      .payment = member(object, "payment"),
      .partially = member(object, "partially"),
      .remaining = member(object, "remaining"),
      .subtotal = member(object, "subtotal"),
  };
}

QString SplitCheck::label() const {
  return decodeLabel(splitType, NewOrderCheckoutBlocInterface::extractCurrentNumber(name),
                     QString::number(NewOrderCheckoutBlocInterface::extractMaxNumber(name)),
                     QStringLiteral("Card:") + json::doubleText(DecimalExtension::correct(cardTotal)),
                     json::doubleText(paid), json::doubleText(remaining), json::doubleText(subtotal));
}

QString SplitCheck::currentNumberSearchText(const QString& number) {
  // This has to match decodeLabel's output character for character, including the lack of a space
  // after the colon, so the two must change together.
  return QStringLiteral("\"split_current_number\":\"") + number + QLatin1Char('"');
}

bool SplitCheck::isPaymentOf(const std::optional<QString>& label, const QString& checkName,
                             bool ignoreCount) {
  const std::optional<SplitLabel> read = encodeLabel(label);
  if (!read) return false;
  const QString text = read->textForm();
  const QString labelled = text.left(text.indexOf(QLatin1Char(';')));
  // A label of "Check 2 of 3" matches the name "Check 2 of 4" only with ignoreCount, which helps
  // when the number of checks has changed.
  if (ignoreCount) return withoutCountSplitCheck(labelled) == withoutCountSplitCheck(checkName);
  return labelled == checkName;
}

int NewOrderCheckoutBlocInterface::extractMaxNumber(const QString& text) {
  // A name without "Check" gives 0 and logs nothing; one with "Check" but no readable count is
  // logged and gives 1.
  if (!text.contains(QLatin1String("Check"))) return 0;
  // The count runs from after the first "of" to the end of the name, so a
  // split into 100 or more checks is counted in full.
  const qsizetype of = text.indexOf(QLatin1String("of"));
  const qsizetype semicolon = text.indexOf(QLatin1Char(';'));
  std::optional<int> count;
  if (of >= 0) {
    // In "Check 2 of 12;Card:5" the "of" is at 8 and the semicolon at 13, so the three characters
    // from 10, " 12", are read as 12.
    const qsizetype start = of + 2;
    if (semicolon < 0) {
      count = wholeNumberSplitCheck(text.mid(start));
    } else if (semicolon >= start) {
      count = wholeNumberSplitCheck(text.mid(start, semicolon - start));
    }
  }
  if (count) return *count;
  logUnreadable(text, "extractNumber");
  return 1;
}

QString NewOrderCheckoutBlocInterface::extractCurrentNumber(const QString& text) {
  const qsizetype check = text.indexOf(QLatin1String("Check"));
  if (check < 0) return QStringLiteral("0");
  const qsizetype start = check + 5;
  const qsizetype of = text.indexOf(QLatin1String("of"));
  // This also keeps the length passed to mid() from going negative when an "of" stands before the
  // number. In "Check 2 of 3" the text from 5 up to 8 is " 2 ", which gives "2".
  if (of >= start) {
    if (const std::optional<int> number = wholeNumberSplitCheck(text.mid(start, of - start))) {
      return QString::number(*number);
    }
  }
  logUnreadable(text, "extractCurrentNumber");
  return QStringLiteral("1");
}
