#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

// Asks the maker's update service whether a newer installer exists. It has
// its own HTTP client: the back-office token never goes to this service.
// Nothing is downloaded or run; the answer is only the installer's address.
class UpdateVersionUtils {
 public:
  // The service's base address is a deployment setting: the preference
  // "update_service_url"; without it the check answers none.
  static constexpr const char* kServiceUrlKey = "update_service_url";

  UpdateVersionUtils();
  explicit UpdateVersionUtils(QUrl serviceUrl);
  ~UpdateVersionUtils();

  // The installer's address when the service's "buildDate" is later than
  // this build (whole date and time, year included); none otherwise and on
  // any failure (logged).
  QCoro::Task<std::optional<QString>> init();

 private:
  QUrl serviceUrl() const;

  std::optional<QUrl> serviceUrl_;
  std::unique_ptr<QNetworkAccessManager> network_;
};
