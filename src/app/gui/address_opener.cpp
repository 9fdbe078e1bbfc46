#include "app/gui/address_opener.h"

#include <QDesktopServices>
#include <QUrl>

#include "core/status/upper_status_bar_notifications_stream.h"

bool AddressOpener::openUpdate(AddressOpener& opener, const QString& address) {
  if (!UpdateBadgeGate::allowed()) return false;
  const QUrl url(address, QUrl::StrictMode);
  // Only a web page: never a local file or another program's scheme.
  if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) return false;
  return opener.open(url.toString());
}

bool DesktopAddressOpener::open(const QString& address) { return QDesktopServices::openUrl(QUrl(address)); }
