#pragma once

#include <QGuiApplication>

// The terminal's application object: an error that a handler lets escape
// into the event loop goes to the error log instead of ending the process.
class GuardedApplication : public QGuiApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
};
