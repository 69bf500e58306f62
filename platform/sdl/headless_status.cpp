// With no display to show it on, the run says that it is running: once a
// second, the time since its first frame and the frames a second, on one
// line rewritten in a terminal, every ten seconds otherwise.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "platform/sdl/sdl_family.h"

namespace platform {

namespace {

double seconds_now() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + ts.tv_nsec / 1e9;
}

void end_line() { fputc('\n', stderr); }

}  // namespace

void report_headless_frame() {
    static int headless = -1;
    static bool terminal = false;
    static double first = 0, last_report = 0;
    static unsigned frames = 0, frames_at_report = 0;
    if (headless < 0) {
        const char* driver = SDL_GetCurrentVideoDriver();
        headless = driver && strcmp(driver, "offscreen") == 0;
        terminal = isatty(STDERR_FILENO);
        first = last_report = seconds_now();
    }
    if (!headless) return;
    frames++;
    double now = seconds_now(), since = now - last_report;
    if (since < (terminal ? 1.0 : 10.0)) return;
    if (terminal && frames_at_report == 0) atexit(end_line);  // the rewritten line ends with the run
    unsigned running = (unsigned)(now - first);
    fprintf(stderr, "%sQo is running: %u:%02u, %.0f fps%s", terminal ? "\r" : "", running / 60, running % 60,
            (frames - frames_at_report) / since, terminal ? "  " : "\n");
    fflush(stderr);
    last_report = now;
    frames_at_report = frames;
}

}  // namespace platform
