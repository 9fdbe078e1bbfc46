/*
 * Checks a tax-exempt name and number and passes them on trimmed. question() decides which actions
 * apply: remove() and edit() need it true, accept() needs it false. edit() sets editing_, which
 * makes accept() report to `edited` instead of `applied`. Callbacks are copied out before close()
 * and run after it.
 */
#include "ui_kit/dialogs/tax_exempt_sheet.h"

#include <utility>

#include "core/l10n/app_localizations.h"

TaxExemptSheet::TaxExemptSheet(Options options, QObject* parent)
    : KitOverlayDialog(parent), options_(std::move(options)) {}

QUrl TaxExemptSheet::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/TaxExemptSheetView.qml"));
}

bool TaxExemptSheet::check(const QString& name, const QString& id) {
  const QString empty = AppLocalizations::instance().text(u"orderOrderCheckoutScreenActionsTaxExemptEmpty");
  // Blanks alone count as empty. The name can fail only when the sheet asks for it; otherwise the
  // number alone decides.
  nameError_ = options_.asksName && name.trimmed().isEmpty() ? empty : QString();
  idError_ = id.trimmed().isEmpty() ? empty : QString();
  emit changed();
  return nameError_.isEmpty() && idError_.isEmpty();
}

void TaxExemptSheet::typed(const QString& name, const QString& id) {
  // The result is not needed here: the call refreshes the error texts while the sheet stays open.
  check(name, id);
}

void TaxExemptSheet::accept(const QString& name, const QString& id) {
  if (!isOpen() || question()) return;
  const bool complete = check(name, id);
  // The calculator has no message line: an empty number closes it, as its
  // own "done" would.
  if (!complete && options_.asksName) return;
  const std::function<void(QString, QString)> then = editing_ ? options_.edited : options_.applied;
  close();
  if (complete && then) then(id.trimmed(), options_.asksName ? name.trimmed() : QString());
}

void TaxExemptSheet::remove() {
  if (!isOpen() || !question()) return;
  const std::function<void()> then = options_.removed;
  close();
  if (then) then();
}

void TaxExemptSheet::edit() {
  if (!isOpen() || !question()) return;
  editing_ = true;
  emit changed();
}
