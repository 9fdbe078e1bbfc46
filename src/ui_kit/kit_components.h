#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QVariantMap>

#include <functional>

#include "ui_kit/theme/velmar_text_style.h"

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

  // The key by which automated UI tests find a component ("undefined" when unknown).
  Q_INVOKABLE QString testKey(const QString& path) const;
  // The alert's title: the caller's, else "Error" for type 0 and "Info" otherwise.
  Q_INVOKABLE QString alertTitle(int alertType, const QVariant& title = {}) const;
  Q_INVOKABLE VelmarTextStyle alertTitleStyle(int alertType) const;
  Q_INVOKABLE VelmarTextStyle alertContentStyle() const;
  // A note or reason as it is saved: trimmed; empty means nothing to save.
  Q_INVOKABLE QString trimmedNote(const QString& text) const;
  // Whether any of the move sheet's lines carries its selection flag.
  Q_INVOKABLE bool anyLineSelected(const QVariantList& lines) const;
  // The seat label of a line ("", "[C]" or "[S<seat>]") and a money text.
  Q_INVOKABLE QString seatLabel(const QString& label) const;
  Q_INVOKABLE QString moneyText(double amount) const;

  // Ends the process with `code` ("Restart" of the update alert). Tests
  // install a handler instead of ending the test program.
  Q_INVOKABLE void exitProcess(int code) const;
  using ExitHandler = std::function<void(int)>;
  static void setExitHandler(ExitHandler handler);

 private:
  KitComponents() = default;
};
