#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class Navigator;

// The socket log: the logged socket messages between a line "{" and a
// line "}".
//
// Lives per screen: made with the socket logger's messages each time the
// page opens, and owned by the view that shows it.
class SocketLogsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell with the socket logger's messages")
  Q_PROPERTY(QString text READ text CONSTANT)

 public:
  SocketLogsController(QStringList messages, Navigator& navigator, QObject* parent = nullptr);

  QString text() const { return text_; }
  Q_INVOKABLE void back();

 private:
  QString text_;
  Navigator& navigator_;
};
