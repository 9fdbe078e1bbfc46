#include "server/core/local_server_services.h"

#include <stdexcept>

LocalDB& LocalServerServices::db() const {
  if (!localDb) throw std::logic_error("The local server's routes were registered without a database");
  return *localDb;
}
