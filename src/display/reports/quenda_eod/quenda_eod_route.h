#pragma once

#include <memory>

#include <QObject>

#include "display/screen_ports.h"

struct ReportsShellLinks;

// The end of day's controller over a machine of its own, filled from the
// shell's ports; made at each opening of "/eod".
std::unique_ptr<QObject> quendaEodScreen(ScreenPorts& ports, const ReportsShellLinks& links);
