#pragma once

#include <QUrl>

#include <functional>

// The one way a support action reaches the platform's applications: web,
// telephone and mail links go to the platform's opener, any other scheme
// (a local file, another program's handler) is refused. A refusal or a
// failure of the opener is logged; the caller's dialog stays as it is.
class LinkOpener {
 public:
  // The platform's opener; true when it handed the link on.
  using PlatformOpen = std::function<bool(const QUrl&)>;

  explicit LinkOpener(PlatformOpen platformOpen) : platformOpen_(std::move(platformOpen)) {}

  static bool allowed(const QUrl& link);
  // True when the platform took the link.
  bool open(const QUrl& link) const;

 private:
  PlatformOpen platformOpen_;
};
