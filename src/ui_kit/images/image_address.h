#pragma once

#include <QString>

#include <optional>

// Which picture addresses the kit loads. Addresses come from synchronised
// rows and settings, so only web addresses load: a file, data or resource
// address would make the terminal show whatever it can read on its own disk.
namespace ImageAddress {

inline constexpr const char* kPlaceholder = "qrc:/assets/images/placeholder.png";

bool loadable(const QString& address);
// The address to load, or empty when the placeholder stays.
QString toLoad(const QString& address);
// The floor plan's background: only in the editor, only when the setting
// row exists and holds a loadable address.
QString gridBackground(bool editing, const std::optional<QString>& setting);

}  // namespace ImageAddress
