/*
 * Scores two byte buffers against each other, by their largest byte difference and their PSNR, and
 * gives the tests the plumbing they run on: shell commands whose output lines and exit status are
 * gathered, whole files read into memory, and a private temporary folder under TMPDIR (or /tmp). A
 * test makes the folder, runs programs that write pictures into it, reads them back, compares
 * them, then empties and removes the folder.
 */
#include "picture_compare.h"

#include <dirent.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

PictureDifference compare_pictures(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    PictureDifference d;
    // Pictures of different sizes, or empty ones, cannot be compared: they score minus infinity
    // and a difference of 256, one past any byte's, so both the PSNR check and the difference
    // check fail.
    if (a.size() != b.size() || a.empty()) {
        d.psnr = -std::numeric_limits<double>::infinity();
        d.max_difference = 256;
        return d;
    }
    double squares = 0;
    for (size_t i = 0; i < a.size(); i++) {
        int e = abs((int)a[i] - (int)b[i]);
        squares += (double)e * e;
        if (e > d.max_difference) d.max_difference = e;
    }
    double mse = squares / (double)a.size();
    // Equal pictures give an MSE of 0 and are scored infinite rather than dividing by zero. One
    // byte off by 1 in a 1024 x 768 RGB picture gives an MSE of 1/2359296, so 10 * log10(65025 *
    // 2359296) is about 112 dB.
    d.psnr = mse == 0 ? std::numeric_limits<double>::infinity() : 10 * log10(255.0 * 255.0 / mse);
    return d;
}

bool picture_varies(const std::vector<unsigned char>& rgb) {
    // Compares each whole pixel from the second on with the first; a trailing partial pixel is
    // skipped, and a picture of fewer than two pixels counts as not varying.
    for (size_t i = 3; i + 2 < rgb.size(); i += 3)
        if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) return true;
    return false;
}

ProgramRun run_program(const std::string& command) {
    ProgramRun run;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return run;
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t n;
    while ((n = getline(&line, &capacity, p)) > 0) {
        // Dropping the newline lets callers match lines as plain text, such as the "state "
        // prefix.
        if (line[n - 1] == '\n') line[n - 1] = '\0';
        run.lines.push_back(line);
    }
    free(line);
    int status = pclose(p);
    // A command killed by a signal reports -1, the same as a popen that failed, so a status of 0
    // means a normal exit with code 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<unsigned char> read_file_bytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

std::string scratch_directory(const char* tag) {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qo-fixedgl-" + tag + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp rewrites the Xs in place, which is why the pattern is copied into a writable,
    // NUL-terminated buffer. On failure the result is empty, and remove_scratch_directory ignores
    // an empty path.
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

// The tests write plain files straight into it.
void remove_scratch_directory(const std::string& path) {
    if (path.empty()) return;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, "..") != 0) unlink((path + "/" + e->d_name).c_str());
        closedir(d);
    }
    rmdir(path.c_str());
}
