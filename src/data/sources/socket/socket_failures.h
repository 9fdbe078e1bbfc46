#pragma once

// The failure count of the socket channel, shared by the client, the
// dispatcher and the push server. Five failures without a success between
// them put the error badge on the connection indicator.
namespace SocketFailures {

constexpr int kThreshold = 5;

// Adds one failure; the fifth sets the indicator to its error value and
// starts the count again.
void count();
// Sets the count to 0 and the indicator to its success value.
void reportSuccess();
int current();
void resetForTests();

}  // namespace SocketFailures
