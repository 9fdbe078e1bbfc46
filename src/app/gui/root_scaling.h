#pragma once

#include <QSizeF>

// The screens are drawn for 1920 by 1080 in landscape and 1080 by 1920 in
// portrait; sizes and texts scale with the window's width against that.
class RootScaling {
 public:
  static QSizeF designSize(QSizeF window);
  static double scale(QSizeF window);
};
