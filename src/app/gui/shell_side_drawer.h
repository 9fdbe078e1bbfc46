#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "domain/navigation/side_drawer.h"

// The side drawer of the root view: the frame slides it in over the open
// page with the controller made as it opens, and drops that controller as it
// closes. Screens and state machines reach it as the SideDrawer port. Any
// change of page closes it, as the drawer belongs to the page it opened on.
class ShellSideDrawer : public QObject, public SideDrawer {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The root view's side drawer: ShellRoot.sideDrawer")
  Q_PROPERTY(bool opened READ isOpen NOTIFY openedChanged)
  Q_PROPERTY(QObject* controller READ controller NOTIFY openedChanged)
  Q_PROPERTY(QString source READ source CONSTANT)

 public:
  // Makes the drawer's controller for the employee drawer or the one before
  // a sign-in.
  using Maker = std::function<std::unique_ptr<QObject>(bool employeeMode)>;

  // `employeeSignedIn` decides the form that open() shows.
  ShellSideDrawer(QString source, std::function<bool()> employeeSignedIn, QObject* parent = nullptr);
  ~ShellSideDrawer() override;

  void setMaker(Maker maker) { maker_ = std::move(maker); }
  // An edition whose screens lead to a full-screen menu instead of the
  // employee drawer opens it here: true when it did.
  void setMenuPage(std::function<bool()> opensMenu) { opensMenu_ = std::move(opensMenu); }

  // The employee drawer (or the edition's full-screen menu) while an employee
  // is signed in, else the drawer before a sign-in.
  void open() override;
  void openFor(bool employeeMode);
  void close() override;
  bool isOpen() const override { return controller_ != nullptr; }
  void openWatched(std::function<void()> dismissed) override;
  void dismiss() override;

  QObject* controller() const { return controller_.get(); }
  QString source() const { return source_; }

  // The frame's menu button and its closing gesture (also heard once the
  // drawer has closed by itself, when it is no longer open).
  Q_INVOKABLE void show() { open(); }
  Q_INVOKABLE void hide() {
    if (isOpen()) dismiss();
  }

 signals:
  void openedChanged();

 private:
  QString source_;
  std::function<bool()> employeeSignedIn_;
  Maker maker_;
  std::function<bool()> opensMenu_;
  std::unique_ptr<QObject> controller_;
  std::function<void()> dismissed_;
};
