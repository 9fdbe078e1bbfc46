/*
 * Takes an editor page from its form to its close. Save, cancel and remove stop at the asking_ and
 * finished_ guards, then hand the work to the form, whose saved and removed signals lead back to
 * finish. Leaving with changes and deleting go through raiseQuestion, which holds asking_ until
 * the question closes. Answers hold the editor by QPointer, so one that comes after its end does
 * nothing.
 */
#include "ui_kit/forms/form_editor.h"

#include "core/l10n/app_localizations.h"
#include "ui_kit/dialogs/kit_confirm_dialog.h"

namespace {

QString editorText(const QString& key) {
  return AppLocalizations::instance().format(key, {});
}

}  // namespace

FormEditor::FormEditor(std::unique_ptr<FormModel> form, Options options, QObject* parent)
    : QObject(parent), form_(std::move(form)), options_(std::move(options)) {
  connect(form_.get(), &FormModel::changed, this, &FormEditor::changed);
  connect(form_.get(), &FormModel::saved, this, [this] {
    // A stored new record is new no more: the page offers its delete now.
    if (options_.stayAfterSave) {
      emit changed();
    } else {
      finish();
    }
  });
  connect(form_.get(), &FormModel::removed, this, &FormEditor::finish);
}

FormEditor::~FormEditor() = default;

QString FormEditor::titleKey() const {
  // A stored record falls back to the new record's title when no edit title is set.
  return form_->creating() || options_.editTitleKey.isEmpty() ? options_.newTitleKey : options_.editTitleKey;
}

bool FormEditor::canDelete() const {
  return options_.deletable && !form_->creating();
}

void FormEditor::save() {
  if (asking_ || finished_) return;
  form_->save();
}

void FormEditor::setStopWaiting(std::function<void()> stop) {
  stopWaiting_ = std::move(stop);
  // canStopWaiting reads whether a function is set, so the page must hear of it; an empty function
  // turns it off again.
  emit changed();
}

bool FormEditor::hasChanges() const {
  return form_->dirty() || (options_.otherChanges && options_.otherChanges());
}

void FormEditor::cancel() {
  if (asking_ || finished_) return;
  // A running save is never left: Cancel ends the wait when a stop function is set, and otherwise
  // does nothing.
  if (form_->saving()) {
    if (stopWaiting_) stopWaiting_();
    return;
  }
  leave(nullptr);
}

void FormEditor::leave(std::function<void()> then) {
  if (asking_ || finished_ || form_->saving()) return;
  const QPointer<FormEditor> self(this);
  auto left = [self, then = std::move(then)] {
    if (!self) return;
    self->finish();
    // Runs last, after the page was told to close; when a guard above refuses the leave, it is
    // dropped.
    if (then) then();
  };
  if (!hasChanges()) {
    left();
    return;
  }
  // Without a window to ask in, the changes stay and so does the page.
  raiseQuestion(formLeaveQuestion(std::move(left)));
}

// Only asks and starts the removal. The page closes when the form emits removed, so without that
// signal it stays open.
void FormEditor::remove() {
  if (asking_ || finished_ || form_->saving() || !canDelete()) return;
  if (options_.deleteQuestion) {
    const QPointer<FormEditor> self(this);
    raiseQuestion(options_.deleteQuestion([self] {
      if (self) self->form_->remove();
    }));
    return;
  }
  const QString message = options_.deleteQuestionKey.isEmpty() ? QStringLiteral("formsDeleteMessage")
                                                               : options_.deleteQuestionKey;
  ask(QStringLiteral("formsDeleteTitle"), message, QStringLiteral("formsDelete"),
      [this] { form_->remove(); });
}

void FormEditor::finish() {
  if (finished_) return;
  // Set before the callback, so that a close leading back here finds the work done and `closed` is
  // emitted once.
  finished_ = true;
  if (options_.close) options_.close();
  emit closed();
}

bool FormEditor::ask(const QString& titleKey, const QString& messageKey, const QString& confirmKey,
                     std::function<void()> confirmed) {
  KitDialogHost* host = options_.dialogs ? options_.dialogs() : nullptr;
  if (!host) return false;
  const QPointer<FormEditor> self(this);
  return raiseQuestion(std::make_shared<KitConfirmDialog>(
      editorText(titleKey), editorText(messageKey), editorText(confirmKey),
      editorText(QStringLiteral("formsKeepEditing")), [self, confirmed = std::move(confirmed)] {
        // Callers may capture a bare `this`, because their function runs only while the editor
        // still exists.
        if (self) confirmed();
      }));
}

std::shared_ptr<KitOverlayDialog> formLeaveQuestion(std::function<void()> leave) {
  return std::make_shared<KitConfirmDialog>(editorText(QStringLiteral("formsUnsavedTitle")),
                                            editorText(QStringLiteral("formsUnsavedMessage")),
                                            editorText(QStringLiteral("formsDiscard")),
                                            editorText(QStringLiteral("formsKeepEditing")),
                                            [leave = std::move(leave)] {
                                              if (leave) leave();
                                            });
}

bool FormEditor::raiseQuestion(std::shared_ptr<KitOverlayDialog> question) {
  KitDialogHost* host = options_.dialogs ? options_.dialogs() : nullptr;
  if (!host || !question) return false;
  // Connected before the raise, so a question that closes inside it still resets asking_.
  connect(question.get(), &KitOverlayDialog::closed, this, [this] {
    asking_ = false;
    emit changed();
  });
  // A host may answer at once, inside raise: the question is open before.
  asking_ = true;
  emit changed();
  if (host->raise(question)) return true;
  // The host did not take the question, so asking_ must fall again or every later save, cancel and
  // remove would be ignored.
  asking_ = false;
  emit changed();
  return false;
}
