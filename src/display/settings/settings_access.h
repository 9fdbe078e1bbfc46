#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

class AccessPinPort;

// Whether a write of a settings page may go: the access PIN of
// "pos.interface.settings", which passes at once for a signed-in employee
// who holds it. Opened from the sign-in screens, before any employee signed
// in, nobody's rights can let a write pass, so the PIN is asked every time.
// Without a port nothing is written.
QCoro::Task<bool> settingsWriteGranted(std::shared_ptr<AccessPinPort> pin, bool fromLogin);
