#pragma once

// How a failure state is shown: a refusal is a warning, an error a failure.
enum class CustomStatusType { inProgress, warning, failure };
