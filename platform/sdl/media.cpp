// Music over SDL_mixer, one piece at a time in the background; the sound
// device is open while a file is loaded.
#include <SDL2/SDL_mixer.h>
#include <stdio.h>

#include <map>
#include <string>

#include "platform/sdl/sdl_family.h"

namespace {

// Each loaded file's music by its name; the sound device stays open only while this map holds at
// least one track.
std::map<std::string, Mix_Music*> tracks;
bool audio_open = false;

// Opening again while open does nothing; the process cleanup is installed before the audio
// subsystem starts, and if the mixer cannot open, the subsystem is shut again so a later load
// starts afresh.
bool open_audio() {
    if (audio_open) return true;
    platform::ensure_cleanup();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    audio_open = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) == 0;
    if (!audio_open) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return audio_open;
}

void close_audio_if_unused() {
    if (!audio_open || !tracks.empty()) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
}

}  // namespace

namespace platform {

// A name already loaded returns 0 without loading twice; the file is checked first so a missing
// one reports kMciFileNotFound rather than a driver error, and a failed load closes the device it
// opened.
MCIERROR media_load(const std::string& name) {
    if (tracks.count(name)) return 0;
    FILE* f = fopen(name.c_str(), "rb");
    if (!f) return kMciFileNotFound;
    fclose(f);
    Mix_Music* music = open_audio() ? Mix_LoadMUS(name.c_str()) : nullptr;
    if (music) tracks[name] = music;
    close_audio_if_unused();
    return music ? 0 : kMciCannotLoadDriver;
}

// An error from loading is passed straight back; a found track plays once.
MCIERROR media_play(const std::string& name, MCIERROR loaded) {
    if (loaded) return loaded;
    auto track = tracks.find(name);  // gone only once the process is ending
    return track != tracks.end() && Mix_PlayMusic(track->second, 1) == 0 ? 0 : kMciCannotLoadDriver;
}

MCIERROR media_stop(const std::string&) {
    Mix_HaltMusic();
    return 0;
}

// An unknown name changes nothing and still returns 0.
MCIERROR media_unload(const std::string& name) {
    auto track = tracks.find(name);
    if (track != tracks.end()) {
        Mix_HaltMusic();
        Mix_FreeMusic(track->second);
        tracks.erase(track);
    }
    close_audio_if_unused();
    return 0;
}

// Unloading each track empties the map; the last call closes a device left open with no tracks.
void release_media() {
    while (!tracks.empty()) media_unload(tracks.begin()->first);
    close_audio_if_unused();
}

}  // namespace platform
