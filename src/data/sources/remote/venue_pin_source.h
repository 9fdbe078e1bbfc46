#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "data/models/s_employee.h"

// Who a PIN names, as the venue's server answers a terminal that is its
// client: the server keeps the PIN hashes and brakes guessing; the terminal
// learns the employee or a refusal, never a hash.
struct VenuePinAnswer {
  enum class Kind { none, one, several };
  Kind kind = Kind::none;
  std::optional<SEmployee> employee;  // set when `kind` is one
  // Whether the PIN is the account's settings password, when that was asked
  // and the server checks it.
  std::optional<bool> settingsPassword;
};

namespace VenuePinSource {

// Whether this terminal writes through a venue server: as its client
// ("is_client_on" "true"), or as the venue's server terminal itself, which
// writes through its own local server ("is_server_on" "true"); in both
// cases with the server's address stored. The server then knows who
// signed in on the terminal, whose writes name them.
bool applies();

// Asks the venue's server. None when the server checks no PINs (one that
// knows no such route), and on the venue's server terminal when its own
// local server does not answer, so that the terminal checks against its
// own copy as before. Throws, with a text the operator reads: ServerUnreachableException
// when no answer came in time, std::runtime_error when the server brakes
// the guesses of this terminal for now, refuses the request or answers
// something else.
// With `settingsPassword` the server also compares the PIN with the
// account's settings password, which it keeps.
QCoro::Task<std::optional<VenuePinAnswer>> check(QString pin, bool settingsPassword = false);

}  // namespace VenuePinSource
