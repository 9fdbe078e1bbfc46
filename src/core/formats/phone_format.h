#pragma once

#include <QString>

#include <optional>

class MaskInputFormatter;

// The phone formats the general settings offer; their masks are the
// settings' business.
enum class PhoneFormats { usa, kz, uz };

namespace PhoneFormat {

// "+1 ### ### ####": "#" stands for one digit.
QString defaultMask();

// The error text of a phone field, or none when it is valid: a typed number
// needs 11 digits (or, with the field's formatter, a filled mask); an empty
// one fails only when required. Texts come from the table in force.
std::optional<QString> validatePhoneNumber(const std::optional<QString>& text,
                                           const MaskInputFormatter* formatter = nullptr,
                                           bool required = false);

}  // namespace PhoneFormat
