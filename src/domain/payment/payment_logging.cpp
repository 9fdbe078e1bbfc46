#include "domain/payment/payment_logging.h"

Q_LOGGING_CATEGORY(lcPayment, "velmar.domain.payment")
