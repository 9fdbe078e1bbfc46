#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "display/access_pin/change_access_pin_flow.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class AccessPinDialog;
class Clock;

// The on-screen access-PIN dialog for the root view to install; refusals
// are timed on `clock` (the process clock without one).
std::shared_ptr<AccessPinDialog> makeAccessPinDialog(KitDialogHostLookup host,
                                                     std::shared_ptr<Clock> clock = {});

// The signed-in employee's change of their own PIN, as the drawer offers
// it: the current PIN and the new one are asked in `dialog` (titled "Change
// PIN"); a dismissal of either changes nothing.
QCoro::Task<> askAndChangeOwnPin(std::shared_ptr<AccessPinDialog> dialog, ChangeAccessPinFlow::Ports ports);
