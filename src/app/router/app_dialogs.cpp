/*
 * Holds the one installed dialog object alive in a function-local slot until another install
 * replaces it.
 */
#include "app/router/app_dialogs.h"

namespace {

std::shared_ptr<AppDialogs>& slot() {
  static std::shared_ptr<AppDialogs> dialogs;
  return dialogs;
}

}  // namespace

void AppDialogs::install(std::shared_ptr<AppDialogs> dialogs) {
  slot() = std::move(dialogs);
}

AppDialogs* AppDialogs::current() {
  return slot().get();
}
