// The two millisecond clocks, each an unsigned 32-bit count that wraps.
#include "platform/backend.h"

DWORD GetTickCount(void) { return (DWORD)platform::tick_count_ms(); }

DWORD timeGetTime(void) { return (DWORD)platform::multimedia_time_ms(); }
