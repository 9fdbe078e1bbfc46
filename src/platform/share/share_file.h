#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

// The answer of the system's share sheet.
struct ShareResult {
  bool shared = false;
  QString error;  // why nothing was shared
};

// The system's share sheet. This OS has none: the stand-in says so.
class ShareChannel {
 public:
  virtual ~ShareChannel() = default;
  virtual QCoro::Task<ShareResult> share(QString filePath) = 0;
};

class UnavailableShareChannel : public ShareChannel {
 public:
  QCoro::Task<ShareResult> share(QString filePath) override;
};

// Hands one file to the share sheet of the channel in use.
class ShareFile {
 public:
  static QCoro::Task<ShareResult> share(QString filePath);
  // Throws RuntimeException: no platform here shares an address.
  static QCoro::Task<ShareResult> shareFromUri(QString uri);

  // The channel in use (the stand-in unless one is installed).
  static void install(std::shared_ptr<ShareChannel> channel);
};
