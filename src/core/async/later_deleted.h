#pragma once

#include <QObject>

#include <memory>

// Lets a QObject go with deleteLater(), once the event loop is back: for an
// object whose own signal may still be running when its owner lets go, as a
// network reply's finished signal is when it resumed the coroutine owning it
// (Qt still uses the reply after that signal returns).
struct DeleteLater {
  void operator()(QObject* object) const {
    if (object) object->deleteLater();
  }
};

template <typename T>
using LaterDeleted = std::unique_ptr<T, DeleteLater>;
