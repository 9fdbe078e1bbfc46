#pragma once

#include <functional>
#include <memory>

#include "display/screen_ports.h"
#include "display/venue/venue_page_ports.h"

// The shell's part of a venue page's services: the navigator, the shell's
// access PIN check (which outlives every page), the dialog host and a snack
// bar shown for `snackMs` in the look of `kind` (and one in the refusal
// look).
VenuePagePorts venuePagePortsOf(ScreenPorts& ports, ScreenPorts::SnackKind kind, int snackMs);

template <typename Services>
Services venuePageServices(ScreenPorts& ports, ScreenPorts::SnackKind kind, int snackMs) {
  Services s;
  static_cast<VenuePagePorts&>(s) = venuePagePortsOf(ports, kind, snackMs);
  return s;
}

// A venue page's menu button. Tovel opens these pages over its employee
// menu, which its pages have in place of the side drawer: the button leads
// back to that menu. The other editions slide in the drawer.
std::function<void()> venueMenuButton(ScreenPorts& ports);
