#pragma once

#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

// A dialog that a card terminal's operation raises over the whole
// application window while it waits for the customer or the operator. It
// closes once; the window drops it then.
class TerminalOverlayDialog : public QObject {
  Q_OBJECT

 public:
  explicit TerminalOverlayDialog(QObject* parent = nullptr) : QObject(parent) {}

  // The QML file that draws it; the file takes the dialog as `dialog`.
  virtual QUrl source() const = 0;
  // The window goes away under it: it ends as the operator's dismissal
  // would end it, so that nothing waits for an answer that cannot come.
  virtual void dismiss() = 0;

  bool isOpen() const { return open_; }
  void close();

 signals:
  void closed();

 private:
  bool open_ = true;
};

// Where the terminal's dialogs appear: the shell's application window.
class TerminalDialogHost {
 public:
  virtual ~TerminalDialogHost() = default;
  // Shows `dialog` until it closes; false when there is no window to show
  // it in.
  virtual bool raise(std::shared_ptr<TerminalOverlayDialog> dialog) = 0;
};

// The host of the moment, or null when no window is shown.
using TerminalDialogHostLookup = std::function<TerminalDialogHost*()>;
