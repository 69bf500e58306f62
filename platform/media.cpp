// Media control strings: "open FILE", "play FILE", "stop FILE" and "close
// FILE" play one piece of music in the background. A file that is missing
// or cannot be played is reported in the result and otherwise changes
// nothing; stopping or closing what is not open is reported too.
#include <ctype.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace {

// Without blanks around it, or its quotes.
std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isspace((unsigned char)s[b])) b++;
    while (e > b && isspace((unsigned char)s[e - 1])) e--;
    std::string t = s.substr(b, e - b);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    return t;
}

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
    // "VERB NAME"; a command that names nothing is not one.
    std::string text = trim(command ? command : "");
    size_t space = text.find(' ');
    std::string verb = text.substr(0, space), name = space == std::string::npos ? "" : trim(text.substr(space + 1));
    if (name.empty()) return platform::kMciUnrecognisedCommand;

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
