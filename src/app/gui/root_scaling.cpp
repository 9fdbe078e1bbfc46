#include "app/gui/root_scaling.h"

QSizeF RootScaling::designSize(QSizeF window) {
  const bool portrait = window.height() > window.width();
  return portrait ? QSizeF(1080, 1920) : QSizeF(1920, 1080);
}

double RootScaling::scale(QSizeF window) {
  if (window.width() <= 0) return 1;
  return window.width() / designSize(window).width();
}
