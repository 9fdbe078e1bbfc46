#pragma once

#include <QString>

#include <exception>

// Where every error that nothing else caught ends: the error log, with the
// class "runZonedGuarded" and the method "main". The terminal's event loop,
// its start-up and its detached work report through it.
namespace GuardedZone {

inline constexpr char kClass[] = "runZonedGuarded";
inline constexpr char kMethod[] = "main";

// Hands the error to the error log without waiting.
void report(std::exception_ptr error);

// Installs the last resort for errors that escape even the event loop: they
// are written to the console before the process ends.
void installTerminateHandler();

// The terminal prints nothing of its own to the console: debug lines are
// dropped, warnings and worse still reach it.
void silenceDebugOutput();

}  // namespace GuardedZone
