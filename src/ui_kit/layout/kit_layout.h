#pragma once

#include <QtQml/qqml.h>
#include <QObject>

class QJSEngine;
class QQmlEngine;

// The window's layout class by its width in logical pixels, as the singleton
// KitLayout: compact up to 599, medium up to 839, expanded up to 1199, large
// up to 1599, then extra large. "Wide" is expanded or above.
class KitLayout : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  enum class LayoutClass { compact, medium, expanded, large, xLarge };
  Q_ENUM(LayoutClass)

  static KitLayout* create(QQmlEngine* engine, QJSEngine* js);

  static LayoutClass classOf(qreal width);
  static bool wide(qreal width) { return classOf(width) >= LayoutClass::expanded; }
  // A dialog's width: 454 on wide windows, 280 on narrower ones.
  static qreal dialogWidthFor(qreal width) { return wide(width) ? 454 : 280; }

  Q_INVOKABLE LayoutClass layoutOf(qreal width) const { return classOf(width); }
  Q_INVOKABLE bool isWide(qreal width) const { return wide(width); }
  Q_INVOKABLE qreal dialogWidth(qreal width) const { return dialogWidthFor(width); }

 private:
  KitLayout() = default;
};
