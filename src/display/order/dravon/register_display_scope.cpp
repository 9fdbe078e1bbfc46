/*
 * Keeps one layout choice in memory and, by name, in the store. The constructor reads it, and
 * choose() filters an index before update() sets, writes and announces it.
 */
#include "display/order/dravon/register_display_scope.h"

RegisterDisplayScope::RegisterDisplayScope(Store store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
  // Without a reader the value counts as not stored.
  type_ = fromName(store_.read ? store_.read(QString::fromLatin1(kKey)) : std::nullopt);
}

RegisterDisplayType RegisterDisplayScope::fromName(const std::optional<QString>& stored) {
  if (stored && *stored == u"category") return RegisterDisplayType::category;
  return RegisterDisplayType::categoryAndItem;
}

QString RegisterDisplayScope::nameOf(RegisterDisplayType type) {
  return type == RegisterDisplayType::category ? QStringLiteral("category")
                                               : QStringLiteral("categoryAndItem");
}

void RegisterDisplayScope::update(RegisterDisplayType type) {
  type_ = type;
  if (store_.write) store_.write(QString::fromLatin1(kKey), nameOf(type));
  emit changed();
}

void RegisterDisplayScope::choose(int type) {
  // The cast below would take any int; a 2 is dropped here.
  if (type != 0 && type != 1) return;
  update(static_cast<RegisterDisplayType>(type));
}
