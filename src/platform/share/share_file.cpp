#include "platform/share/share_file.h"

#include "core/errors/exceptions.h"
#include "core/l10n/app_localizations.h"

namespace {

// Built on first use, so the channel is never null, even for callers that run during static
// initialization.
std::shared_ptr<ShareChannel>& installed() {
  static std::shared_ptr<ShareChannel> channel = std::make_shared<UnavailableShareChannel>();
  return channel;
}

}  // namespace

QCoro::Task<ShareResult> UnavailableShareChannel::share(QString) {
  ShareResult result;
  result.error = AppLocalizations::instance().text(u"rootviewShareUnavailable");
  co_return result;
}

QCoro::Task<ShareResult> ShareFile::share(QString filePath) {
  // This copy keeps the channel alive while the share is awaited, even if install() replaces it
  // meanwhile.
  std::shared_ptr<ShareChannel> channel = installed();
  ShareResult result = co_await channel->share(std::move(filePath));
  co_return result;
}

QCoro::Task<ShareResult> ShareFile::shareFromUri(QString) {
  throw RuntimeException(QStringLiteral("Sharing from URI is not implemented in this platform."),
                         QStringLiteral("ShareFile"), QStringLiteral("shareFromUri"));
  // Never reached, but it makes this a coroutine, so the exception arrives when the task is
  // awaited.
  co_return ShareResult();
}

void ShareFile::install(std::shared_ptr<ShareChannel> channel) {
  installed() = channel ? std::move(channel) : std::make_shared<UnavailableShareChannel>();
}
