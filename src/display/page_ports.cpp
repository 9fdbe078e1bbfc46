#include "display/page_ports.h"

#include "display/screen_ports.h"

PagePorts pagePortsOf(ScreenPorts& ports) {
  PagePorts shell;
  shell.navigator = &ports.navigator();
  shell.accessPin = std::shared_ptr<AccessPinPort>(&ports.accessPin(), [](AccessPinPort*) {});
  shell.dialogs = ports.dialogHostLookup();
  return shell;
}
