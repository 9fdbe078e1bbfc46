#pragma once

#include <QByteArray>
#include <QString>

// Encrypts the secret fields that the terminal keeps in shared rows
// (payment-device credentials, channel settings) under a key of the
// signed-in account, so that a row copied to another account cannot be read
// there. The cipher and key derivation are what stored rows and the back
// office already use, so they stay as they are. The key is never stored or
// logged.
namespace AESHelper {

// Base64 of AES-128-ECB/PKCS7 over the UTF-8 text; "" for "" or on failure.
QString encrypt(const QString& plain);
// The plain text, or "" for "" or on failure (wrong account, bad data). A
// failure is logged as "<label> can't decrypt because data is from another account".
QString decrypt(const QString& base64, const QString& label);
// Account id followed by the login, padded to 16 characters; its UTF-8 bytes.
QByteArray getKey();

}  // namespace AESHelper
