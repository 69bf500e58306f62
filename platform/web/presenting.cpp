#include "platform/web/presenting.h"

#include "fixedgl/fixedgl.h"
#include "platform/web/browser.h"
#include "platform/web/turns.h"
#include "platform/web/web_clocks.h"
#include "platform/win32.h"

namespace web {

namespace {

unsigned presented = 0;
uint64_t running_time_zero = 0;

RunMode read_run_mode() {
    RunMode mode;
    int last = qo_web_stepped_last_frame();
    if (last < 0) {
        double begin_at = qo_web_begin_at_ms();
        if (begin_at > 0) mode.begin_at_ms = (uint64_t)begin_at;
        return mode;
    }
    mode.stepped = true;
    mode.last = (unsigned)last;
    int first = qo_web_stepped_first_drawn();
    mode.first_drawn = first >= 0 && first <= last ? (unsigned)first : mode.last;
    return mode;
}

bool frame_is_shown() {
    const RunMode& mode = run_mode();
    if (mode.stepped) return presented >= mode.first_drawn;
    return !clock_is_virtual();
}

// On the way to the moment a run begins at: once the next frame's running
// time would pass it, the clock goes real from that moment, so the first
// frame shown is the demo's frame there.
void go_real_when_due() {
    uint64_t next_running_time = virtual_clock_now() + kVirtualFrameMs - running_time_zero;
    if (next_running_time <= run_mode().begin_at_ms) return;
    uint64_t moment = running_time_zero + run_mode().begin_at_ms;
    clock_goes_real(moment > virtual_clock_now() ? moment : virtual_clock_now());
    apply_discard();
}

}  // namespace

const RunMode& run_mode() {
    static const RunMode mode = read_run_mode();
    return mode;
}

void apply_discard() { fixedgl_set_discard(!frame_is_shown()); }

void running_time_starts(uint64_t clock_ms) { running_time_zero = clock_ms; }

void present_frame() {
    unsigned frame = presented++;
    const RunMode& mode = run_mode();
    if (!mode.stepped) {
        if (clock_is_virtual()) {
            go_real_when_due();
            give_browser_a_turn_if_due();
            return;
        }
        qo_web_wait_for_paint();
        note_browser_turn();
        qo_web_presented(frame);
        return;
    }
    // Drawn frames on the way to the last are finished, so each is timed
    // whole; the last is waited for by its paint.
    if (frame >= mode.first_drawn) {
        if (frame < mode.last) qo_web_finish_frame();
        qo_web_presented(frame);
    }
    if (frame + 1 == mode.first_drawn) apply_discard();  // the next frame is drawn
    if (frame < mode.last) {
        give_browser_a_turn_if_due();
        return;
    }
    // The last frame: shown, and the run ends without making another.
    qo_web_wait_for_paint();
    note_browser_turn();
    qo_web_drew(frame);
    PostQuitMessage(0);
}

}  // namespace web
