#pragma once

#include <QString>

// The sign-in form's rules. Each check answers the message shown under its
// field, empty when the text passes.
namespace AuthForm {

constexpr int kLoginMaxLength = 60;
constexpr int kPasswordMaxLength = 64;

// Not empty, only letters, digits, "." and "@", at most 60 characters: the
// first rule broken gives the message.
QString loginError(const QString& login);
// Not empty, at most 64 characters.
QString passwordError(const QString& password);
// The button is offered while both fields hold a character.
bool canSubmit(const QString& login, const QString& password);

}  // namespace AuthForm
