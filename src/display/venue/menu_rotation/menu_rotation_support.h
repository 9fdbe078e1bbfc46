#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "domain/rights/access_pin_port.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The menu rotation's pages share their machines with each other: a page
// takes only the answer to the event it sent, counted by `emitted` (the
// machine's emissions, counted since the page opened) past `before`.
template <typename Machine, typename Answered>
QCoro::Task<> machineAnswer(std::shared_ptr<Machine> machine, std::shared_ptr<int> emitted, int before,
                            Answered answered) {
  while (!machine->isClosed()) {
    if (*emitted != before && answered(machine->state().status)) break;
    co_await qCoro(machine.get(), &BlocBase::stateChanged);
  }
}

// Sends `event` to the shared machine and waits for its answer
// (machineAnswer from now on); the machine's state then.
template <typename Machine, typename Event, typename Answered>
QCoro::Task<std::decay_t<decltype(std::declval<Machine&>().state())>> answerTo(std::shared_ptr<Machine> machine,
                                                                                 std::shared_ptr<int> emitted,
                                                                                 Event event, Answered answered) {
  const int before = *emitted;
  machine->add(std::move(event));
  co_await machineAnswer(machine, emitted, before, std::move(answered));
  co_return machine->state();
}

// Whether the menu right is granted (with `options`); none asks no one.
QCoro::Task<bool> menuRightGranted(std::shared_ptr<AccessPinPort> accessPin, AccessPinOptions options = {});

// Asks the question of `messageKey` through the dialog host; `confirmed`
// runs on yes. False when there is no window to ask in.
bool askMenuRotation(const KitDialogHostLookup& dialogs, const QString& messageKey, std::function<void()> confirmed);
