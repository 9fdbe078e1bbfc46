#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class BlocBase;

// The base of every screen's controller: the bridge between one state
// machine and its QML. A controller shows the fields of the machine's state
// as Q_PROPERTYs whose NOTIFY is stateChanged(), turns Q_INVOKABLE calls into
// the machine's events, and re-emits the machine's effects as signals. The
// QML beside it only lays out and binds.
//
// A controller is made by the application shell with the machine it shows,
// and handed to its screen as the screen's `controller` property.
class BlocController : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 signals:
  void stateChanged();

 protected:
  // `bloc` must outlive the controller (controllers hold it shared).
  explicit BlocController(BlocBase& bloc, QObject* parent = nullptr);

  // Recomputes what the controller derives from the state (a list model,
  // masked texts) before QML hears of the change.
  virtual void refresh() {}
};
