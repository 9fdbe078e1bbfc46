#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// How the Dravon register lays out its catalogue: category tiles first (a
// category then shows its items), or categories and items side by side.
// Stored by its name.
enum class RegisterDisplayType { category, categoryAndItem };

// The register's display type for the whole view tree, kept for the device.
// It opens with the value stored under the device key and writes each
// change back under it.
//
// Made once for the device and shared by the album and portrait registers
// and the display settings page; lives as long as the shell's machines.
class RegisterDisplayScope : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Kept by the order feature for the device")
  // 0 category, 1 categoryAndItem.
  Q_PROPERTY(int displayType READ displayTypeIndex NOTIFY changed)

 public:
  static constexpr const char* kKey = "settings.display.order.register_display_type";

  // Reads and writes of the device's preference store under a key.
  struct Store {
    std::function<std::optional<QString>(const QString& key)> read;
    std::function<void(const QString& key, const QString& value)> write;
  };

  explicit RegisterDisplayScope(Store store, QObject* parent = nullptr);

  // A name that is neither "category" nor "categoryAndItem" (an older or
  // damaged value) opens side by side, as a device with nothing stored does,
  // rather than leaving the register without a layout.
  static RegisterDisplayType fromName(const std::optional<QString>& stored);
  static QString nameOf(RegisterDisplayType type);

  RegisterDisplayType type() const { return type_; }
  int displayTypeIndex() const { return static_cast<int>(type_); }
  void update(RegisterDisplayType type);
  Q_INVOKABLE void choose(int type);

 signals:
  void changed();

 private:
  Store store_;
  RegisterDisplayType type_ = RegisterDisplayType::categoryAndItem;
};
