#pragma once

#include <QString>

#include <optional>

// Values in their stored order: providers switch on the position, and the
// names are data (payment-data keys, request-log functions).
enum class TransactionResult { success, error };

enum class TransactionType { auth, sale, refund, addTip, voidt, closeDoc, closeAll, closingBatch, getBatch };

enum class CardType { none, credit };

QString transactionTypeName(TransactionType type);
std::optional<TransactionType> transactionTypeByName(const QString& name);
