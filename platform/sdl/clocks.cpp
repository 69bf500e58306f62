// The tick count (time since boot) and the multimedia time.
#include <time.h>

#include "platform/backend.h"

namespace platform {

static uint64_t milliseconds(clockid_t clock) {
    struct timespec ts;
    clock_gettime(clock, &ts);
    return (uint64_t)ts.tv_sec * 1000u + (uint64_t)ts.tv_nsec / 1000000u;
}

uint64_t tick_count_ms() { return milliseconds(CLOCK_BOOTTIME); }

uint64_t multimedia_time_ms() { return milliseconds(CLOCK_MONOTONIC); }

}  // namespace platform
