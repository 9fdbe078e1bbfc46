#pragma once

#include <QtQml/qqml.h>
#include <QColor>
#include <QObject>
#include <QVariant>

#include "ui_kit/buttons/custom_button_look.h"
#include "ui_kit/buttons/custom_ink_well_look.h"

class QJSEngine;
class QQmlEngine;

// The decisions of the application's buttons, frames, switches and
// pictures in QML, as the singleton KitBasics, so that the components only
// bind. Optional colours and sizes come as undefined when the caller gave
// none; bindings pass KitTheme.revision where the answer follows the theme.
class KitBasics : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static KitBasics* create(QQmlEngine* engine, QJSEngine* js);

  // `type` in the order of CustomButtonType.
  Q_INVOKABLE CustomButtonLook customButtonLook(int type, bool enabled, const QVariant& background,
                                                const QVariant& textColor, const QVariant& width,
                                                const QVariant& height, const QString& label,
                                                int revision = 0) const;
  // `form` 0 plain, 1 apply, 2 cancel, 3 make default, 4 print.
  Q_INVOKABLE CustomInkWellLook inkWellLook(int form, bool hasTap, bool disabled, bool showBorder,
                                            const QVariant& explicitBorder, const QVariant& borderColor,
                                            const QVariant& background, bool hasWidth, const QVariant& height,
                                            int revision = 0) const;
  Q_INVOKABLE QColor quendaDialogButtonColor(bool cancel) const;

  // `type` 0 private, 1 employee; answers 0 no drawer, 1 the given one, 2 the employee drawer.
  Q_INVOKABLE int scaffoldDrawer(bool drawerFlag, int type, bool hasGivenDrawer) const;
  Q_INVOKABLE double scaffoldBodyPadding(bool noPadding) const;
  Q_INVOKABLE bool dialogHasTitleRow(const QString& title) const;
  Q_INVOKABLE bool dialogHasCloseButton(const QString& title, bool closeFlag) const;

  Q_INVOKABLE QString labelledSwitchText(bool value, const QString& onText, const QString& offText) const;
  Q_INVOKABLE QColor labelledSwitchTrack() const;
  Q_INVOKABLE bool tileCheckMarkShown(bool value, bool showCheck) const;
  Q_INVOKABLE QColor tileSwitchTrack() const;
  Q_INVOKABLE QColor tileCheckMark() const;
  Q_INVOKABLE QColor checkoutBorder(const QVariant& border, const QVariant& fill) const;

  // The address a network picture loads, or empty when the placeholder stays.
  Q_INVOKABLE QString networkImageSource(const QString& address) const;
  Q_INVOKABLE QString imagePlaceholder() const;
  // `setting` is the row's value, or undefined when there is no row.
  Q_INVOKABLE QString gridBackground(bool editing, const QVariant& setting) const;

 private:
  KitBasics() = default;
};
