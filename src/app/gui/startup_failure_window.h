#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QQmlApplicationEngine;

// What the operator sees when the start-up failed: a plain window in the
// interface language that says so, lists what failed and names the log
// file. It is drawn with QtQuick alone, because the kit or the root view may
// be what did not load; when the root view did not load it is the only
// window, and closing it ends the terminal.
class StartupFailureWindow : public QObject {
  Q_OBJECT

 public:
  explicit StartupFailureWindow(QString logPath, QObject* parent = nullptr);
  ~StartupFailureWindow() override;

  // Shows `failures` in place of what the window showed, opening it again
  // when it was closed.
  void show(const QStringList& failures);
  // The window, once shown.
  QObject* window() const;

 private:
  QString logPath_;
  std::unique_ptr<QQmlApplicationEngine> engine_;
};
