#pragma once

#include <QString>

#include "core/json/json.h"

// Hides payment credentials before anything is written to a log entry or an
// `api_request` row: card numbers keep their last four digits, tokens, keys,
// passwords, PINs and device credentials are replaced as a whole.
namespace Masking {

inline constexpr const char* hidden = "***";

// True for a key whose value is a secret ("token", "api_key", "Password",
// "cardNumber", "extra", ...), compared without regard to case.
bool isSecretKey(const QString& key);

// A copy with every secret value replaced, at any depth.
Json maskJson(const Json& value);

// Text as stored: JSON text is masked member by member and written back;
// any other text has its card-number-like digit runs masked.
QString maskText(const QString& text);

// False only for a text that maskText (and SecretMasker::maskText) would
// certainly leave as it is: plain ASCII without a secret key's name, a
// bearer token or a card number's 13 digits. A cheap test before the
// masking's regular expressions, for texts written by the thousand.
bool mayHoldSecret(const QString& text);

// "4111111111111111" gives "************1111"; shorter runs are left alone.
QString maskCardNumbers(const QString& text);

}  // namespace Masking
