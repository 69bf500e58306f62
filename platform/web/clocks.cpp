// Both millisecond clocks over the run's clock (web_clocks.h).
#include <emscripten/emscripten.h>

#include "platform/web/browser.h"
#include "platform/web/presenting.h"
#include "platform/web/web_clocks.h"
#include "platform/backend.h"

namespace web {

namespace {

const uint64_t kUptimeMs = 3600000;

bool decided = false;
bool is_virtual = false;
uint64_t virtual_now = kUptimeMs;
// In real time the clock reads real_base_ms at performance.now() real_base_perf.
uint64_t real_base_ms = kUptimeMs;
double real_base_perf = 0;
uint64_t last_tick = 0;

// Once, at the first reading: the page's run options say how the clock starts.
void decide() {
    if (decided) return;
    decided = true;
    is_virtual = run_mode().stepped || run_mode().begin_at_ms > 0;
    if (!is_virtual) qo_web_clock_real((double)real_base_ms, real_base_perf);
}

uint64_t real_now() { return real_base_ms + (uint64_t)(emscripten_get_now() - real_base_perf); }

uint64_t read() {
    decide();
    return is_virtual ? virtual_now : real_now();
}

}  // namespace

bool clock_is_virtual() {
    decide();
    return is_virtual;
}

uint64_t virtual_clock_now() { return virtual_now; }

void clock_goes_real(uint64_t from_ms) {
    decided = true;
    is_virtual = false;
    real_base_ms = from_ms;
    real_base_perf = emscripten_get_now();
    qo_web_clock_real((double)real_base_ms, real_base_perf);
}

uint64_t last_tick_count() { return last_tick; }

}  // namespace web

namespace platform {

uint64_t tick_count_ms() {
    web::last_tick = web::read();
    return web::last_tick;
}

uint64_t multimedia_time_ms() {
    uint64_t t = web::read();
    if (web::is_virtual) web::virtual_now += web::kVirtualFrameMs;
    return t;
}

}  // namespace platform
