#pragma once

#include <QString>
#include <QStringList>

// The interface languages and the one way their codes are compared.
namespace l10n {

// en, es, kk, ru, uz, zh: the order the pickers show them in.
const QStringList& supportedLanguages();

// The bare language code of a locale name or tag ("ru_RU", "zh-Hans-CN"),
// lower case, with deprecated subtags replaced ("iw" -> "he", "in" -> "id").
QString normalizeLanguageCode(const QString& code);

// Whether the normalised code is one of the interface languages.
bool isSupportedLanguage(const QString& code);

}  // namespace l10n
