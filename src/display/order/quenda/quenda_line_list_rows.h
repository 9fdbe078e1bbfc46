#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>

// One entry of the second edition's line list: a seat's header band
// (`seatHeader`) or a line, with the course header above it when a run of
// a course starts there and the information card's texts for info mode.
struct QuendaLineRow {
  Q_GADGET
  Q_PROPERTY(bool seatHeader MEMBER seatHeader)
  Q_PROPERTY(QString sectionTitle MEMBER sectionTitle)
  Q_PROPERTY(int seatIndex MEMBER seatIndex)
  Q_PROPERTY(bool courseHeader MEMBER courseHeader)
  Q_PROPERTY(QString courseTitle MEMBER courseTitle)
  Q_PROPERTY(bool courseEnabled MEMBER courseEnabled)
  Q_PROPERTY(bool courseAllFired MEMBER courseAllFired)
  Q_PROPERTY(QString lineId MEMBER lineId)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QColor background MEMBER background)
  Q_PROPERTY(bool selected MEMBER selected)
  Q_PROPERTY(bool dimmed MEMBER dimmed)
  Q_PROPERTY(bool struck MEMBER struck)
  Q_PROPERTY(bool unsaved MEMBER unsaved)
  Q_PROPERTY(bool kept MEMBER kept)
  Q_PROPERTY(bool clockShown MEMBER clockShown)
  Q_PROPERTY(QString timeText MEMBER timeText)
  Q_PROPERTY(bool cooked MEMBER cooked)
  Q_PROPERTY(bool priceEdited MEMBER priceEdited)
  Q_PROPERTY(QString priceText MEMBER priceText)
  Q_PROPERTY(bool statusShown MEMBER statusShown)
  Q_PROPERTY(QString statusText MEMBER statusText)
  Q_PROPERTY(bool statusOrange MEMBER statusOrange)
  Q_PROPERTY(bool courseFired MEMBER courseFired)
  Q_PROPERTY(bool slides MEMBER slides)
  Q_PROPERTY(QStringList actions MEMBER actions)
  Q_PROPERTY(QStringList actionCaptions MEMBER actionCaptions)
  Q_PROPERTY(bool last MEMBER last)
  Q_PROPERTY(QString infoName MEMBER infoName)
  Q_PROPERTY(QStringList infoModifiers MEMBER infoModifiers)
  Q_PROPERTY(QStringList infoModifierPrices MEMBER infoModifierPrices)
  Q_PROPERTY(QString note MEMBER note)

 public:
  bool seatHeader = false;
  QString sectionTitle;  // empty: the band is not drawn
  int seatIndex = 0;
  bool courseHeader = false;
  QString courseTitle;
  bool courseEnabled = false;
  bool courseAllFired = false;
  QString lineId;
  QString title;
  QColor background;
  bool selected = false;
  bool dimmed = false;
  bool struck = false;
  bool unsaved = false;     // the red dot
  bool kept = false;        // not sent: held on the terminal since a store failed
  bool clockShown = false;  // saved, sent or cooked
  QString timeText;         // empty for a saved line
  bool cooked = false;
  bool priceEdited = false;
  QString priceText;
  bool statusShown = false;
  QString statusText;
  bool statusOrange = false;
  bool courseFired = false;
  bool slides = false;
  QStringList actions;  // "remove", "comp", "move", "edit", "void"
  QStringList actionCaptions;
  bool last = false;  // closes its section
  QString infoName;
  QStringList infoModifiers;
  QStringList infoModifierPrices;
  QString note;

  bool operator==(const QuendaLineRow&) const = default;
};
