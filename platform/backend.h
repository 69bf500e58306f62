// What the shared part of the platform layer asks of a backend: only what
// really differs between platforms. The shared part (windows.cpp,
// contexts.cpp, messages.cpp, events.cpp, clocks.cpp, media.cpp) defines
// every Windows function once over it and keeps the platform's rules: the
// message order, what repeats stay quiet, which steps may fail and how.
//
// Backends: sdl/ (the real program), web/ (the browser), and scripted/ (the
// test double: SDL's surfaces and contexts under a policy of scripted
// clocks, messages, answers and failures, with a journal). Nothing here
// names a type of SDL or of the browser: a backend's surfaces and contexts
// are its own records, known here only by pointer.
#ifndef QO_PLATFORM_BACKEND_H
#define QO_PLATFORM_BACKEND_H

#include <stdint.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace platform {

struct Surface;         // what a window is drawn on
struct SurfaceContext;  // a GL context for surfaces

// ---- Policy: what the test double changes, the others keep plain ----

// The window-system steps a backend may refuse: the test backend refuses
// them when a test asks it to, the others never do. kMakeCurrent is
// wglMakeCurrent with a context, kReleaseCurrent with none.
enum WindowStep {
    kRegisterClass, kChangeDisplaySettings, kCreateWindow, kGetDC, kChoosePixelFormat, kSetPixelFormat,
    kCreateContext, kMakeCurrent, kReleaseCurrent, kDeleteContext, kReleaseDC, kDestroyWindow, kUnregisterClass,
    kStepCount
};

// True when the backend refuses this step.
bool step_fails(WindowStep step);

// Records an observable action (a window, a title, a box, a media command),
// for a backend that keeps account of them; the others ignore it.
void record(const std::string& line);

// Called inside SwapBuffers once the frame's drawing is complete, just
// before the buffers are exchanged.
void before_present();

// Shows a modal message box owned by `owner` (a window, or null) and returns
// the button chosen (IDOK, IDYES, IDNO).
int show_message_box(HWND owner, const char* text, const char* caption, UINT type);

// ---- Surfaces and display modes ----

// The window system is up (started on first use); false when it cannot be.
bool window_system_up();

struct PixelFormat {
    int colour_bits, depth_bits, stencil_bits;
    bool double_buffered;
};

struct SurfaceRequest {
    const char* title;
    int width, height;  // the client area
    bool popup;         // borderless; otherwise a resizable frame
    bool fullscreen;    // a pop-up made while a full-screen mode is in force
    const PixelFormat* format;  // null until the window's pixel format is set
};

// A hidden surface, or null.
Surface* surface_create(const SurfaceRequest& wanted);
void surface_destroy(Surface* surface);
void surface_show(Surface* surface);
void surface_raise(Surface* surface);
void surface_minimise(Surface* surface);
// `surface` may be null: a window whose surface is not made yet.
void surface_set_title(Surface* surface, const char* title);
// The desktop's mode back on a surface shown in a full-screen mode.
void surface_leave_fullscreen(Surface* surface);

void show_cursor(bool shown);

// A full-screen mode for surfaces made from now on: DISP_CHANGE_SUCCESSFUL
// or DISP_CHANGE_BADMODE; the arguments are already checked.
LONG display_mode_set(int width, int height, int bits);
// After every surface has left full screen: the desktop's mode is back.
void display_mode_restored();

// ---- GL contexts ----

// A context for `surface`, not made current (whatever was current stays).
SurfaceContext* context_create(Surface* surface);
bool context_make_current(Surface* surface, SurfaceContext* context);
void context_release_current();
void context_delete(SurfaceContext* context);
// Finishes the frame on `surface` and shows it; calls before_present().
bool present(Surface* surface);

// ---- Events ----

// The native events, translated into the few the window procedure hears
// of: keys, the close button, a request to end the process, focus gained or
// lost or the window minimised, the client area's size, or a message the
// backend has for the window as it is.
enum EventKind { kKeyDown, kKeyUp, kCloseButton, kTerminate, kActivation, kSize, kPostMessage };

struct Event {
    EventKind kind;
    Surface* surface = nullptr;  // null: the focus window, else the first one
    WPARAM virtual_key = 0;      // keys: the virtual-key code
    unsigned scan_code = 0;      // keys
    bool repeat = false;         // kKeyDown: held down
    bool active = false;         // kActivation
    bool minimised = false;      // kActivation, kSize
    int width = 0, height = 0;   // kSize
    UINT message = 0;            // kPostMessage, with wParam and lParam
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Appends the events that came since the last call (the browser's turn, if
// one is due, is taken here).
void poll_events(std::vector<Event>& out);

// ---- Clocks ----

// The tick count (time since boot) and the multimedia time, in milliseconds.
uint64_t tick_count_ms();
uint64_t multimedia_time_ms();

// ---- Music: one file at a time, by its name ----

// MCI error codes: 0, or one of these.
const MCIERROR kMciUnrecognisedCommand = 261, kMciCannotLoadDriver = 266, kMciFileNotFound = 275;

// A file made ready to play: 0, kMciFileNotFound or kMciCannotLoadDriver.
MCIERROR media_load(const std::string& name);
// Asked to play `name`, whose media_load gave `loaded`: plays it if that is
// 0, and returns the command's result.
MCIERROR media_play(const std::string& name, MCIERROR loaded);
MCIERROR media_stop(const std::string& name);
MCIERROR media_unload(const std::string& name);

}  // namespace platform

#endif
