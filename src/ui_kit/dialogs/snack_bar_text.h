#pragma once

#include <QString>

class Clock;

// The kinds of snack bar, in this order; also the kind of a status-bar message.
enum class SnackBarType { error, info, warning, success };

// What a simple snack bar shows and offers.
struct SnackBarContent {
  QString text;
  SnackBarType type = SnackBarType::info;
  // "Details" opens the error-details page with these details and the text.
  bool showDetails = false;
  QString detailsLabel;
  QString details;
  QString message;
  // The snack bar's own action: labelled and hiding the bar only on request.
  QString actionLabel;
  bool actionHides = false;
  int durationMs = 5000;
};

namespace SnackBarText {

// Messages and details often carry a peer's failure text, so both are
// masked before they are shown. Errors end with the time they occurred,
// `timeOccurred` or, when that is null, the clock's current local time.
SnackBarContent simple(const QString& message, SnackBarType type, const QString& details, bool displayDismiss,
                       int durationMs, const QString& timeOccurred, const Clock& clock);

}  // namespace SnackBarText
