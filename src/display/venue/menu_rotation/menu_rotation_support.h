#pragma once

#include <QString>

#include <functional>
#include <memory>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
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

// Asks the question of `messageKey` through the dialog host; `confirmed`
// runs on yes. False when there is no window to ask in.
bool askMenuRotation(const KitDialogHostLookup& dialogs, const QString& messageKey, std::function<void()> confirmed);
