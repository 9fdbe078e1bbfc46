#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QUrl>

class QJSEngine;
class QQmlEngine;

// Which addresses a page's web view may follow, as the singleton
// KitWebAddress: web addresses only (no files, no data or script
// addresses), and, for a view kept to one site, only that site's origin
// (scheme, host and port). It also tells whether the process started the
// web engine: a view made without it brings the process down, so a page
// without one says it cannot show the site instead.
class KitWebAddress : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool engineStarted READ engineStarted CONSTANT)

 public:
  static KitWebAddress* create(QQmlEngine* engine, QJSEngine* js);

  // An http or https address with a host.
  static bool web(const QUrl& url);
  // `url` is a web address on the origin of `site`, itself a web address.
  static bool onOrigin(const QUrl& url, const QUrl& site);

  // Said once by the application, before its first window, after starting
  // the web engine.
  static void setEngineStarted(bool started);
  static bool engineStarted();

  Q_INVOKABLE bool isWeb(const QUrl& url) const { return web(url); }
  Q_INVOKABLE bool isOnOrigin(const QUrl& url, const QUrl& site) const { return onOrigin(url, site); }

 private:
  KitWebAddress() = default;
};
