#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/printouts/printouts_bloc.h"
#include "ui_kit/bloc_controller.h"

// The printouts screen ("/printout") over the one printouts state machine:
// the shared print queue's rows of the chosen task and printer, with
// reprint, stop, remove and view per row and for all rows shown.
class PrintoutsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the printouts state machine")
  // "initial", "loading", "completed" or "error".
  Q_PROPERTY(QString status READ status NOTIFY stateChanged)
  Q_PROPERTY(QString employeeName READ employeeName NOTIFY stateChanged)
  // "All printers" first, then each printer of the listed rows.
  Q_PROPERTY(QStringList printerChoices READ printerChoices NOTIFY stateChanged)
  // -1 when the chosen printer is none of the choices.
  Q_PROPERTY(int printerIndex READ printerIndex NOTIFY stateChanged)
  Q_PROPERTY(QStringList taskChoices READ taskChoices CONSTANT)
  Q_PROPERTY(int taskIndex READ taskIndex NOTIFY stateChanged)
  // Per row: {"id", "lines" (the mobile form adds the result as its last
  // line), "tabletLines", "result"}.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
  Q_PROPERTY(QString error READ error NOTIFY stateChanged)
  // The viewed row's picture (Base64) or, without one, its text lines.
  Q_PROPERTY(QString viewedImage READ viewedImage NOTIFY stateChanged)
  Q_PROPERTY(QStringList viewedLines READ viewedLines NOTIFY stateChanged)

 public:
  using DateTimeText = std::function<QString(const QDateTime&)>;

  // `back` closes the screen.
  PrintoutsController(std::shared_ptr<PrintoutsBloc> bloc, DateTimeText dateTimeText, std::function<void()> back,
                      QObject* parent = nullptr);

  QString status() const;
  QString employeeName() const;
  QStringList printerChoices() const;
  int printerIndex() const;
  static QStringList taskChoices();
  int taskIndex() const;
  QVariantList rows() const;
  QString error() const;
  QString viewedImage() const;
  QStringList viewedLines() const;

  Q_INVOKABLE void load();
  Q_INVOKABLE void back();
  Q_INVOKABLE void choosePrinter(int index);
  Q_INVOKABLE void chooseTask(int index);
  Q_INVOKABLE void removeAll();
  Q_INVOKABLE void stopAll();
  Q_INVOKABLE void reprintAll();
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void reprint(const QString& id);
  Q_INVOKABLE void stop(const QString& id);
  Q_INVOKABLE void view(const QString& id);

  // The lines of one row: the tablet form has the printer's name, the
  // mobile form leaves it out.
  QStringList rowLines(const PrintQueue& row, bool tablet) const;
  static QString resultLine(const PrintQueue& row);
  // A stored text document as shown: markers removed, its list brackets
  // dropped, one piece per line.
  static QStringList textLines(const QString& printDataText);

 private:
  QString dateTime(const QString& stored) const;

  std::shared_ptr<PrintoutsBloc> bloc_;
  DateTimeText dateTimeText_;
  std::function<void()> back_;
};
