#pragma once

#include <QString>
#include <QVariantMap>

// How a screen or a state machine asks to go somewhere without knowing the
// router: the application shell implements it and hands it in. Arguments are
// the route's typed arguments as a map of field names to values.
class Navigator {
 public:
  virtual ~Navigator() = default;

  // Opens the screen of `path` on top of the current one.
  virtual void push(const QString& path, const QVariantMap& arguments = {}) = 0;
  // Replaces the whole stack with the screen of `path`.
  virtual void replaceAll(const QString& path, const QVariantMap& arguments = {}) = 0;
  // Closes the current screen; the one below it shows again.
  virtual void pop() = 0;
};
