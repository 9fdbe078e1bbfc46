#pragma once

#include <memory>

struct LocalServerServices;

// The local server's routes with the terminal's own preferences, push
// notices, read-only reader and back-office client.
namespace RegisterLocalServer {

std::shared_ptr<const LocalServerServices> services();
// Registers the route table on the process's local server (once).
void routes();

}  // namespace RegisterLocalServer
