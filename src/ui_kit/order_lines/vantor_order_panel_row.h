#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// One row of the Vantor order panel's list (VantorOrderLines.qml): a seat's
// head, one of its lines, the note of an empty seat, or "+ Add Seat". The
// rows of the current seat are framed: each row draws its part of the
// frame. The order page and the tables' side panel show the same rows.
struct VantorOrderPanelRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int tab MEMBER tab)
  Q_PROPERTY(int position MEMBER position)
  Q_PROPERTY(bool framed MEMBER framed)
  Q_PROPERTY(bool frameEnds MEMBER frameEnds)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(int shade MEMBER shade)
  Q_PROPERTY(QString badge MEMBER badge)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool voided MEMBER voided)
  Q_PROPERTY(QString unitPrice MEMBER unitPrice)
  Q_PROPERTY(QString total MEMBER total)
  Q_PROPERTY(QStringList modifierTexts MEMBER modifierTexts)
  Q_PROPERTY(QStringList modifierAmounts MEMBER modifierAmounts)
  Q_PROPERTY(QString discount MEMBER discount)
  Q_PROPERTY(QString note MEMBER note)
  Q_PROPERTY(QString sent MEMBER sent)
  Q_PROPERTY(bool kept MEMBER kept)

 public:
  enum Kind { head = 0, line = 1, empty = 2, addSeat = 3 };
  int kind = head;
  int tab = -1;
  int position = -1;       // a line's place in its seat's list
  bool framed = false;     // in the current seat
  bool frameEnds = false;  // its head (top of the frame) or its last row (bottom)
  QString title;           // the head, the line's name, or the row's text
  int shade = 0;           // the line's background: selected, sent, disabled, plain
  QString badge;
  bool struck = false;
  bool voided = false;
  QString unitPrice;
  QString total;
  QStringList modifierTexts;
  QStringList modifierAmounts;
  QString discount;
  QString note;
  QString sent;
  bool kept = false;  // not sent: held on the terminal since a store failed
  QString lineId;

  bool operator==(const VantorOrderPanelRow&) const = default;
};
