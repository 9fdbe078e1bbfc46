/*
 * Both getters pass through one test, loadable, and return the trimmed text that passed it, or an
 * empty string.
 */
#include "ui_kit/images/image_address.h"

#include <QUrl>

namespace ImageAddress {

bool loadable(const QString& address) {
  const QUrl url(address.trimmed());
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
  return !url.host().isEmpty();
}

QString toLoad(const QString& address) { return loadable(address) ? address.trimmed() : QString(); }

QString gridBackground(bool editing, const std::optional<QString>& setting) {
  if (!editing || !setting) return {};
  return toLoad(*setting);
}

}  // namespace ImageAddress
