#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_model.h"

// What an editor page does with its form: Save stores it and closes the
// page; Cancel (and the way back) closes it, asking first through the
// dialog host when something was changed; Delete asks, removes the record
// and closes. The page itself only binds to it.
//
// Lives as long as its page; owns its form.
class FormEditor : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by an editor's controller with its form")
  Q_PROPERTY(FormModel* form READ form CONSTANT)
  // Message keys: the page's title, for a new record and for a stored one.
  Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
  Q_PROPERTY(bool canDelete READ canDelete NOTIFY changed)
  // A question of this editor is open: the page holds its taps.
  Q_PROPERTY(bool asking READ asking NOTIFY changed)
  // Cancel during a save stops waiting for its answer (the form stays).
  Q_PROPERTY(bool canStopWaiting READ canStopWaiting NOTIFY changed)

 public:
  struct Options {
    QString newTitleKey;
    QString editTitleKey;
    // The delete question's message key; the generic one when empty.
    QString deleteQuestionKey;
    bool deletable = true;
    KitDialogHostLookup dialogs;
    // Takes the page away (a pop of the route, a dialog's close).
    std::function<void()> close;
    // Changes the page holds beside its form's fields; none for none.
    std::function<bool()> otherChanges;
    // A save keeps the page open on the stored row (a record that goes on
    // to be filled in on the same page); a delete still closes it.
    bool stayAfterSave = false;
    // The editor's own question before a delete, which runs `confirmed` once
    // the operator agreed; none asks the kit's question.
    std::function<std::shared_ptr<KitOverlayDialog>(std::function<void()> confirmed)> deleteQuestion;
  };

  FormEditor(std::unique_ptr<FormModel> form, Options options, QObject* parent = nullptr);
  ~FormEditor() override;

  FormModel* form() const { return form_.get(); }
  QString titleKey() const;
  bool canDelete() const;
  bool asking() const { return asking_; }
  // What leaving now would drop: the form's edits or the page's others.
  bool hasChanges() const;
  bool canStopWaiting() const { return static_cast<bool>(stopWaiting_); }
  // What Cancel does while a save waits for the back office: it ends that
  // wait and gives the form back as typed; the page stays.
  void setStopWaiting(std::function<void()> stop);
  // A save of this editor stopped waiting and its answer is still owed:
  // what was typed went with it, so a list beside the editor may open
  // another record without the leave question (the answer is told in
  // passing). Linked by the page's machine; false when none is.
  bool answerOwed() const { return answerOwed_ && answerOwed_(); }
  void setAnswerOwed(std::function<bool()> owed) { answerOwed_ = std::move(owed); }

  Q_INVOKABLE void save();
  Q_INVOKABLE void cancel();
  Q_INVOKABLE void remove();
  // Leaves the page as Cancel does (a changed form asks first), then runs
  // `then`; kept open ("Keep editing", or a save still waiting) it runs
  // nothing.
  void leave(std::function<void()> then);

 signals:
  void changed();
  // The page went away: after a save, a delete, or a cancel.
  void closed();

 private:
  void finish();
  // Raises the question; false when no window can show it.
  bool ask(const QString& titleKey, const QString& messageKey, const QString& confirmKey,
           std::function<void()> confirmed);
  bool raiseQuestion(std::shared_ptr<KitOverlayDialog> question);

  std::unique_ptr<FormModel> form_;
  Options options_;
  bool asking_ = false;
  bool finished_ = false;
  std::function<void()> stopWaiting_;
  std::function<bool()> answerOwed_;
};

// The one question every back-office editor asks before its changes are
// dropped ("Unsaved changes", Discard or Keep editing); Discard runs `leave`.
std::shared_ptr<KitOverlayDialog> formLeaveQuestion(std::function<void()> leave);
