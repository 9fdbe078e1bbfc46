#pragma once

#include <QString>

#include <optional>

// Where the PIN screen's background image from `address` is kept: the base
// name of the address's last path segment inside the application's folder.
// Absent for an empty or "null" address and for a name that cannot be a safe
// file name ("..", hidden files, separators), so that a crafted address can
// never write outside that folder.
std::optional<QString> backgroundImagePath(const QString& address);
