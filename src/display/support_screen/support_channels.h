#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

#include "core/json/json_fwd.h"

// The ways to reach the support desk, in the order the screens list them
// and the back office keys them.
enum class SupportChannelType { phone, telegram, whatsapp, chat, email };

// One usable contact: what its action opens, how it reads under its title
// and the QR code a phone can scan (none when it could not be made).
struct SupportChannel {
  SupportChannelType type = SupportChannelType::phone;
  QUrl link;
  QString displayText;
  std::optional<QByteArray> qrPng;

  bool operator==(const SupportChannel&) const = default;
};

// Who asks: the texts the links and the call-back message name.
struct SupportAccount {
  QString login;         // empty before a sign-in
  QString workplace;     // the current workplace's name, or empty
  QString employee;      // the signed-in employee's full name, or empty
};

namespace SupportChannels {

const std::vector<SupportChannelType>& allTypes();
const char* serverKey(SupportChannelType type);
// Message keys of the channel's title and of its action button.
const char* titleKey(SupportChannelType type);
const char* actionKey(SupportChannelType type);
// The glyph of the kit's icon font the support dialog shows beside the title.
int iconGlyph(SupportChannelType type);

// The number's digits put into the "#" places of `format`; the format's
// other characters, its own digits included, stay as they are. Places
// without a digit stay empty; a number longer than the places keeps its
// last digits, so that a trunk or country prefix typed in front falls away.
QString formatPhoneNumber(const QString& number, const QString& format);

// The channels of a "/supportContact" answer (a non-empty object) in the
// order of the types. A member holds per-country values; "all" wins over
// the country. Throws std::runtime_error on a member that is not an object,
// a value that is not text or a link that is not an address.
std::vector<SupportChannel> build(const Json& answer, const std::optional<QString>& country,
                                  const SupportAccount& account, const QString& phoneFormat);

// The text a messenger link opens with.
QString messengerPrefill(const SupportAccount& account);
// The call-back message for "/send/bitrix"; an absent owner phone is empty.
QString requestCallMessage(const SupportAccount& account, const QString& phone,
                           const std::optional<QString>& ownerPhone);

}  // namespace SupportChannels
