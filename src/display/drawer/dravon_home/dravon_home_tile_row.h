#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

// One cell of the home launcher's grid as its QML shows it.
struct DravonHomeTileRow {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString icon MEMBER icon)
  Q_PROPERTY(QColor iconColour MEMBER iconColour)
  Q_PROPERTY(bool empty MEMBER empty)
  Q_PROPERTY(bool miniApp MEMBER miniApp)
  Q_PROPERTY(bool draggable MEMBER draggable)

 public:
  QString key;    // the tile's key, or the mini app's name
  QString label;  // data text for a mini app
  QString icon;   // a name of the kit's icon set
  QColor iconColour;
  bool empty = false;  // a stored key the table does not know: the cell keeps its place
  bool miniApp = false;
  bool draggable = false;
};
