// The rules the shared part of the platform keeps for every backend, driven
// through the scripted one: a step the backend refuses, the queue's order
// and filters, display settings and the media strings.
#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scripted.h"

namespace {

// Everything goes to the default procedure, because these tests look at return values, the queue
// and the journal rather than at what a window hears.
LRESULT CALLBACK quiet(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class PlatformRules : public ::testing::Test {
  protected:
    void SetUp() override {
        scripted::reset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = quiet;
        wc.lpszClassName = "RulesTest";
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    // reset comes first, so a step still set to fail, such as kDestroyWindow, cannot stop the
    // cleanup. The queue is drained last, so posted messages, including a quit, do not reach the
    // next test.
    void TearDown() override {
        scripted::reset();
        for (HWND w : made) DestroyWindow(w);
        UnregisterClassA("RulesTest", nullptr);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Only windows that were created are recorded for TearDown. A refused creation returns null
    // and leaves nothing to destroy.
    HWND window() {
        HWND w = CreateWindowExA(0, "RulesTest", "", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
        if (w) made.push_back(w);
        return w;
    }
    std::vector<HWND> made;
};

TEST_F(PlatformRules, ARefusedStepReturnsItsFailureAndTheNextTrySucceeds) {
    HWND w = window();
    ASSERT_NE(w, nullptr);
    HDC dc = GetDC(w);
    PIXELFORMATDESCRIPTOR pfd = scripted::gl_pixel_format();
    struct Step {
        platform::WindowStep step;
        std::function<bool()> succeeds;
    };
    // Each step is checked by its own success rule: GetDC must give back the same dc,
    // ChoosePixelFormat must return format 1, and ReleaseDC must return 1.
    const std::vector<Step> steps = {
        {platform::kCreateWindow, [&] { return window() != nullptr; }},
        {platform::kGetDC, [&] { return GetDC(w) == dc; }},
        {platform::kChoosePixelFormat, [&] { return ChoosePixelFormat(dc, &pfd) == 1; }},
        {platform::kSetPixelFormat, [&] { return SetPixelFormat(dc, 1, &pfd) != FALSE; }},
        {platform::kReleaseDC, [&] { return ReleaseDC(w, dc) == 1; }},
    };
    for (const Step& s : steps) {
        // A failure report names the step's enum value.
        SCOPED_TRACE(s.step);
        scripted::fail(s.step);
        EXPECT_FALSE(s.succeeds());
        scripted::fail(s.step, false);
        EXPECT_TRUE(s.succeeds());
    }
    // The context steps are run outside the loop because each one needs a context that an earlier
    // call succeeded in creating.
    scripted::fail(platform::kCreateContext);
    EXPECT_EQ(wglCreateContext(dc), nullptr);
    scripted::fail(platform::kCreateContext, false);
    HGLRC rc = wglCreateContext(dc);
    ASSERT_NE(rc, nullptr);
    scripted::fail(platform::kMakeCurrent);
    EXPECT_FALSE(wglMakeCurrent(dc, rc));
    scripted::fail(platform::kDeleteContext);
    EXPECT_FALSE(wglDeleteContext(rc));
    // reset clears every refused step at once, both kMakeCurrent and kDeleteContext, so the same
    // context can now be deleted.
    scripted::reset();
    EXPECT_TRUE(wglDeleteContext(rc));
    scripted::fail(platform::kDestroyWindow);
    EXPECT_FALSE(DestroyWindow(w)) << "the window stays, as does its class";
    // With the window still alive its class cannot be unregistered. TearDown resets and destroys
    // the window afterwards.
    EXPECT_FALSE(UnregisterClassA("RulesTest", nullptr));
}

TEST_F(PlatformRules, TheQueueFiltersByRangeKeepsWhatItOnlyPeeksAtAndQuitsLast) {
    HWND w = window();
    ASSERT_NE(w, nullptr);
    // The quit is posted before both events, yet it comes out last.
    PostQuitMessage(3);
    for (UINT message : {(UINT)WM_SIZE, (UINT)WM_KEYDOWN}) {
        platform::Event e{platform::kPostMessage};
        e.message = message;
        scripted::post_event(e);
    }
    MSG msg;
    // The range WM_KEYDOWN to WM_KEYUP skips WM_SIZE. PM_NOREMOVE leaves the key message in the
    // queue.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_NOREMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN);
    EXPECT_EQ(msg.hwnd, w);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_KEYDOWN) << "still there after a peek";
    // Once the key message is removed, nothing in the range is left for w.
    EXPECT_FALSE(PeekMessageA(&msg, w, WM_KEYDOWN, WM_KEYUP, PM_REMOVE));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_SIZE) << "the quit message waits for the rest";
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, (UINT)WM_QUIT);
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "and comes once";
}

TEST_F(PlatformRules, DisplaySettingsCheckTheModeAndARestoreIsToldOnce) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 1024;
    mode.dmPelsHeight = 768;
    mode.dmBitsPerPel = 32;
    // Flags of 0 are refused with DISP_CHANGE_FAILED, and 48 bits per pixel is a bad mode. Only
    // the 32-bit full-screen request is journaled.
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, 0), DISP_CHANGE_FAILED) << "only full screen is asked for";
    mode.dmBitsPerPel = 48;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_BADMODE);
    mode.dmBitsPerPel = 32;
    EXPECT_EQ(ChangeDisplaySettingsA(&mode, CDS_FULLSCREEN), DISP_CHANGE_SUCCESSFUL);
    // Two restores in a row both succeed, but the journal holds a single "restore".
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(ChangeDisplaySettingsA(nullptr, 0), DISP_CHANGE_SUCCESSFUL);
    EXPECT_EQ(scripted::journal_lines("display "), (std::vector<std::string>{"1024x768x32", "restore"}));
}

TEST_F(PlatformRules, MediaStringsOpenByNameAndSayWhatIsNotOpen) {
    char folder[] = "/tmp/qo-media-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    // The space in the file name is why the commands quote it.
    std::string tune = std::string(folder) + "/a tune.mp3";
    FILE* f = fopen(tune.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    std::string quoted = "\"" + tune + "\"";
    EXPECT_EQ(mciSendStringA(("play " + quoted).c_str(), nullptr, 0, nullptr), 0u) << "play opens it";
    // The unquoted name with extra spaces around it still matches the device that play opened.
    EXPECT_EQ(mciSendStringA(("stop  " + tune + " ").c_str(), nullptr, 0, nullptr), 0u) << "the same name";
    EXPECT_EQ(mciSendStringA(("close " + quoted).c_str(), nullptr, 0, nullptr), 0u);
    EXPECT_EQ(mciSendStringA(("close " + quoted).c_str(), nullptr, 0, nullptr), 275u) << "closed already";
    // Playing a file that does not exist gets the same 275 as closing a device twice.
    EXPECT_EQ(mciSendStringA((std::string("play ") + folder + "/none.mp3").c_str(), nullptr, 0, nullptr), 275u);
    // An unknown command and a null string both get 261.
    EXPECT_EQ(mciSendStringA("rewind x", nullptr, 0, nullptr), 261u);
    EXPECT_EQ(mciSendStringA(nullptr, nullptr, 0, nullptr), 261u);
    // Seven lines, one for each of the seven mciSendStringA calls above, including the null one.
    EXPECT_EQ(scripted::journal_lines("mci ").size(), 7u) << "every command is accounted for";
    remove(tune.c_str());
    rmdir(folder);
}

}  // namespace
