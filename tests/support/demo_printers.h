#pragma once

#include <QtGlobal>

// The demo venue's network printers on 127.0.0.1, each one a printer the
// demo's fixtures list: velmar-demo-printers serves these when it is given
// none, so that every ticket the demo routes lands somewhere to be seen.
struct DemoPrinterPort {
  const char* name;
  quint16 port;
};

inline constexpr DemoPrinterPort kDemoPrinterPorts[] = {
    {"kitchen", 36520},
    {"receipt", 36521},
    {"grill", 36522},
};
