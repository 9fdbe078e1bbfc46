#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// Texts made empty keep Qt's "watch the viewport" mark, set on every text
// until its first change, for good: each move of any item above one then
// walks every item down to it and rebuilds its drawing, so a list whose
// rows hold empty texts redraws all its rows on each move. The mark matters
// only for a text long enough to be drawn in parts (Qt's own length, which
// a text reaching it sets again).
class KitTexts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitTexts* create(QQmlEngine* engine, QJSEngine* js);

  // Qt draws a text longer than this in parts, as it comes into view.
  static constexpr int kLargeText = 10000;

  // Drops the mark from the short texts in `root` and the items under it.
  Q_INVOKABLE void quietShortTexts(QQuickItem* root) const;

 private:
  KitTexts() = default;
};
