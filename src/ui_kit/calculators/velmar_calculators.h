#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QJSEngine;
class QQmlEngine;

// What the calculators read from the settings and the test keys, in QML as
// the singleton VelmarCalculators.
class VelmarCalculators : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static VelmarCalculators* create(QQmlEngine* engine, QJSEngine* js);

  // The sales point's symbol, "$" while none is set.
  Q_INVOKABLE static QString currencySymbol();
  Q_INVOKABLE static QString testKey(const QString& path);
  // The Quenda calculators draw tighter on a screen under 820 high.
  // {width, buttonSize, spacing, fieldSpacing} of a pin pad size.
  Q_INVOKABLE static QVariantMap pinPadSize(int size);
  Q_INVOKABLE static bool compactScreen(double screenHeight) { return screenHeight < 820; }

 private:
  VelmarCalculators() = default;
};
