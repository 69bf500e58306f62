// Music over WebAudio, started in step with the demo's running time, which
// counts from the tick-count reading just before "play". A file the browser
// cannot decode stays silent. A stepped run (a still) plays nothing.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/backend.h"
#include "platform/web/browser.h"
#include "platform/web/presenting.h"
#include "platform/web/web_clocks.h"

namespace platform {

MCIERROR media_load(const std::string& name) {
    struct stat st;
    if (stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return kMciFileNotFound;
    return 0;
}

// The running time starts with the request, heard or not.
MCIERROR media_play(const std::string& name, MCIERROR loaded) {
    web::running_time_starts(web::last_tick_count());
    if (loaded) return loaded;
    if (web::run_mode().stepped) return 0;
    char path[PATH_MAX];
    if (!realpath(name.c_str(), path)) return kMciFileNotFound;
    return qo_web_music_play(path, name.c_str(), (double)web::last_tick_count());
}

MCIERROR media_stop(const std::string& name) { return qo_web_music_stop(name.c_str()); }

MCIERROR media_unload(const std::string& name) { return qo_web_music_close(name.c_str()); }

}  // namespace platform
