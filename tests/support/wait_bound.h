#pragma once

// How long a test waits for something that comes by itself (a reply, a
// machine's next state) before it counts it as never coming. A wait ends as
// soon as what it waits for holds, so the bound costs a passing case nothing;
// it leaves room for a machine loaded many times over, where an answer an
// idle machine gives in a tenth of a second can take tens of seconds.
inline constexpr int kWaitBoundMs = 60'000;
