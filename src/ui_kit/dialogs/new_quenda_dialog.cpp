/*
 * Offers a list of labelled entries and runs the one picked by index, with a built-in entry for an
 * alert that was given none. labels() and trigger() test the same condition for that case, so the
 * two must change together. trigger() hands the dialog to the entry, which decides whether to
 * close it.
 */
#include "ui_kit/dialogs/new_quenda_dialog.h"

#include <utility>

#include "core/l10n/app_localizations.h"

NewQuendaDialog::Action NewQuendaDialog::closing(QString label, std::function<void()> then) {
  // `then` is owned by the entry's function, which trigger() copies before the call, so it stays
  // valid after close().
  return {std::move(label), [then = std::move(then)](NewQuendaDialog& dialog) {
            dialog.close();
            if (then) then();
          }};
}

NewQuendaDialog::NewQuendaDialog(QString title, std::optional<QString> text, QList<Action> actions, bool isAlert,
                                 std::optional<bool> barrierDismissible, QObject* parent)
    : KitOverlayDialog(parent),
      title_(std::move(title)),
      text_(std::move(text)),
      actions_(std::move(actions)),
      isAlert_(isAlert),
      barrierDismissible_(barrierDismissible.value_or(!isAlert)) {}

QUrl NewQuendaDialog::source() const {
  return QUrl(QStringLiteral("qrc:/qt/qml/Velmar/UiKit/dialogs/NewQuendaDialogOverlay.qml"));
}

QStringList NewQuendaDialog::labels() const {
  if (isAlert_ && actions_.isEmpty()) return {AppLocalizations::instance().text(u"kitQuendaOk")};
  QStringList out;
  for (const Action& action : actions_) out << action.label;
  return out;
}

void NewQuendaDialog::trigger(int index) {
  if (!isOpen()) return;
  if (isAlert_ && actions_.isEmpty()) {
    if (index == 0) close();
    return;
  }
  if (index < 0 || index >= actions_.size()) return;
  // The entry may close the dialog and so drop the host's hold on it.
  const auto run = actions_.at(index).run;
  if (run) run(*this);
}

void NewQuendaDialog::tapOutside() {
  if (barrierDismissible_) close();
}
