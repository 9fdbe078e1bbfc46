#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// A template placeholder that is unknown, unopened or unclosed.
class AddressFormatException : public std::runtime_error {
 public:
  explicit AddressFormatException(const QString& message);
  QString message() const { return QString::fromUtf8(what()); }
};

// The parts of one postal address; absent and empty parts are alike.
struct AddressParts {
  std::optional<QString> building{};
  std::optional<QString> street{};
  std::optional<QString> unit{};
  std::optional<QString> entryCode{};
  std::optional<QString> city{};
  std::optional<QString> state{};
  std::optional<QString> zipCode{};
  std::optional<QString> country{};
  std::optional<QString> floor{};
};

namespace AddressFormat {

// "{building} {street} #{unit} Floor: {floor} Entry Code: {entry_code},\n{city} {state},
// {postal_zip_code},\n{country}\n"
QString defaultTemplate();

// Fills the template with the parts. A missing part disappears together with
// the literal text in front of it (back to the previous placeholder), so no
// empty "Floor:" or stray comma remains; then the text is trimmed, lines of
// only commas, dots and spaces are dropped and a trailing comma removed.
// The parts' own text is inserted as it is: a brace or a placeholder name
// in a street name is no template. Throws AddressFormatException for a
// placeholder left in the template.
QString formatAddressFields(const AddressParts& parts, const QString& addressFormat = defaultTemplate());

}  // namespace AddressFormat
