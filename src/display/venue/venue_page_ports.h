#pragma once

#include <QString>

#include <functional>

#include "display/page_ports.h"

// What a venue page borrows of the shell: the back-office page's ports and
// the snack bar, in the page's look and in the refusal look. Every venue
// page's services derive from it and are filled by venuePageServices
// (venue_page_setup.h).
struct VenuePagePorts : PagePorts {
  std::function<void(const QString& text)> snack;
  std::function<void(const QString& text)> refusal;
};
