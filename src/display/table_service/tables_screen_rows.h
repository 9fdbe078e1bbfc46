#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QMetaType>
#include <QObject>
#include <QString>

// The shape a floor-plan object is drawn in (FloorPlanObjects::Shape), as
// QML compares a row's `shape` with it (FloorPlanShape.Circle).
namespace FloorPlanShape {
Q_NAMESPACE
QML_ELEMENT
enum Kind { RoundedBox, Circle, Rhombus };
Q_ENUM_NS(Kind)
}  // namespace FloorPlanShape

// One table of the shown room, as the Velmar tile and room view draw it.
struct TablesScreenTableRow {
  Q_GADGET
  Q_PROPERTY(QString tableId MEMBER tableId)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString employeeName MEMBER employeeName)
  Q_PROPERTY(QString roomName MEMBER roomName)
  Q_PROPERTY(QString tileGuests MEMBER tileGuests)
  Q_PROPERTY(QString tileTime MEMBER tileTime)
  Q_PROPERTY(bool hasFill MEMBER hasFill)
  Q_PROPERTY(QColor fillColour MEMBER fillColour)
  Q_PROPERTY(int borderWidth MEMBER borderWidth)
  Q_PROPERTY(QColor borderColour MEMBER borderColour)
  Q_PROPERTY(bool groupFlag MEMBER groupFlag)
  Q_PROPERTY(QColor groupColour MEMBER groupColour)
  Q_PROPERTY(QColor areaColour MEMBER areaColour)
  Q_PROPERTY(QString areaGuests MEMBER areaGuests)
  Q_PROPERTY(QString areaTime MEMBER areaTime)
  Q_PROPERTY(int areaBorderWidth MEMBER areaBorderWidth)
  Q_PROPERTY(QColor areaBorderColour MEMBER areaBorderColour)
  Q_PROPERTY(bool placed MEMBER placed)
  Q_PROPERTY(bool round MEMBER round)
  Q_PROPERTY(double planX MEMBER planX)
  Q_PROPERTY(double planY MEMBER planY)
  Q_PROPERTY(double planWidth MEMBER planWidth)
  Q_PROPERTY(double planHeight MEMBER planHeight)
  Q_PROPERTY(int shape MEMBER shape)
  Q_PROPERTY(QColor bodyFill MEMBER bodyFill)
  Q_PROPERTY(QColor bodyOutline MEMBER bodyOutline)
  Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
  Q_PROPERTY(int objectType MEMBER objectType)
  Q_PROPERTY(QString guestcount MEMBER guestcount)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QColor planFill MEMBER planFill)
  Q_PROPERTY(QColor gridFill MEMBER gridFill)
  Q_PROPERTY(int quendaBorderWidth MEMBER quendaBorderWidth)
  Q_PROPERTY(QColor quendaBorderColour MEMBER quendaBorderColour)
  Q_PROPERTY(QString planGuests MEMBER planGuests)
  Q_PROPERTY(QString planTime MEMBER planTime)
  Q_PROPERTY(double scaledTextSize MEMBER scaledTextSize)
  Q_PROPERTY(double nameTextSize MEMBER nameTextSize)
  Q_PROPERTY(double noteTextSize MEMBER noteTextSize)
  Q_PROPERTY(QColor vantorColour MEMBER vantorColour)
  Q_PROPERTY(QColor vantorFill MEMBER vantorFill)
  Q_PROPERTY(QColor vantorOutline MEMBER vantorOutline)
  Q_PROPERTY(QString vantorGuests MEMBER vantorGuests)
  Q_PROPERTY(QString vantorElapsed MEMBER vantorElapsed)
  Q_PROPERTY(QString vantorTotal MEMBER vantorTotal)
  Q_PROPERTY(QString vantorInitials MEMBER vantorInitials)
  Q_PROPERTY(QColor yorvFill MEMBER yorvFill)
  Q_PROPERTY(QString yorvGuests MEMBER yorvGuests)
  // The unread notifications of the table's open order (the Quenda badge).
  Q_PROPERTY(int notificationCount MEMBER notificationCount)
  // The Quenda badges' places (TableDisplay::ReadyBadge: 0 none, 1 inside the
  // edges, 2 beyond them) on the floor plan and on the grid, and whether the
  // plan's table carries the notification badge.
  Q_PROPERTY(int planReadyBadge MEMBER planReadyBadge)
  Q_PROPERTY(int gridReadyBadge MEMBER gridReadyBadge)
  Q_PROPERTY(bool planNotifies MEMBER planNotifies)

 public:
  QString tableId;
  QString name;
  QString employeeName;
  QString roomName;
  QString tileGuests;
  QString tileTime;
  bool hasFill = false;
  QColor fillColour;
  int borderWidth = 1;
  QColor borderColour;
  bool groupFlag = false;
  QColor groupColour;
  QColor areaColour;
  QString areaGuests;
  QString areaTime;
  int areaBorderWidth = 0;
  QColor areaBorderColour;
  // The room view: the table has a floor-plan object at (planX, planY), planWidth by planHeight.
  bool placed = false;
  bool round = false;
  double planX = 0;
  double planY = 0;
  double planWidth = 0;
  double planHeight = 0;
  // The body on the plan (FloorPlanObjects::Shape), as the object view draws it.
  int shape = 0;
  QColor bodyFill;
  QColor bodyOutline;
  double cornerRadius = 0;
  // The object's ObjectType (0 square ... 5 labeled area).
  int objectType = 0;

  // The Quenda floor plan and grid.
  QString guestcount;
  QString note;  // "" when none is shown
  QColor planFill;
  QColor gridFill;
  int quendaBorderWidth = 0;
  QColor quendaBorderColour;
  QString planGuests;
  QString planTime;
  double scaledTextSize = 12;
  double nameTextSize = 12;
  double noteTextSize = 11;

  // The Vantor room view: the body colour, and the painter's fill and
  // outline for the types other than a square or circle.
  QColor vantorColour;
  QColor vantorFill;
  QColor vantorOutline;
  QString vantorGuests;
  QString vantorElapsed;
  QString vantorTotal;
  QString vantorInitials;

  // The Yorv round tile: white while free, the signed-in waiter's blue at
  // 70 %, a colleague's grey; the guest row, "" without guests.
  QColor yorvFill;
  QString yorvGuests;
  int notificationCount = 0;
  int planReadyBadge = 0;
  int gridReadyBadge = 0;
  bool planNotifies = true;
};

// One decor object of the shown room's floor plan.
struct FloorPlanObjectRow {
  Q_GADGET
  Q_PROPERTY(double planX MEMBER planX)
  Q_PROPERTY(double planY MEMBER planY)
  Q_PROPERTY(double planWidth MEMBER planWidth)
  Q_PROPERTY(double planHeight MEMBER planHeight)
  Q_PROPERTY(int shape MEMBER shape)
  Q_PROPERTY(QColor bodyFill MEMBER bodyFill)
  Q_PROPERTY(QColor bodyOutline MEMBER bodyOutline)
  Q_PROPERTY(double cornerRadius MEMBER cornerRadius)
  Q_PROPERTY(QString label MEMBER label)

 public:
  double planX = 0;
  double planY = 0;
  double planWidth = 0;
  double planHeight = 0;
  int shape = 0;
  QColor bodyFill;
  QColor bodyOutline;
  double cornerRadius = 0;
  QString label;
};

// One card of the Vantor order panel.
struct VantorOrderCardRow {
  Q_GADGET
  Q_PROPERTY(QString tableId MEMBER tableId)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(int objectType MEMBER objectType)
  Q_PROPERTY(QColor colour MEMBER colour)
  Q_PROPERTY(QString items MEMBER items)
  Q_PROPERTY(QString client MEMBER client)
  Q_PROPERTY(QString elapsed MEMBER elapsed)
  Q_PROPERTY(QString guests MEMBER guests)
  Q_PROPERTY(QString total MEMBER total)

 public:
  QString tableId;
  QString name;
  int objectType = -1;  // -1: a circle, the table has no floor-plan object
  QColor colour;
  QString items;
  QString client;
  QString elapsed;  // "" shows no clock
  QString guests;   // "2 Guests * 1 Check"
  QString total;
};

// One line of the order a Vantor card opened.
struct VantorOrderLineRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString quantity MEMBER quantity)
  Q_PROPERTY(QString sum MEMBER sum)

 public:
  QString name;
  QString quantity;
  QString sum;
};
