#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

// How a portal page's editor closes: with nothing stored the page goes back
// by itself (`left`); once a write was stored the section finishes it (it
// closes the page and reloads its list), after the call that stored it, not
// from inside the machine's call.
inline std::function<void()> portalEditorClose(QObject* page, std::function<bool()> written,
                                               std::function<void()> left, std::function<void()> finished) {
  return [page, written = std::move(written), left = std::move(left), finished = std::move(finished)] {
    if (!written()) {
      if (left) left();
      return;
    }
    QTimer::singleShot(0, page, [finished] {
      if (finished) finished();
    });
  };
}
