/*
 * Sorts what a picture dialog reports by the variant's exact type: a byte array passes as picture
 * bytes, a string passes as an address when the pattern matches all of it, and everything else
 * becomes a localized refusal with its display time.
 */
#include "ui_kit/dialogs/url_rules.h"

#include <QRegularExpression>

#include "core/l10n/app_localizations.h"

namespace UrlRules {

namespace {
constexpr int kRefusalMs = 4000;
}

bool isValidUrl(const QString& text) {
  // Anchored with \A and \z: a plain "$" would also accept a trailing newline.
  static const QRegularExpression pattern(
      QRegularExpression::anchoredPattern(QStringLiteral(R"((https?://)([a-zA-Z0-9-]+\.)+[a-zA-Z]{2,}(/\S*)?)")),
      QRegularExpression::UseUnicodePropertiesOption);
  return pattern.match(text).hasMatch();
}

PickedPicture pickedPicture(const QVariant& reported) {
  PickedPicture answer;
  if (reported.typeId() == QMetaType::QByteArray) {
    answer.kind = PickedPicture::Kind::bytes;
    answer.bytes = reported.toByteArray();
    return answer;
  }
  const QString address = reported.toString();
  // toString also turns numbers and other types into text, so the type test keeps those out; an
  // empty string fails the pattern and is refused.
  if (reported.typeId() == QMetaType::QString && isValidUrl(address)) {
    answer.kind = PickedPicture::Kind::address;
    answer.address = address;
    return answer;
  }
  answer.refusal = AppLocalizations::instance().text(u"kitEnterValidUrl");
  answer.refusalMs = kRefusalMs;
  return answer;
}

}  // namespace UrlRules
