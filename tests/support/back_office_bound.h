#pragma once

#include <memory>

#include "app/registry/service_registry.h"
#include "data/repositories/catalogue_repository_impl.h"
#include "data/repositories/devices_repository_impl.h"
#include "data/repositories/staff_repository_impl.h"
#include "data/repositories/venue_repository_impl.h"
#include "data/sources/local/db_local_source_impl.h"
#include "data/sources/remote/db_remote_source.h"

// A repository of the terminal that talks to the back office itself, not to
// a venue's local server. The simulated back office is reached on loopback
// as the terminal reaches a venue server (its "host" and "port"), so a test
// of the bodies the back office is sent says which of the two it stands for.
template <typename Repository>
class BackOfficeBound : public Repository {
 public:
  using Repository::Repository;
  bool writesToLocalServer() const override { return false; }
};

// The terminal's repository `Impl` over its own sources, bound for the back
// office.
template <typename Impl>
std::shared_ptr<Impl> backOfficeBound() {
  return std::make_shared<BackOfficeBound<Impl>>(sl<DBLocalSourceImpl>(), sl<DBRemoteSource>());
}
