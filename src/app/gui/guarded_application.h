#pragma once

#include <QGuiApplication>

// The terminal's application object: an error that a handler lets escape
// into the event loop goes to the error log instead of ending the process.
class GuardedApplication : public QGuiApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}
  // Deletes what is still waiting for deletion (the delegates that list
  // views keep for reuse are handed over when their view goes) while the
  // font database that their text needs still exists; left to the
  // application object's end they abort the process at exit.
  ~GuardedApplication() override;

  bool notify(QObject* receiver, QEvent* event) override;
};
