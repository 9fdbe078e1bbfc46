#pragma once

#include <QString>

#include <exception>
#include <utility>

#include "support/temp_profile.h"

// The text of what a coroutine threw, or "(no failure)" when it ended well.
template <typename Task>
QString failureOf(Task&& task) {
  try {
    run(std::move(task));
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QStringLiteral("(no failure)");
}
