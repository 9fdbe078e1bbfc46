#include "core/utils/masking.h"

#include <QRegularExpression>
#include <QStringList>

namespace Masking {

namespace {

// Parts of key names that always name a secret.
const QStringList& secretParts() {
  static const QStringList parts = {
      QStringLiteral("token"),    QStringLiteral("password"), QStringLiteral("passwd"),
      QStringLiteral("secret"),   QStringLiteral("cvv"),
      QStringLiteral("cvc"),      QStringLiteral("cardnumber"), QStringLiteral("card_number"),
      QStringLiteral("pan"),      QStringLiteral("authorization"), QStringLiteral("credential"),
  };
  return parts;
}

// Whole key names that are secrets but too short to match as parts.
const QStringList& secretNames() {
  static const QStringList names = {QStringLiteral("pin"), QStringLiteral("key"), QStringLiteral("extra"),
                                    QStringLiteral("login"), QStringLiteral("pwd")};
  return names;
}

QString lastFour(const QString& digits) {
  return QString(digits.size() - 4, QLatin1Char('*')) + digits.right(4);
}

}  // namespace

bool isSecretKey(const QString& key) {
  const QString lower = key.toLower();
  if (secretNames().contains(lower)) return true;
  // apiKey, merchant_key, secretKey, ...
  if (lower.endsWith(QStringLiteral("key"))) return true;
  for (const QString& part : secretParts()) {
    if (part == QStringLiteral("pan") ? lower == part : lower.contains(part)) return true;
  }
  return false;
}

bool mayHoldSecret(const QString& text) {
  int digits = 0;
  for (const QChar c : text) {
    // Other scripts have letters that match ASCII ones without regard to
    // case; such a text takes the whole masking.
    if (c.unicode() >= 0x80) return true;
    if (c.isDigit() && ++digits >= 13) return true;
  }
  // A JSON escape can spell any key or digit.
  if (text.contains(QLatin1String("\\u"))) return true;
  if (text.contains(QLatin1String("bearer"), Qt::CaseInsensitive)) return true;
  // Every secret key contains one of the parts or names ("...key" the name
  // "key").
  for (const QString& part : secretParts())
    if (text.contains(part, Qt::CaseInsensitive)) return true;
  for (const QString& name : secretNames())
    if (text.contains(name, Qt::CaseInsensitive)) return true;
  return false;
}

QString maskCardNumbers(const QString& text) {
  // 13 to 19 digits, optionally split by single blanks or dashes, as printed on a card.
  static const QRegularExpression card(QStringLiteral("(?<![0-9])[0-9](?:[ -]?[0-9]){12,18}(?![0-9])"));
  QString out;
  qsizetype from = 0;
  auto it = card.globalMatch(text);
  while (it.hasNext()) {
    const auto match = it.next();
    out += text.mid(from, match.capturedStart() - from);
    QString digits = match.captured();
    digits.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
    out += lastFour(digits);
    from = match.capturedEnd();
  }
  out += text.mid(from);
  return out;
}

Json maskJson(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, member] : value.items()) {
      if (isSecretKey(json::qs(key)) && !member.is_null() && !(member.is_string() && member.get<std::string>().empty()))
        out[key] = hidden;
      else
        out[key] = maskJson(member);
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& element : value) out.push_back(maskJson(element));
    return out;
  }
  if (value.is_string()) return json::utf8(maskText(json::qs(value.get<std::string>())));
  if (value.is_number_unsigned() || value.is_number_integer()) {
    const QString digits = json::textForm(value);
    const QString masked = maskCardNumbers(digits);
    if (masked != digits) return json::utf8(masked);
  }
  return value;
}

QString maskText(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(QLatin1Char('{')) || trimmed.startsWith(QLatin1Char('['))) {
    const Json parsed = json::parseOrNull(trimmed);
    if (parsed.is_object() || parsed.is_array()) return json::dump(maskJson(parsed));
  }
  static const QRegularExpression bearer(QStringLiteral("(Bearer\\s+)\\S+"),
                                         QRegularExpression::CaseInsensitiveOption);
  QString out = text;
  out.replace(bearer, QStringLiteral("\\1") + QLatin1String(hidden));
  return maskCardNumbers(out);
}

}  // namespace Masking
