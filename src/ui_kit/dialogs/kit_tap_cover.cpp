#include "ui_kit/dialogs/kit_tap_cover.h"

#include <QHash>
#include <QList>
#include <utility>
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
  for (const QPointer<QQuickItem>& item : std::as_const(held_)) {
    if (item) tapCoverGive(item);
  }
}

void KitTapCover::setTarget(QQuickItem* target) {
  if (target == target_) return;
  target_ = target;
  follow();
  emit changed();
}

void KitTapCover::setPage(bool page) {
  setFlag(page_, page);
}

void KitTapCover::setBeside(bool beside) {
  setFlag(beside_, beside);
}

void KitTapCover::setHolding(bool holding) {
  setFlag(holding_, holding);
}

void KitTapCover::setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  follow();
  emit changed();
}

int KitTapCover::holdersOf(const QQuickItem* item) {
  return tapCoverHolds().value(item).count;
}

QList<QQuickItem*> KitTapCover::coveredNow() const {
  if (!holding_ || !target_) return {};
  if (!page_ && !beside_) return {target_};
  QQuickWindow* window = target_->window();
  QQuickItem* content = window ? window->contentItem() : nullptr;
  if (!content) return {};
  QQuickItem* top = target_;
  while (top->parentItem() && top->parentItem() != content) top = top->parentItem();
  // The window's own content or its popups' overlay (a popup placed there
  // itself): nothing of a screen to cover.
  if (top == content || top->inherits("QQuickOverlay")) return {};
  if (page_) return {top};
  // Beside: each level's other items, from the target up to the screen.
  QList<QQuickItem*> beside;
  for (QQuickItem* branch = target_; branch != top; branch = branch->parentItem()) {
    for (QQuickItem* sibling : branch->parentItem()->childItems()) {
      if (sibling != branch) beside << sibling;
    }
  }
  return beside;
}

void KitTapCover::follow() {
  QList<QPointer<QQuickItem>> now;
  for (QQuickItem* item : coveredNow()) now << item;
  if (now == held_) return;
  // Held first: enabling or disabling an item runs its bindings, which may
  // move this cover again before the change is done.
  const QList<QPointer<QQuickItem>> was = std::exchange(held_, now);
  for (const QPointer<QQuickItem>& item : was) {
    if (item && !now.contains(item)) tapCoverGive(item);
  }
  for (const QPointer<QQuickItem>& item : now) {
    if (item && !was.contains(item) && held_.contains(item)) tapCoverTake(item);
  }
}
