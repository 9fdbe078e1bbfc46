#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QRectF>
#include <QStringList>
#include <QVariantMap>

#include "ui_kit/inputs/velmar_input_decoration.h"

class QJSEngine;
class QQmlEngine;

// The decisions of the kit's fields, menus and popups in QML, as the
// singleton KitFields, so that the components only bind. Bindings pass
// KitTheme.revision where the answer depends on the theme.
class KitFields : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitFields* create(QQmlEngine* engine, QJSEngine* js);

  Q_INVOKABLE VelmarResolvedDecoration resolveDecoration(const QVariantMap& decoration, bool hasError,
                                                         bool focused, bool enabled, int revision = 0) const;
  // The compact outlined field: label, cursor and suffix colours by state.
  Q_INVOKABLE QColor outlinedLabelColor(bool hasError, bool focused, int revision = 0) const;
  Q_INVOKABLE QColor outlinedSuffixColor(bool hasError, int revision = 0) const;
  // Visibility 0 onFocus, 1 always. The clear button also shows in error.
  Q_INVOKABLE bool outlinedSuffixVisible(int visibility, bool focused, bool showClear, bool hasError) const;
  Q_INVOKABLE bool outlinedPrefixVisible(int visibility, bool focused, bool hasPrefixIcon) const;

  // Menu rows: height by density (0 normal), overlay by state.
  Q_INVOKABLE double menuItemHeight(int dense) const;
  Q_INVOKABLE QColor menuItemOverlay(bool disabled, bool pressed, bool hovered, bool selected,
                                     int revision = 0) const;
  // Follower anchor 0 top centre, 1 top right, 2 top left.
  Q_INVOKABLE QRectF popupPlace(const QRectF& leader, double width, double height, double overlayWidth,
                                double overlayHeight, int followerAnchor, bool enforceLeaderWidth) const;
  // The height an anchored list of `height` keeps so that it fits on one side of `leader`.
  Q_INVOKABLE double popupHeight(const QRectF& leader, double height, double overlayHeight) const;

  // The text an amount field keeps after an edit; `max` may be undefined.
  Q_INVOKABLE QString formatMoney(const QString& oldText, int selectionStart, int selectionEnd,
                                  const QString& newText, bool fixedDecimals, const QVariant& max) const;
  Q_INVOKABLE bool addressAccepts(const QString& newText) const;

  // The application's text field.
  Q_INVOKABLE int customInputMethodHints(bool readOnly, int keyboardHints) const;
  // 0 none, 1 open eye, 2 crossed eye, 3 clear glyph.
  Q_INVOKABLE int customSuffix(bool showSuffix, bool isPassword, bool obscured, bool hasController,
                               bool controllerHasText) const;
  // 0 the caller's action, 1 toggle hidden text, 2 clear, 3 nothing.
  Q_INVOKABLE int customSuffixTap(bool hasOnSuffixTap, bool isPassword, bool hasController) const;
  // State 0 enabled, 1 focused, 2 error, 3 focused error: {color, width, underline, radius}.
  Q_INVOKABLE QVariantMap customBorder(int state, bool isUnderline, bool noBorder, const QVariant& borderColor,
                                       const QVariant& enabledBorderColor) const;
  Q_INVOKABLE double customWidth(const QVariant& maxWidth, double available) const;
  // The entries ({value, text}) of a drop-down's list whose text holds
  // `filter`, ignoring case, in their order; an empty filter keeps them all.
  Q_INVOKABLE QVariantList filteredEntries(const QVariantList& entries, const QString& filter) const;
  // A printer kind's stored name ("windows") as a closed drop-down shows it ("Windows").
  Q_INVOKABLE QString printerKindText(const QString& storedName) const;

  Q_INVOKABLE QStringList languages() const;
  // Whether choosing `chosen` reaches the picker's owner.
  Q_INVOKABLE bool languageChangeReported(const QString& current, const QString& chosen) const;

  Q_INVOKABLE bool passwordPopupAccepts(const QString& typed) const;

  // Runs a caller's callback, when it is one, with up to four arguments;
  // answers undefined otherwise. The components take callbacks as plain
  // properties and call them through here.
  Q_INVOKABLE QJSValue call(const QJSValue& callback, const QJSValue& a = QJSValue(),
                            const QJSValue& b = QJSValue(), const QJSValue& c = QJSValue(),
                            const QJSValue& d = QJSValue()) const;
  // [{value, text}] of the interface languages, codes in capitals as text.
  Q_INVOKABLE QVariantList languageItems() const;

 private:
  KitFields() = default;
};
