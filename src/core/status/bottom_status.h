#pragma once

#include <QString>

#include <optional>

// What the bottom status bar shows: the text with its icon, whether it is
// shown even where synchronisation statuses are hidden, and whether it is
// meant for the printer status.
struct BottomStatusType {
  QString text;
  QString icon;
  bool display = true;
  bool print = false;

  bool operator==(const BottomStatusType&) const = default;
};

// One entry of the bottom status stream.
struct BottomStatus {
  BottomStatusType type;
  std::optional<QString> color;        // "red", ... ; none keeps the bar's own colour
  std::optional<qint64> displayTimeMs;  // how long it stays when clearAfter is set
  bool clearAfter = false;

  static constexpr qint64 kDefaultDisplayTimeMs = 1000;

  // The entry that clears the bar.
  static BottomStatus empty();
  // An error text, shown in red until the next entry.
  static BottomStatus error(const QString& text);

  bool isEmpty() const { return type.text.isEmpty() && type.icon.isEmpty(); }
  bool operator==(const BottomStatus&) const = default;
};
