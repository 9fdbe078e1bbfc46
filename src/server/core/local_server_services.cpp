/*
 * Hands out the server's database and sign-in throttle as references, testing each pointer on
 * every call rather than once at start.
 */
#include "server/core/local_server_services.h"

#include <stdexcept>

#include "server/token/sign_in_throttle.h"

LocalDB& LocalServerServices::db() const {
  if (!localDb) throw std::logic_error("The local server's routes were registered without a database");
  return *localDb;
}

SignInThrottle& LocalServerServices::throttle() const {
  if (!signInThrottle)
    throw std::logic_error("The local server's sign-in was registered without its throttle");
  return *signInThrottle;
}
