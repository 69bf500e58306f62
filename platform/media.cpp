// Media control strings: "open FILE", "play FILE", "stop FILE" and "close
// FILE" play one piece of music in the background. A file that is missing
// or cannot be played is reported in the result and otherwise changes
// nothing; stopping or closing what is not open is reported too.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/mci_command.h"

namespace {

std::vector<std::string> open_files;

bool is_open(const std::string& name) {
    return std::find(open_files.begin(), open_files.end(), name) != open_files.end();
}

MCIERROR open_file(const std::string& name) {
    if (is_open(name)) return 0;
    MCIERROR e = platform::media_load(name);
    if (e == 0) open_files.push_back(name);
    return e;
}

}  // namespace

MCIERROR mciSendStringA(LPCSTR command, LPSTR returnString, UINT returnLength, HWND) {
    if (returnString && returnLength) returnString[0] = '\0';
    platform::record(std::string("mci ") + (command ? command : ""));
    platform::MciCommand parsed;
    if (!platform::parse_mci_command(command, &parsed)) return platform::kMciUnrecognisedCommand;
    const std::string &verb = parsed.verb, &name = parsed.name;

    if (verb == "open") return open_file(name);
    if (verb == "play") return platform::media_play(name, open_file(name));
    if (verb == "stop") return is_open(name) ? platform::media_stop(name) : platform::kMciFileNotFound;
    if (verb == "close") {
        if (!is_open(name)) return platform::kMciFileNotFound;
        open_files.erase(std::find(open_files.begin(), open_files.end(), name));
        return platform::media_unload(name);
    }
    return platform::kMciUnrecognisedCommand;
}
