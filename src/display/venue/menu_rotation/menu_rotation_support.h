#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <memory>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_answer.h"
#include "core/forms/row_write.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/forms/form_machine.h"

// A write's end the back office gave no answer to: `failed` with `message`.
template <typename State>
State unansweredMenuWrite(QString message) {
  State unanswered;
  unanswered.status = decltype(unanswered.status)::failed;
  unanswered.error = std::move(message);
  return unanswered;
}

// The menu rotation's pages share their machines with each other: a page
// sends `event` and takes only the answer to it, the first state after it
// (counted by `emitted`, the machine's emissions since the page opened)
// whose status is `answered`, or the state the machine closed with. A
// machine that has not answered within the forms' wait ends the page's wait
// as `failed` with the time-out's message; the machine goes on on its own.
template <typename Machine, typename Event, typename Answered>
QCoro::Task<std::decay_t<decltype(std::declval<Machine&>().state())>> answerTo(std::shared_ptr<Machine> machine,
                                                                                 std::shared_ptr<int> emitted,
                                                                                 Event event, Answered answered) {
  using State = std::decay_t<decltype(std::declval<Machine&>().state())>;
  const int before = *emitted;
  machine->add(std::move(event));
  std::optional<State> after =
      co_await blocAnswerWithin(machine, std::move(emitted), before,
                                [answered](const auto& state) { return !answered(state.status); }, FormWrites::answerWait);
  if (after) co_return std::move(*after);
  co_return unansweredMenuWrite<State>(rowWriteTimedOutText());
}

// An editor's write through the FormMachine it holds for its page: the
// answer as `answerTo` reads it; a write sent while an earlier one still
// waits is refused the same way, so that no change is sent twice.
template <typename Machine, typename Event>
QCoro::Task<typename FormMachine<Machine>::State> answerTo(const FormMachine<Machine>& writes, Event event) {
  using State = typename FormMachine<Machine>::State;
  co_return co_await writes.sendOr(std::move(event), [](QString message) { return unansweredMenuWrite<State>(std::move(message)); });
}

// Whether the access PIN grants the menu right (with `options`); no PIN port
// grants nothing.
QCoro::Task<bool> menuRightGranted(std::shared_ptr<AccessPinPort> accessPin, AccessPinOptions options = {});

// Asks the question of `messageKey` through the dialog host; `confirmed`
// runs on yes. False when there is no window to ask in.
bool askMenuRotation(const KitDialogHostLookup& dialogs, const QString& messageKey, std::function<void()> confirmed);
