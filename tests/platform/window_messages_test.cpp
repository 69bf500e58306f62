// When a window's procedure hears of its size and activation, what closing it
// sends, and what a GL context's creation leaves current. The same tests run
// against our platform layer on Linux and against Windows itself (under Wine).
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// What the procedure under test heard, with the size or activation it carried.
std::vector<std::string> heard;

// Records WM_SIZE as the client width x height from lParam, and WM_ACTIVATE as the activation
// state and the minimized flag from wParam's two words. Every other message goes to
// DefWindowProcA.
LRESULT CALLBACK recording_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SIZE:
            heard.push_back("size " + std::to_string(LOWORD(lParam)) + "x" + std::to_string(HIWORD(lParam)));
            return 0;
        case WM_ACTIVATE:
            heard.push_back("activate " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
            return 0;
        case WM_CLOSE:
            heard.push_back("close");
            // The 7 is the code the close test reads back from WM_QUIT's wParam through drain.
            PostQuitMessage(7);
            // Returning here instead of passing WM_CLOSE on to DefWindowProcA leaves the window
            // alive, which is why the close test can still destroy it itself.
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// A window of the recording class with a client area of 320 x 240.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        heard.clear();
        WNDCLASSA wc;
        memset(&wc, 0, sizeof wc);
        // CS_OWNDC gives each window a device context of its own, which keeps the pixel format the
        // context test sets on it.
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
        wc.lpfnWndProc = recording_procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "QoRecording";
        // Each test registers the class afresh and TearDown unregisters it, so the next test's
        // registration is not refused as a duplicate.
        ASSERT_NE(RegisterClassA(&wc), 0);
    }
    void TearDown() override {
        // The window goes before the class, since a class cannot be unregistered while a window of
        // it exists. Draining afterwards dispatches what destruction queued, so the next test's
        // drain does not find it.
        if (window) DestroyWindow(window);
        drain();
        UnregisterClassA("QoRecording", GetModuleHandleA(nullptr));
    }
    void create(DWORD style, DWORD exStyle) {
        RECT rect = {0, 0, 320, 240};
        // Grows the rectangle by the frame that style and exStyle give, so that the client area,
        // not the whole window, is 320 x 240. This is why both styles expect "size 320x240".
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
        window = CreateWindowExA(exStyle, "QoRecording", "qo", style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                 rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
    }
    // Dispatches what waits in the queue; true when a quit message came, its code in *code.
    bool drain(int* code = nullptr) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Stops at WM_QUIT without dispatching it; anything queued behind it stays for the
            // next drain.
            if (msg.message == WM_QUIT) {
                if (code) *code = (int)msg.wParam;
                return true;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        return false;
    }
    HWND window = nullptr;
};

TEST_F(Window, PopupLearnsItsSizeWhileCreatedAndItsActivationWhenShown) {
    create(WS_POPUP, WS_EX_APPWINDOW);
    // A popup hears its size inside CreateWindowExA, before the call returns.
    EXPECT_EQ(heard, std::vector<std::string>{"size 320x240"});  // before any GL context can exist
    heard.clear();
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    // Showing, bringing to the foreground and focusing together give exactly one activation: state
    // 1, not minimized.
    EXPECT_EQ(heard, std::vector<std::string>{"activate 1 0"});
    heard.clear();
    drain();
    EXPECT_EQ(heard, std::vector<std::string>{}) << "nothing waits to resize the window later";
}

TEST_F(Window, OverlappedLearnsItsActivationThenItsSizeWhenShown) {
    create(WS_OVERLAPPEDWINDOW, WS_EX_APPWINDOW | WS_EX_WINDOWEDGE);
    // An overlapped window hears nothing while it is created; its size comes only on showing,
    // after activation.
    EXPECT_EQ(heard, std::vector<std::string>{});
    ShowWindow(window, SW_SHOW);
    EXPECT_EQ(heard, (std::vector<std::string>{"activate 1 0", "size 320x240"}));
    heard.clear();
    drain();
    EXPECT_EQ(heard, std::vector<std::string>{});
}

TEST_F(Window, CloseCommandSendsCloseAndTheQuitMessageComesLast) {
    create(WS_POPUP, WS_EX_APPWINDOW);
    ShowWindow(window, SW_SHOW);
    drain();
    heard.clear();
    // SC_CLOSE becomes a WM_CLOSE that is sent straight to the procedure, so "close" is heard
    // before anything is drained.
    DefWindowProcA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"close"});  // sent, not posted
    int code = -1;
    EXPECT_TRUE(drain(&code));
    EXPECT_EQ(code, 7);
    EXPECT_NE(DestroyWindow(window), 0) << "closing is the procedure's business: the window is still there";
    // Cleared so that TearDown does not destroy the window a second time.
    window = nullptr;
}

TEST_F(Window, TitlesAndFocusBelongToLiveWindowsOnly) {
    create(WS_POPUP, WS_EX_APPWINDOW);
    ShowWindow(window, SW_SHOW);
    drain();
    heard.clear();
    EXPECT_TRUE(SetWindowTextA(window, "Qo"));
    // A null window handle has no title to set, so the call fails.
    EXPECT_FALSE(SetWindowTextA(nullptr, "Qo"));
    SetFocus(window);
    EXPECT_EQ(GetFocus(), window);
    drain();
    EXPECT_EQ(heard, std::vector<std::string>{}) << "a title or focus set by the program is no news to it";
    EXPECT_TRUE(DestroyWindow(window));
    window = nullptr;
    EXPECT_EQ(GetFocus(), nullptr) << "a destroyed window keeps no focus";
}

TEST_F(Window, ContextIsCurrentOnlyOnceMadeCurrent) {
    create(WS_POPUP, WS_EX_APPWINDOW);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    PIXELFORMATDESCRIPTOR pfd;
    memset(&pfd, 0, sizeof pfd);
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 16;
    int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_NE(format, 0);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    HGLRC rc = wglCreateContext(dc);
    ASSERT_NE(rc, nullptr);
    // With no context current, glGetString returns null.
    EXPECT_EQ(glGetString(GL_VERSION), nullptr) << "creating a context does not make it current";
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_GE(depth, 16);
    // Releasing with two nulls leaves no context current, as the next check expects.
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_EQ(glGetString(GL_VERSION), nullptr);
    EXPECT_TRUE(wglDeleteContext(rc));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

}  // namespace
