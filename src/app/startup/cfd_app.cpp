#include "app/startup/cfd_app.h"

#include "core/l10n/app_localizations.h"

CfdApp::Page CfdApp::generateRoute(const QString& name) {
  if (name == QLatin1String(kInitialRoute))
    return Page{true, AppLocalizations::instance().text(u"customerScreenWaitForPay"), QStringLiteral("cached")};
  return Page{false, QStringLiteral("No route defined for ") + name, {}};
}
