/*
 * Resets the service registry before registering and again before the base fixture's teardown, so
 * one case's services don't reach the next.
 */
#include "support/registered_terminal.h"

#include "app/registry/configure_dependencies.h"
#include "app/registry/service_registry.h"

void RegisteredTerminal::SetUp() {
  BackOfficeFixture::SetUp();
  ServiceRegistry::instance().resetForTests();
  registerServices();
  signInDirectly();
  openLocalDb();
  createLocalSchema();
}

void RegisteredTerminal::TearDown() {
  ServiceRegistry::instance().resetForTests();
  BackOfficeFixture::TearDown();
}
