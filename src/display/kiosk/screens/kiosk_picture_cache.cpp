#include "display/kiosk/screens/kiosk_picture_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QSet>
#include <QUrl>

#include <utility>

#include "core/paths.h"

KioskPictureCache& KioskPictureCache::terminal() {
  static KioskPictureCache cache(Paths::appDataDir() + QStringLiteral("/kiosk_pictures"));
  return cache;
}

KioskPictureCache::KioskPictureCache(QString folder) : folder_(std::move(folder)) {}

KioskPictureCache::~KioskPictureCache() {
  // The terminal's cache goes with the process, after the application
  // object: its fetcher is left to the process's end then.
  (void)fetcher_.release();
}

QNetworkAccessManager* KioskPictureCache::create(QObject* parent) {
  auto* manager = new QNetworkAccessManager(parent);
  auto* cache = new QNetworkDiskCache(manager);
  cache->setCacheDirectory(folder_);
  cache->setMaximumCacheSize(kLimitBytes);
  manager->setCache(cache);
  return manager;
}

void KioskPictureCache::fetchAhead(const QStringList& addresses) {
  if (!fetcher_) fetcher_.reset(create(nullptr));
  QSet<QString> asked;
  for (const QString& address : addresses) {
    const QUrl url(address);
    if (url.scheme() != u"http" && url.scheme() != u"https") continue;
    if (asked.contains(address)) continue;
    asked.insert(address);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    QNetworkReply* reply = fetcher_->get(request);
    // The body lands in the cache as it is read; nothing else needs it.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] { reply->readAll(); });
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
  }
}
