#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// One print job of the list as the screen shows it.
struct PrintoutRow {
  Q_GADGET
  Q_PROPERTY(QString printoutId MEMBER printoutId)
  // The mobile form: the result as its last line, no printer name.
  Q_PROPERTY(QStringList lines MEMBER lines)
  Q_PROPERTY(QStringList tabletLines MEMBER tabletLines)
  Q_PROPERTY(QString result MEMBER result)

 public:
  QString printoutId;
  QStringList lines;
  QStringList tabletLines;
  QString result;

  bool operator==(const PrintoutRow& other) const = default;
};

// One entry of a picker.
struct PrintoutTextRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;

  bool operator==(const PrintoutTextRow& other) const = default;
};

// One line of a viewed text document.
struct PrintoutLineRow {
  Q_GADGET
  Q_PROPERTY(QString line MEMBER line)

 public:
  QString line;

  bool operator==(const PrintoutLineRow& other) const = default;
};

// One button of the toolbar that acts on every listed row of this venue.
struct PrintoutBulkRow {
  Q_GADGET
  // A PrintoutsController::BulkAction.
  Q_PROPERTY(int action MEMBER action)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString text MEMBER text)
  // The action cannot be undone: the button carries a warning sign.
  Q_PROPERTY(bool warns MEMBER warns)

 public:
  int action = 0;
  QString name;
  QString text;
  bool warns = false;
};
