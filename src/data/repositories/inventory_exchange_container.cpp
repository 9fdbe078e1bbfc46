#include "data/repositories/inventory_exchange_container.h"

std::optional<QUrl> InventoryExchangeSpec::templateOn(const QString& host) {
  const QUrl base(host.trimmed(), QUrl::StrictMode);
  if (!base.isValid() || base.scheme() != QStringLiteral("https") || base.host().isEmpty()) return std::nullopt;
  if (!base.userInfo().isEmpty() || base.hasQuery() || base.hasFragment()) return std::nullopt;
  if (!base.path().isEmpty() && base.path() != QStringLiteral("/")) return std::nullopt;
  QUrl address = base;
  address.setPath(kTemplatePath);
  return address;
}
