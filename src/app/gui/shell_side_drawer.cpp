#include "app/gui/shell_side_drawer.h"

#include <QtGlobal>

#include <exception>
#include <utility>

ShellSideDrawer::ShellSideDrawer(QString source, std::function<bool()> employeeSignedIn, QObject* parent)
    : QObject(parent), source_(std::move(source)), employeeSignedIn_(std::move(employeeSignedIn)) {}

ShellSideDrawer::~ShellSideDrawer() = default;

void ShellSideDrawer::open() {
  const bool employeeMode = employeeSignedIn_ && employeeSignedIn_();
  if (employeeMode && opensMenu_ && opensMenu_()) return;
  openFor(employeeMode);
}

void ShellSideDrawer::openWatched(std::function<void()> dismissed) {
  open();
  // The edition's full-screen menu took its place: nothing to watch.
  if (controller_) dismissed_ = std::move(dismissed);
}

void ShellSideDrawer::dismiss() {
  std::function<void()> dismissed = std::exchange(dismissed_, {});
  close();
  if (dismissed) dismissed();
}

void ShellSideDrawer::openFor(bool employeeMode) {
  dismissed_ = {};
  if (!maker_) return;
  // Built afresh at each opening: the header's names are fixed then. It is
  // opened from QML and screens' handlers, so a failure stays here.
  std::unique_ptr<QObject> made;
  try {
    made = maker_(employeeMode);
  } catch (const std::exception& error) {
    qWarning("The side drawer did not open: %s", error.what());
    return;
  }
  std::unique_ptr<QObject> old = std::exchange(controller_, std::move(made));
  emit openedChanged();
  if (old) old.release()->deleteLater();
}

void ShellSideDrawer::close() {
  dismissed_ = {};
  if (!controller_) return;
  // QML may still be inside a handler of the closing drawer.
  controller_.release()->deleteLater();
  emit openedChanged();
}
