/*
 * Provides one process-wide object that walks an item tree and clears the viewport flag on short
 * texts.
 */
#include "ui_kit/text/kit_texts.h"

#include <QJSEngine>
#include <QQuickItem>

KitTexts* KitTexts::create(QQmlEngine*, QJSEngine*) {
  static KitTexts* texts = new KitTexts();
  // Without this the engine could delete the shared object while the static pointer still names
  // it.
  QJSEngine::setObjectOwnership(texts, QJSEngine::CppOwnership);
  return texts;
}

void KitTexts::quietShortTexts(QQuickItem* root) const {
  if (!root) return;
  if (root->flags().testFlag(QQuickItem::ItemObservesViewport) && root->inherits("QQuickText") &&
      root->property("text").toString().size() <= kLargeText)
    root->setFlag(QQuickItem::ItemObservesViewport, false);
  const QList<QQuickItem*> children = root->childItems();
  for (QQuickItem* child : children) quietShortTexts(child);
}
