#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

// A dialog raised over the whole application window: its QML file, which
// takes the dialog as its `dialog` property, and its answer, which the
// dialog's own type carries. It closes once; the host drops it then, and
// whoever waits for the answer follows closed().
class KitOverlayDialog : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool open READ isOpen NOTIFY closed)
  Q_PROPERTY(QUrl source READ source CONSTANT)
  // Raised over a layout drawn dark: a dialog that draws a card of its own
  // draws the dark card and light text of that layout.
  Q_PROPERTY(bool overDark READ overDark CONSTANT)

 public:
  explicit KitOverlayDialog(QObject* parent = nullptr) : QObject(parent) {}

  virtual QUrl source() const = 0;
  // The window goes away under it: it ends as the operator's dismissal
  // would end it, so that nothing waits for an answer that cannot come.
  virtual void dismiss() = 0;

  bool isOpen() const { return open_; }
  Q_INVOKABLE void close();

  bool overDark() const { return overDark_; }
  // Before it is raised.
  void setOverDark(bool dark) { overDark_ = dark; }

 signals:
  void closed();

 private:
  bool open_ = true;
  bool overDark_ = false;
};

// Where overlay dialogs appear: the application window, as the shell
// implements it.
class KitDialogHost {
 public:
  virtual ~KitDialogHost() = default;
  // Shows `dialog` until it closes; false when there is no window to show
  // it in.
  virtual bool raise(std::shared_ptr<KitOverlayDialog> dialog) = 0;
};

// The host of the moment, or null when no window is shown.
using KitDialogHostLookup = std::function<KitDialogHost*()>;

// The host of `host`'s moment, raising every dialog over a layout drawn
// dark; null while `host` has none.
KitDialogHostLookup darkDialogHost(KitDialogHostLookup host);
