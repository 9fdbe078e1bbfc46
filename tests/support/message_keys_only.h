#pragma once

#include <QString>

#include <stdexcept>

#include "core/l10n/app_localizations.h"
#include "core/l10n/message_tables.h"

// Every text answers its key for as long as this lives, whatever table an
// earlier case of the same program loaded: for cases that read which keys a
// screen asks for. The language in force before is loaded again after.
class MessageKeysOnly {
 public:
  MessageKeysOnly() : before_(AppLocalizations::instance().language()) {
    AppLocalizations::instance().install(MessageTable{});
  }
  ~MessageKeysOnly() {
    if (before_.isEmpty()) return;
    try {
      AppLocalizations::instance().load(before_);
    } catch (const std::exception&) {
      // A table installed by hand under a name of its own: the keys stay.
    }
  }
  MessageKeysOnly(const MessageKeysOnly&) = delete;
  MessageKeysOnly& operator=(const MessageKeysOnly&) = delete;

 private:
  QString before_;
};
