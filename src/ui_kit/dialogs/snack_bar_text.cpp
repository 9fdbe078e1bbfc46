/*
 * Builds the content of a snack bar from a message, masking the message and details and adding
 * localized labels; the details and action fields keep their defaults unless they are asked for.
 */
#include "ui_kit/dialogs/snack_bar_text.h"

#include "core/clock.h"
#include "core/errors/secret_masker.h"
#include "core/l10n/app_localizations.h"

namespace SnackBarText {

SnackBarContent simple(const QString& message, SnackBarType type, const QString& details, bool displayDismiss,
                       int durationMs, const QString& timeOccurred, const Clock& clock) {
  const AppLocalizations& l10n = AppLocalizations::instance();
  SnackBarContent content;
  content.type = type;
  content.durationMs = durationMs;
  content.message = SecretMasker::maskText(message);
  // `message` stays free of the time line, which is appended to `text` alone.
  content.text = content.message;
  if (type == SnackBarType::error) {
    // The test is for null, not empty: an empty but non-null time is used as given, leaving the
    // label with nothing after it.
    const QString time = timeOccurred.isNull() ? clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                               : timeOccurred;
    content.text += QLatin1Char('\n') + l10n.text(u"kitTimeOccurred") + time;
  }
  if (!details.isEmpty()) {
    content.showDetails = true;
    content.detailsLabel = l10n.text(u"kitDetails");
    content.details = SecretMasker::maskText(details);
  }
  if (displayDismiss) {
    content.actionLabel = l10n.text(u"kitDismiss");
    content.actionHides = true;
  }
  return content;
}

}  // namespace SnackBarText
