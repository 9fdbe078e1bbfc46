#pragma once

#include <QString>

#include <exception>
#include <functional>

// Where every error that nothing else caught ends: the error log, with the
// class "runZonedGuarded" and the method "main". The terminal's event loop,
// its start-up and its detached work report through it.
namespace GuardedZone {

inline constexpr char kClass[] = "runZonedGuarded";
inline constexpr char kMethod[] = "main";

// Hands the error to the error log without waiting.
void report(std::exception_ptr error);

// Runs `deliver` (an event's delivery); what it throws is reported and the
// delivery counts as not handled.
bool deliverGuarded(const std::function<bool()>& deliver);

// Installs the last resort for errors that escape even the event loop: they
// are written to the console before the process ends.
void installTerminateHandler();

// The terminal prints nothing of its own to the console: debug and info
// lines are dropped (the log file still has them), warnings and worse still
// reach it.
void silenceDebugOutput();

}  // namespace GuardedZone
