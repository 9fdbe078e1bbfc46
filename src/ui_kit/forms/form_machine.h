#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_answer.h"
#include "core/errors/exceptions.h"
#include "core/forms/row_write.h"
#include "core/json/json.h"
#include "ui_kit/forms/form_editor.h"

// An editor's writes through the named machine that owns them: an event
// in, the machine's end state out, read as the form reads a write. A save
// or a delete is stored when the end state is the one the write waits for
// (`added` for a new record, `deleted` for a removal); any other end is the
// refusal `Ends::refusal` reads from it, shown on the field of the column
// it names. The machine may be shared with lists and other pages: a write
// takes only the state that answers its own event, counted from the
// emissions this piece saw.
//
// A write waits for its answer at most FormWrites::answerWait: past it, the
// form gets the time-out's message with what was typed, and a page may be
// left. The machine still works on the event; until it answers, a next
// write is refused, so that a late answer cannot meet a second copy of the
// same change. A late answer that stored the write keeps the page's
// writes refused, saying so: the page cannot tell what it stored (a new
// record a next save would add a second time), and the list opens the
// record as it is now. A late refusal frees the next write. A page that
// opens one editor after another over the same writes (a list beside its
// editor) links each as it opens (nextEditor): a late stored answer then
// holds back the writes of the editor that sent it only, and the editor
// opened from the list afresh saves. The page hears
// of a late answer as it comes (onLateAnswer), so what it shows is not the
// time-out's message once the answer is known. The operator may stop
// waiting before the time-out (stopWaiting): the write then ends as one
// that still waits for its answer.
//
// Lives as long as its editor; shares the machine, which a waiting write
// keeps alive (and counted) past its page.
template <typename Machine>
class FormMachine {
 public:
  using State = std::decay_t<decltype(std::declval<const Machine&>().state())>;

  struct Ends {
    // The machine still works on the event (its loading state).
    std::function<bool(const State&)> pending;
    // What an end that is not the awaited one says, and the column it names.
    std::function<RowWriteOutcome(const State&)> refusal;
    // The end of a write the machine stored (for `send` and `sendOr`; a
    // `write` knows its own).
    std::function<bool(const State&)> stored;
    // The machine passes its end on its way back to a resting state (an
    // "updated" followed at once by "idle"): a write answers with the first
    // state after its event that is not pending, not the one it rests in.
    bool firstEnd = false;
  };

  FormMachine(std::shared_ptr<Machine> machine, Ends ends)
      : shared_(std::make_shared<Shared>(std::move(machine), std::move(ends))) {}
  ~FormMachine() { shared_->lateTold = nullptr; }
  FormMachine(const FormMachine&) = delete;
  FormMachine& operator=(const FormMachine&) = delete;

  const std::shared_ptr<Machine>& machine() const { return shared_->machine; }

  // Ends the wait of the write in flight now, as its time-out would, with
  // the message that it still waits for its answer; nothing when none waits.
  void stopWaiting() const { *shared_->stop = true; }
  // A write of this page stopped waiting and its answer has not come yet.
  bool answerOwed() const { return shared_->unanswered; }
  // `told` hears what a late answer to a write that stopped waiting says
  // (that it was stored after all, or the machine's refusal) and whether it
  // was stored. Heard as long as this piece lives.
  using LateAnswer = std::function<void(const QString& said, bool stored)>;
  // `elsewhere` hears the late answer to a write of an earlier editor, once
  // another took its place (nextEditor).
  void onLateAnswer(LateAnswer told, LateAnswer elsewhere = {}) {
    shared_->lateTold = std::move(told);
    shared_->lateElsewhere = std::move(elsewhere);
  }
  // The page's writes come from another editor from now on: what an earlier
  // editor's late stored answer holds back is its own writes only.
  void nextEditor() { ++shared_->editor; }

  // Sends `event` and awaits its end state; throws the time-out's message
  // when the machine has not answered in time.
  template <typename Event>
  QCoro::Task<State> send(Event event) const {
    return answerOf(shared_, std::move(event), shared_->ends.stored);
  }

  // Sends `event` and awaits its end state, as `send`; a write with no
  // answer in time, or refused while an earlier one still waits, ends in
  // `unanswered(message)` instead: the failed state the editor reads its
  // refusals from, carrying that message.
  template <typename Event, typename Unanswered>
  QCoro::Task<State> sendOr(Event event, Unanswered unanswered) const {
    return answerOrOf(shared_, std::move(event), std::move(unanswered));
  }

  // Sends `event`; `stored` when its end is `done` (a status, or a test of
  // the state), the machine's refusal else.
  template <typename Event, typename Done>
  QCoro::Task<RowWriteOutcome> write(Event event, Done done, Json stored) const {
    return writeOf(shared_, std::move(event), std::move(done), std::move(stored));
  }

 private:
  // Counts as long as a write waits, past the page that started it.
  struct Shared {
    Shared(std::shared_ptr<Machine> m, Ends e) : machine(std::move(m)), ends(std::move(e)) {
      // The late answer to a write that stopped waiting frees the next
      // write, whatever the machine goes on to show after it.
      counting = QObject::connect(static_cast<BlocBase*>(machine.get()), &BlocBase::stateChanged, [this] {
        ++*emitted;
        if (awaiting && !firstAnswer && (!ends.pending || !ends.pending(this->machine->state())))
          firstAnswer = this->machine->state();
        // A machine may pass the stored end on its way (a pull after it).
        if (unanswered && lateStored && lateStored(this->machine->state())) sawStored = true;
        if (unanswered && ends.pending && !ends.pending(this->machine->state())) settleLate(true);
      });
    }
    ~Shared() { QObject::disconnect(counting); }
    // The late answer has come: a stored one keeps the writes of the
    // editor that sent it refused.
    void settleLate(bool tell) {
      unanswered = false;
      const bool stored = sawStored || (lateStored && lateStored(machine->state()));
      if (stored) {
        answeredLate = true;
        answeredLateBy = unansweredBy;
      }
      sawStored = false;
      // A copy: the page may go while it hears it.
      const LateAnswer told = unansweredBy == editor ? lateTold : lateElsewhere;
      if (!tell || !told) return;
      const QString said = stored        ? rowWriteAnsweredLateText()
                           : ends.refusal ? ends.refusal(machine->state()).refusal.trimmed()
                                          : QString();
      if (said.isEmpty()) return;
      told(said, stored);
    }
    // A late stored answer holds back this editor's writes.
    bool heldBack() const { return answeredLate && answeredLateBy == editor; }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    std::shared_ptr<Machine> machine;
    Ends ends;
    std::shared_ptr<int> emitted = std::make_shared<int>(0);
    QMetaObject::Connection counting;
    // A write stopped waiting while the machine still worked on it, and
    // what reads its end as stored.
    bool unanswered = false;
    std::function<bool(const State&)> lateStored;
    // A late answer stored the write that stopped waiting, and the editor
    // that sent it.
    bool answeredLate = false;
    int answeredLateBy = 0;
    bool sawStored = false;
    // The editor whose writes come now, and the one of the write that
    // stopped waiting.
    int editor = 0;
    int unansweredBy = 0;
    // The operator stopped waiting for the write in flight.
    std::shared_ptr<bool> stop = std::make_shared<bool>(false);
    // A write waits (Ends::firstEnd), and the first end it met.
    bool awaiting = false;
    std::optional<State> firstAnswer;
    LateAnswer lateTold;
    LateAnswer lateElsewhere;
  };

  // Free of the editor: a page that closes while its write waits leaves the
  // write to end on its own.
  template <typename Event>
  static QCoro::Task<State> answerOf(std::shared_ptr<Shared> shared, Event event,
                                     std::function<bool(const State&)> stored) {
    if (shared->unanswered) {
      if (shared->ends.pending && shared->ends.pending(shared->machine->state()) && !shared->machine->isClosed())
        throw RuntimeException(rowWriteStillWaitingText(), QStringLiteral("FormMachine"), QStringLiteral("send"));
      shared->settleLate(false);
    }
    if (shared->heldBack())
      throw RuntimeException(rowWriteAnsweredLateText(), QStringLiteral("FormMachine"), QStringLiteral("send"));
    shared->answeredLate = false;
    const int sender = shared->editor;
    const int before = *shared->emitted;
    *shared->stop = false;
    shared->firstAnswer.reset();
    shared->awaiting = shared->ends.firstEnd;
    shared->machine->add(std::move(event));
    std::optional<State> after = co_await blocAnswerWithin(shared->machine, shared->emitted, before,
                                                           shared->ends.pending, FormWrites::answerWait, shared->stop);
    shared->awaiting = false;
    if (after && shared->firstAnswer) after = std::move(shared->firstAnswer);
    shared->firstAnswer.reset();
    if (!after) {
      const bool stopped = *shared->stop;
      *shared->stop = false;
      shared->unanswered = true;
      shared->unansweredBy = sender;
      shared->lateStored = std::move(stored);
      throw RuntimeException(stopped ? rowWriteStillWaitingText() : rowWriteTimedOutText(),
                             QStringLiteral("FormMachine"), QStringLiteral("send"));
    }
    co_return std::move(*after);
  }

  template <typename Event, typename Unanswered>
  static QCoro::Task<State> answerOrOf(std::shared_ptr<Shared> shared, Event event, Unanswered unanswered) {
    std::optional<State> answer;
    QString message;
    try {
      answer = co_await answerOf(shared, std::move(event), shared->ends.stored);
    } catch (const RuntimeException& late) {
      message = late.message();
    }
    if (!answer) co_return unanswered(std::move(message));
    co_return std::move(*answer);
  }

  template <typename Event, typename Done>
  static QCoro::Task<RowWriteOutcome> writeOf(std::shared_ptr<Shared> shared, Event event, Done done, Json stored) {
    std::optional<State> answer;
    try {
      answer = co_await answerOf(shared, std::move(event),
                                 [done](const State& state) { return reached(state, done); });
    } catch (const RuntimeException& unanswered) {
      co_return RowWriteOutcome::refused(unanswered.message());
    }
    const State after = std::move(*answer);
    if (reached(after, done)) co_return RowWriteOutcome::storedAs(std::move(stored));
    RowWriteOutcome refused = shared->ends.refusal ? shared->ends.refusal(after) : RowWriteOutcome::refused(QString());
    // A refusal reads as one even where the machine's end carries no text.
    refused.ok = false;
    co_return refused;
  }

  template <typename Done>
  static bool reached(const State& state, const Done& done) {
    if constexpr (std::is_invocable_r_v<bool, const Done&, const State&>) {
      return done(state);
    } else {
      return state.status == done;
    }
  }

  std::shared_ptr<Shared> shared_;
};

// What a page says in passing (a snack bar).
using FormPassingWords = std::function<void(const QString& said)>;

// A late answer to a save of `form` that stopped waiting is told on it; a
// stored one leaves the form holding what it stored, so leaving it asks
// nothing. The answer to a save of an editor no longer open goes to
// `passing`; `form`, if it is a later editor's, no longer waits on it.
template <typename Machine>
void tellLateAnswers(FormMachine<Machine>& machine, FormModel* form, FormPassingWords passing = {}) {
  QPointer<FormModel> told(form);
  machine.onLateAnswer(
      [told, passing](const QString& said, bool stored) {
        if (!told) {
          if (passing) passing(said);
          return;
        }
        if (told->saving()) return;
        if (stored) told->load(told->row());
        told->tell(said, stored);
      },
      [told, passing](const QString& said, bool) {
        if (told && !told->saving() && told->error() == rowWriteStillWaitingText()) told->tell(QString());
        if (passing) passing(said);
      });
}

// An editor page over a machine's writes: Cancel during a save stops
// waiting for it, and a late answer to a save that stopped waiting is told
// on the form, or in `passing` once the editor that sent it was left. A
// page that opens editor after editor over one machine links each as it
// opens: a late stored save holds back its own editor only.
template <typename Machine>
void linkFormWaits(FormMachine<Machine>& machine, FormEditor& editor, FormPassingWords passing = {}) {
  machine.nextEditor();
  editor.setStopWaiting([&machine] { machine.stopWaiting(); });
  editor.setAnswerOwed([&machine] { return machine.answerOwed(); });
  tellLateAnswers(machine, editor.form(), std::move(passing));
}
