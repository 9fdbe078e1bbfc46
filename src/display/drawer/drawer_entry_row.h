#pragma once

#include <QMetaType>
#include <QString>

// One entry of the side drawer as its QML shows it.
struct DrawerEntryRow {
  Q_GADGET
  Q_PROPERTY(QString titleKey MEMBER titleKey)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(int glyph MEMBER glyph)
  Q_PROPERTY(QString iconName MEMBER iconName)
  Q_PROPERTY(QString automationKey MEMBER automationKey)

 public:
  QString titleKey;  // message key; empty when `title` is the text
  QString title;     // data text (an installed application's name)
  QString icon;      // SVG asset path, or empty
  int glyph = 0;     // glyph of the icon font, or 0
  QString automationKey;
  QString iconName;  // an icon of the kit's icon set by its name, or empty
};
