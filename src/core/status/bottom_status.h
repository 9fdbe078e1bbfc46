#pragma once

#include <QString>

#include <optional>

// What one entry of the bottom status bar says: the text with its icon,
// whether the panel shows it, and whether a hidden entry's text goes on to
// the info channel instead.
struct BottomStatusType {
  QString text;
  QString icon;
  bool display = true;
  bool print = false;
  bool forwardToInfo = false;

  // A printer's status: only failures show; the rest go to the info channel.
  static BottomStatusType printed(const QString& text, bool failure);

  bool operator==(const BottomStatusType&) const = default;
};

// One entry of the bottom status stream.
struct BottomStatus {
  BottomStatusType type;
  std::optional<QString> color;        // "red" or "#rrggbb"; none is the panel's blue
  std::optional<qint64> displayTimeMs;  // how long it stays when clearAfter is set
  bool clearAfter = false;

  static constexpr qint64 kDefaultDisplayTimeMs = 1000;

  // The hidden entry that clears the bar.
  static BottomStatus empty();
  // An error text, shown in red until the next entry.
  static BottomStatus error(const QString& text);
  // A synchronisation warning: red, with the sync icon, gone after `ms`.
  static BottomStatus syncWarning(const QString& text, qint64 ms = 5000);

  bool isEmpty() const { return type.text.isEmpty() && type.icon.isEmpty(); }
  bool operator==(const BottomStatus&) const = default;
};
