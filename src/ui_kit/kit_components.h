#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QVariantMap>

class QJSEngine;
class QQmlEngine;

// The decisions of the kit's snack bars, dialogs and counters in QML, as
// the singleton KitComponents, so that the components only bind.
class KitComponents : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitComponents* create(QQmlEngine* engine, QJSEngine* js);

  Q_INVOKABLE bool isValidUrl(const QString& text) const;
  // {kind: "bytes"|"address"|"refused", value, message, durationMs}.
  Q_INVOKABLE QVariantMap pickedPicture(const QVariant& reported) const;
  // Type 0 error, 1 info, 2 warning, 3 success; `timeOccurred` may be undefined.
  // {text, type, showDetails, detailsLabel, details, message, actionLabel, actionHides, durationMs}.
  Q_INVOKABLE QVariantMap simpleSnackBar(const QString& message, int type, const QString& details = {},
                                         bool displayDismiss = false, int durationMs = 5000,
                                         const QVariant& timeOccurred = {}) const;
  Q_INVOKABLE bool counterMinusActive(double count) const;
  Q_INVOKABLE bool counterPlusActive(double count, double maximum) const;
  Q_INVOKABLE QColor counterInactiveColor() const;
  Q_INVOKABLE double sheetContentHeight(double natural, double areaHeight) const;

 private:
  KitComponents() = default;
};
