#pragma once

#include <QQuickItem>
#include <QStringList>

#include <functional>
#include <string>

#include "display/screen_window.h"

// The names of the drawer buttons a portal window shows, in the order of
// its items, a space between two: one a window, whether the page stands
// beside its section's panel or alone.
inline std::string shownDrawerButtons(ScreenWindow& window) {
  QStringList names;
  std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (!item->isVisible()) return;
    if (item->objectName().endsWith(QLatin1String("DrawerButton"))) names << item->objectName();
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(window.view().contentItem());
  return names.join(QLatin1Char(' ')).toStdString();
}
