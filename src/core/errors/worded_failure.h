#pragma once

#include <QString>

#include <utility>

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"

// A failure told in this system's own words: the log keeps them in English
// as written here, an operator reads the text of `key` in the language in
// force (the English where no table holds the key).
class WordedFailure : public AppException {
 public:
  WordedFailure(QString english, const char16_t* key) : english_(std::move(english)), key_(key) {}

  QString toString() const override { return english_; }
  QString operatorText() const override {
    const AppLocalizations& l10n = AppLocalizations::instance();
    return l10n.contains(key_) ? l10n.text(key_) : english_;
  }
  QString typeName() const override { return QStringLiteral("Exception"); }

 private:
  QString english_;
  const char16_t* key_;
};
