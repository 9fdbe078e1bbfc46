/*
 * Sorts window widths into layout classes and hands QML one shared, C++-owned object.
 */
#include "ui_kit/layout/kit_layout.h"

#include <QJSEngine>

KitLayout* KitLayout::create(QQmlEngine*, QJSEngine*) {
  static KitLayout* layout = new KitLayout();
  QJSEngine::setObjectOwnership(layout, QJSEngine::CppOwnership);
  return layout;
}

KitLayout::LayoutClass KitLayout::classOf(qreal width) {
  // Each bound is exclusive, so 599.5 is still compact and 600 is medium.
  if (width < 600) return LayoutClass::compact;
  if (width < 840) return LayoutClass::medium;
  if (width < 1200) return LayoutClass::expanded;
  if (width < 1600) return LayoutClass::large;
  return LayoutClass::xLarge;
}
