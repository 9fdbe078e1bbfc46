/*
 * Builds the leave question, runs the two snack bar messages and works out a few texts and colours
 * for the Dravon register. The snack bar holds two timed messages that share one width, margin and
 * change signal; the added-line message hides the plain one while it has text. Undo needs both a
 * held line id and a text on show, so both show methods and the timer callback keep that id in
 * step with its message.
 */
#include "display/order/dravon/dravon_register_parts.h"

#include "core/l10n/app_localizations.h"
#include "core/utils/extensions.h"
#include "ui_kit/theme/role_palette.h"

DravonConfirmDialog::DravonConfirmDialog(std::function<void()> onConfirm, QObject* parent)
    : KitConfirmDialog(AppLocalizations::instance().text(u"dravonUnsavedOrderQuestion"), QString(),
                       AppLocalizations::instance().text(u"dravonYes"),
                       AppLocalizations::instance().text(u"dravonNo"),
                       Look{.emphasis = Emphasis::Danger, .cancelFirst = true, .beside = Beside::Ignored,
                            .cardWidth = 300},
                       [act = std::move(onConfirm)](bool yes) {
                         // An empty callback is allowed; a "Yes" then has no further effect.
                         if (yes && act) act();
                       },
                       parent) {}

YorvSnackBar::YorvSnackBar(std::shared_ptr<Clock> clock, Undo undo, QObject* parent)
    : QObject(parent),
      undo_(std::move(undo)),
      message_(
          clock, kPlainMs, [this] { emit changed(); }, QStringLiteral("YorvSnackBar")),
      flex_(
          clock, kFlexMs,
          [this] {
            // The UNDO goes with its message.
            if (flex_.text().isEmpty()) lineId_.reset();
            emit changed();
          },
          QStringLiteral("YorvSnackBar")) {}

double YorvSnackBar::widthFor(double screenWidth, std::optional<double> margin) {
  if (margin) return 0;
  return std::min(screenWidth, kMaxWidth);
}

void YorvSnackBar::show(const QString& text, double screenWidth, std::optional<double> margin) {
  width_ = widthFor(screenWidth, margin);
  margin_ = margin.value_or(0);
  lineId_.reset();
  // text() prefers the flex message, so it is emptied here; otherwise it would hide the new plain
  // one.
  flex_.show(QString());
  message_.show(text);
  emit changed();
}

void YorvSnackBar::showFlex(const QString& text, double screenWidth, std::optional<QString> lineId,
                            int seatIndex) {
  width_ = widthFor(screenWidth, std::nullopt);
  margin_ = 0;
  message_.show(QString());
  flex_.show(text);
  // An empty id counts as none, so that no UNDO is offered for a line that cannot be named.
  lineId_ = lineId && !lineId->isEmpty() ? lineId : std::nullopt;
  seatIndex_ = seatIndex;
  emit changed();
}

QString YorvSnackBar::text() const {
  const QString flex = flex_.text();
  return flex.isEmpty() ? message_.text() : flex;
}

void YorvSnackBar::undo() {
  if (!undoable()) return;
  // The event copies the id before the reset, and the reset precedes the callback, so a second tap
  // finds nothing to undo.
  const OrderEventTOrderWeightDeleted event{*lineId_, seatIndex_};
  lineId_.reset();
  flex_.show(QString());
  if (undo_) undo_(event);
}

ShownColour DravonRegisterParts::categoryColour(const std::optional<QString>& text) {
  const ShownColour fallback = ColorRole::categoryFallback;
  if (!text || text->trimmed().isEmpty()) return fallback;
  QString digits = *text;
  digits.remove(u'#');
  bool ok = false;
  // The alpha of eight digits sits above the opaque prefix and wins over it.
  const qulonglong value = (QStringLiteral("FF") + digits.trimmed()).toULongLong(&ok, 16);
  if (!ok) return fallback;
  // The cast keeps the low 32 bits: "#112233" is read as FF112233, while "80112233" is read as
  // FF80112233 and cut to 80112233.
  return static_cast<QRgb>(static_cast<quint32>(value));
}

QString DravonRegisterParts::discountTileTitle(const QString& title) {
  if (title.size() < 2) return title.toUpper();
  return title.left(1).toUpper() + title.mid(1);
}

QString DravonRegisterKit::capitalizeFirst(const QString& text) const {
  return StringCapitalization::capitalizeFirst(text);
}
