// The run's clock, which both millisecond clocks read. It counts from an
// hour of uptime, so the first frame's wait against a zero start ends at
// once. In real time it follows the page's performance.now(). A still, and
// a run that begins at a later moment until it gets there, read virtual
// time instead, which every multimedia-time reading moves on by one frame's
// 32 ms, as qo-screenshot steps the demo.
#ifndef QO_PLATFORM_WEB_WEB_CLOCKS_H
#define QO_PLATFORM_WEB_WEB_CLOCKS_H

#include <stdint.h>

namespace web {

const uint64_t kVirtualFrameMs = 32;

bool clock_is_virtual();
uint64_t virtual_clock_now();

// From now on the clock runs in real time, counting on from `from_ms`.
void clock_goes_real(uint64_t from_ms);

// The clock's value at the last GetTickCount reading.
uint64_t last_tick_count();

}  // namespace web

#endif
