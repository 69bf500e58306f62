// Music over SDL_mixer, one piece at a time in the background.
#include <SDL2/SDL_mixer.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "platform/sdl/sdl_family.h"

namespace {

struct Track {
    std::string name;
    Mix_Music* music;
};

std::vector<Track> tracks;
bool audio_open = false;

bool open_audio() {
    if (audio_open) return true;
    platform::ensure_cleanup();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 4096) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio_open = true;
    return true;
}

void close_audio() {
    if (!audio_open) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_open = false;
}

Track* find(const std::string& name) {
    for (Track& t : tracks)
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace

namespace platform {

MCIERROR media_load(const std::string& name) {
    if (find(name)) return 0;
    FILE* f = fopen(name.c_str(), "rb");
    if (!f) return kMciFileNotFound;
    fclose(f);
    if (!open_audio()) return kMciCannotLoadDriver;
    Mix_Music* music = Mix_LoadMUS(name.c_str());
    if (!music) {
        if (tracks.empty()) close_audio();
        return kMciCannotLoadDriver;
    }
    tracks.push_back(Track{name, music});
    return 0;
}

MCIERROR media_play(const std::string& name, MCIERROR loaded) {
    if (loaded) return loaded;
    Track* track = find(name);
    if (!track) return kMciCannotLoadDriver;  // released as the process ends
    return Mix_PlayMusic(track->music, 1) == 0 ? 0 : kMciCannotLoadDriver;
}

MCIERROR media_stop(const std::string&) {
    Mix_HaltMusic();
    return 0;
}

MCIERROR media_unload(const std::string& name) {
    for (size_t i = 0; i < tracks.size(); i++) {
        if (tracks[i].name != name) continue;
        Mix_HaltMusic();
        Mix_FreeMusic(tracks[i].music);
        tracks.erase(tracks.begin() + (long)i);
        break;
    }
    if (tracks.empty()) close_audio();
    return 0;
}

void release_media() {
    while (!tracks.empty()) media_unload(tracks.front().name);
    close_audio();
}

}  // namespace platform
