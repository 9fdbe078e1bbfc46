#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QStringList>

#include <memory>

// The kiosk's pictures (backgrounds, categories, products) come through a
// disk cache, so a menu shown again, or fetched ahead while the start
// screen waits, is read from disk instead of the network.
class KioskPictureCache : public QQmlNetworkAccessManagerFactory {
 public:
  static constexpr qint64 kLimitBytes = 1'048'576'000;

  explicit KioskPictureCache(QString folder);
  ~KioskPictureCache() override;
  // The terminal's one cache, in its private data folder: the shell's
  // engine reads through it and the start screen fetches ahead into it.
  static KioskPictureCache& terminal();

  // Called by the QML engine on its loader threads.
  QNetworkAccessManager* create(QObject* parent) override;
  // Fetches the web pictures among the addresses into the cache, so that
  // the menu's tiles find them there; other addresses are left alone.
  void fetchAhead(const QStringList& addresses);

 private:
  const QString folder_;
  std::unique_ptr<QNetworkAccessManager> fetcher_;
};
