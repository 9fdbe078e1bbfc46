/*
 * Decides whether an address is a web address and whether it shares a site's origin, and keeps one
 * process-wide flag for the web engine.
 */
#include "ui_kit/web/kit_web_address.h"

#include <QJSEngine>

namespace {

// The port a web address goes to, its scheme's when it names none.
int webPort(const QUrl& url) {
  // An https address with no port gives 443, so it matches one naming 443.
  return url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
}

bool& engineFlag() {
  static bool started = false;
  return started;
}

}  // namespace

void KitWebAddress::setEngineStarted(bool started) { engineFlag() = started; }

bool KitWebAddress::engineStarted() { return engineFlag(); }

KitWebAddress* KitWebAddress::create(QQmlEngine*, QJSEngine*) {
  static KitWebAddress* address = new KitWebAddress();
  // The static object outlives any one QML engine; C++ ownership keeps an engine from deleting it.
  QJSEngine::setObjectOwnership(address, QJSEngine::CppOwnership);
  return address;
}

bool KitWebAddress::web(const QUrl& url) {
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}

bool KitWebAddress::onOrigin(const QUrl& url, const QUrl& site) {
  // Without this check two empty addresses would compare equal.
  if (!web(url) || !web(site)) return false;
  return url.scheme().compare(site.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(site.host(), Qt::CaseInsensitive) == 0 && webPort(url) == webPort(site);
}
