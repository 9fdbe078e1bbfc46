#include "app/startup/cfd_app.h"

CfdApp::Page CfdApp::generateRoute(const QString& name) {
  if (name == QLatin1String(kInitialRoute)) return Page{true, name};
  return Page{false, QStringLiteral("No route defined for ") + name};
}
