#pragma once

// The interface edition; the load and the line handlers differ by it, and the
// kit picks its theme by it.
enum class AppInterface { velmarpos, quenda, tovel, yorv };
