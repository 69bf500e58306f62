// Presenting frames: in real time at the browser's animation frames, or, in
// a stepped run (the page's ?frame=K), frames made back to back on virtual
// clocks, drawn only from the first frame the page wants, up to frame K,
// after which the run is asked to quit. A run that begins at a later moment
// (the page's ?t=) makes its frames up to there the stepped way, undrawn,
// and then goes on in real time.
#ifndef QO_PLATFORM_WEB_PRESENTING_H
#define QO_PLATFORM_WEB_PRESENTING_H

#include <stdint.h>

namespace web {

struct RunMode {
    bool stepped = false;
    unsigned last = 0;         // stepped: the last frame presented
    unsigned first_drawn = 0;  // stepped: frames before this one are not drawn
    uint64_t begin_at_ms = 0;  // in real time: the running time the first shown frame has
};

// Read from the page once, at the first call.
const RunMode& run_mode();

// Whenever a layer context becomes current: while frames that will not be
// shown are being made, it drops their drawing.
void apply_discard();

// The clock reading from which the demo's running time counts (the one
// just before the music starts).
void running_time_starts(uint64_t clock_ms);

// SwapBuffers: sends the frame on and shows it (or not) as the mode says.
void present_frame();

}  // namespace web

#endif
