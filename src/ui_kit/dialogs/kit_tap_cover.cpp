#include "ui_kit/dialogs/kit_tap_cover.h"

#include <QHash>
#include <QQuickWindow>

namespace {

struct TapCoverHold {
  int count = 0;
  bool wasEnabled = true;
  QMetaObject::Connection gone;
};

QHash<const QQuickItem*, TapCoverHold>& tapCoverHolds() {
  static QHash<const QQuickItem*, TapCoverHold> holds;
  return holds;
}

void tapCoverTake(QQuickItem* item) {
  TapCoverHold& hold = tapCoverHolds()[item];
  if (++hold.count > 1) return;
  // An item that goes while covered leaves no count behind for another
  // made at its address.
  hold.gone = QObject::connect(item, &QObject::destroyed, [item] { tapCoverHolds().remove(item); });
  hold.wasEnabled = item->isEnabled();
  item->setEnabled(false);
}

void tapCoverGive(QQuickItem* item) {
  auto& holds = tapCoverHolds();
  const auto it = holds.find(item);
  if (it == holds.end()) return;
  if (--it->count > 0) return;
  QObject::disconnect(it->gone);
  const bool wasEnabled = it->wasEnabled;
  holds.erase(it);
  item->setEnabled(wasEnabled);
}

}  // namespace

KitTapCover::~KitTapCover() {
  if (held_) tapCoverGive(held_);
}

void KitTapCover::setTarget(QQuickItem* target) {
  if (target == target_) return;
  target_ = target;
  follow();
  emit changed();
}

void KitTapCover::setPage(bool page) {
  if (page == page_) return;
  page_ = page;
  follow();
  emit changed();
}

void KitTapCover::setHolding(bool holding) {
  if (holding == holding_) return;
  holding_ = holding;
  follow();
  emit changed();
}

int KitTapCover::holdersOf(const QQuickItem* item) {
  return tapCoverHolds().value(item).count;
}

QQuickItem* KitTapCover::coveredNow() const {
  if (!holding_ || !target_) return nullptr;
  if (!page_) return target_;
  QQuickWindow* window = target_->window();
  QQuickItem* content = window ? window->contentItem() : nullptr;
  QQuickItem* top = target_;
  while (top->parentItem() && top->parentItem() != content) top = top->parentItem();
  // Not yet in a window, the window's own content or its popups' overlay
  // (a popup placed there itself): nothing of a page to cover.
  if (!content || top == content || top->inherits("QQuickOverlay")) return nullptr;
  return top;
}

void KitTapCover::follow() {
  QQuickItem* now = coveredNow();
  if (now == held_) return;
  // Held first: enabling or disabling an item runs its bindings, which may
  // move this cover again before the change is done.
  const QPointer<QQuickItem> was = held_;
  const QPointer<QQuickItem> next = now;
  held_ = now;
  if (was) tapCoverGive(was);
  if (next && held_ == next) tapCoverTake(next);
}
