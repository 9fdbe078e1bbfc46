#pragma once

#include <QString>

#include "core/json/json.h"

// What the error log and the `api_request` rows mask before anything is
// stored or sent. The shared Masking rules (secret key names in JSON, card
// numbers, bearer tokens) apply first; log texts are often not JSON, so
// this adds the forms secrets take in plain text: "Basic" credentials,
// key=value pairs of query strings and form bodies, and "key": value
// fragments of JSON embedded in a message.
namespace SecretMasker {

Json maskJson(const Json& value);
QString maskText(const QString& text);
// False only for a text that maskText would certainly leave as it is.
bool mayHoldSecret(const QString& text);

}  // namespace SecretMasker
