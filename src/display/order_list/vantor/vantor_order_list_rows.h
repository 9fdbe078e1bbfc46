#pragma once

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QObject>
#include <QString>

// The rows of the Vantor order list's lists, as their delegates bind to them.

// One row of cards: the card at `leftIndex` and, when `rightIndex` is not
// -1, the one beside it.
struct VantorCardPairRow {
  Q_GADGET
  Q_PROPERTY(int leftIndex MEMBER leftIndex)
  Q_PROPERTY(QString leftNumber MEMBER leftNumber)
  Q_PROPERTY(QString leftKind MEMBER leftKind)
  Q_PROPERTY(QString leftClient MEMBER leftClient)
  Q_PROPERTY(QString leftTotal MEMBER leftTotal)
  Q_PROPERTY(QString leftStatus MEMBER leftStatus)
  Q_PROPERTY(QString leftPayment MEMBER leftPayment)
  Q_PROPERTY(bool leftSelected MEMBER leftSelected)
  Q_PROPERTY(int rightIndex MEMBER rightIndex)
  Q_PROPERTY(QString rightNumber MEMBER rightNumber)
  Q_PROPERTY(QString rightKind MEMBER rightKind)
  Q_PROPERTY(QString rightClient MEMBER rightClient)
  Q_PROPERTY(QString rightTotal MEMBER rightTotal)
  Q_PROPERTY(QString rightStatus MEMBER rightStatus)
  Q_PROPERTY(QString rightPayment MEMBER rightPayment)
  Q_PROPERTY(bool rightSelected MEMBER rightSelected)

 public:
  int leftIndex = -1;
  QString leftNumber, leftKind, leftClient, leftTotal, leftStatus, leftPayment;
  bool leftSelected = false;
  int rightIndex = -1;
  QString rightNumber, rightKind, rightClient, rightTotal, rightStatus, rightPayment;
  bool rightSelected = false;
};

// What a row of the order panel is and how it is shaded; QML compares a
// row's `kind` and `tone` with these (VantorPanelLine.Modifier).
namespace VantorPanelLine {
Q_NAMESPACE
QML_ELEMENT
enum Kind { Line, Modifier, SentLabel };
Q_ENUM_NS(Kind)
enum Tone { SentTone, DisabledTone, PlainTone };
Q_ENUM_NS(Tone)
}  // namespace VantorPanelLine

// One row of the order panel: a line, a modifier or a "Sent" label (`kind`
// a VantorPanelLine::Kind, `tone` a VantorPanelLine::Tone).
struct VantorPanelLineRow {
  Q_GADGET
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(int tone MEMBER tone)
  Q_PROPERTY(QString leftText MEMBER leftText)
  Q_PROPERTY(QString rightText MEMBER rightText)

 public:
  int kind = VantorPanelLine::Line;
  int tone = VantorPanelLine::PlainTone;
  QString leftText;
  QString rightText;
};

// A labelled text: a footer button, a totals row, a chip.
struct VantorLabelRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString label;
  QString value;
  bool chosen = false;
};
