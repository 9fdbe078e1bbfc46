#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_answer.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The menu rotation's pages share their machines with each other: a page
// sends `event` and takes only the answer to it, the first state after it
// (counted by `emitted`, the machine's emissions since the page opened)
// whose status is `answered`, or the state the machine closed with.
template <typename Machine, typename Event, typename Answered>
QCoro::Task<std::decay_t<decltype(std::declval<Machine&>().state())>> answerTo(std::shared_ptr<Machine> machine,
                                                                                 std::shared_ptr<int> emitted,
                                                                                 Event event, Answered answered) {
  const int before = *emitted;
  machine->add(std::move(event));
  co_return co_await blocAnswer(std::move(machine), std::move(emitted), before,
                                [answered](const auto& state) { return !answered(state.status); });
}

// Whether the access PIN grants the menu right (with `options`); no PIN port
// grants nothing.
QCoro::Task<bool> menuRightGranted(std::shared_ptr<AccessPinPort> accessPin, AccessPinOptions options = {});

// Asks the question of `messageKey` through the dialog host; `confirmed`
// runs on yes. False when there is no window to ask in.
bool askMenuRotation(const KitDialogHostLookup& dialogs, const QString& messageKey, std::function<void()> confirmed);
