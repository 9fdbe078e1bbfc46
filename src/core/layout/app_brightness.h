#pragma once

// The interface brightness; the kit picks its light or dark theme by it.
enum class AppBrightness { light, dark };
