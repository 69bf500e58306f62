// What a window hears of the events a backend reports: the one translation
// every backend's events go through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted.h"

namespace {

std::vector<std::string> heard;

// Each message is recorded in hex as "message wParam lParam". WM_CLOSE returns 0 instead of
// reaching DefWindowProcA, which would destroy the window, so the fixture's window outlives a
// close and TearDown can still destroy it.
LRESULT CALLBACK recording(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    char line[64];
    snprintf(line, sizeof line, "0x%X 0x%X 0x%X", message, (unsigned)wParam, (unsigned)lParam);
    heard.push_back(line);
    return message == WM_CLOSE ? 0 : DefWindowProcA(window, message, wParam, lParam);
}

class BackendEvents : public ::testing::Test {
  protected:
    // The scripted backend is reset before the class is registered and the window made. heard is
    // cleared only after ShowWindow, so what creating and showing the window sent is not counted,
    // yet it sets the state that later events are compared against.
    void SetUp() override {
        scripted::reset();
        WNDCLASSA wc{};
        wc.lpfnWndProc = recording;
        wc.lpszClassName = "EventsTest";
        ASSERT_NE(RegisterClassA(&wc), 0);
        window = CreateWindowExA(0, "EventsTest", "", WS_POPUP, 0, 0, 320, 240, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
        ShowWindow(window, SW_SHOW);
        heard.clear();
    }
    void TearDown() override {
        DestroyWindow(window);
        UnregisterClassA("EventsTest", nullptr);
    }
    // What the window hears of these events at the next look at the queue.
    std::vector<std::string> hear(const std::vector<platform::Event>& events) {
        // hear posts every event before draining the queue, then dispatches everything except
        // WM_QUIT, so a test hears exactly what one look at the queue yields for those events.
        heard.clear();
        for (const platform::Event& e : events) scripted::post_event(e);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT) DispatchMessageA(&msg);
        return heard;
    }
    HWND window = nullptr;
};

platform::Event activation(bool active, bool minimised) {
    platform::Event e{platform::kActivation};
    e.active = active;
    e.minimised = minimised;
    return e;
}

platform::Event size(bool minimised, int width, int height) {
    platform::Event e{platform::kSize};
    e.minimised = minimised;
    e.width = width;
    e.height = height;
    return e;
}

platform::Event key(platform::EventKind kind, WPARAM vk, unsigned scan, bool repeat = false) {
    platform::Event e{kind};
    e.virtual_key = vk;
    e.scan_code = scan;
    e.repeat = repeat;
    return e;
}

TEST_F(BackendEvents, ActivationAndSizeAreToldOnlyWhenTheyChange) {
    EXPECT_EQ(hear({activation(true, false), size(false, 320, 240)}), std::vector<std::string>{})
        << "what showing the window told stands";
    // WM_ACTIVATE 0x6 carries WA_INACTIVE with the minimised flag in its high word (0x10000).
    // WM_SIZE 0x5 carries SIZE_MINIMIZED, which is 1, and a zero size.
    std::vector<std::string> minimised{"0x6 0x10000 0x0", "0x5 0x1 0x0"};
    EXPECT_EQ(hear({activation(false, true), size(true, 0, 0)}), minimised);
    // Repeating the same minimised state tells nothing.
    EXPECT_EQ(hear({activation(false, true), size(true, 0, 0)}), std::vector<std::string>{});
    // The size packs the width in the low word and the height in the high word: 640 is 0x280 and
    // 480 is 0x1E0, giving 0x1E00280.
    EXPECT_EQ(hear({activation(true, false), size(false, 640, 480)}),
              (std::vector<std::string>{"0x6 0x1 0x0", "0x5 0x0 0x1E00280"}));
}

TEST_F(BackendEvents, KeysCarryTheirCodeScanCodeAndStateBits) {
    // The lParam has a repeat count of 1 and scan code 30 (0x1E) in bits 16 to 23. A repeat adds
    // bit 30 (0x40000000), and a key up sets bits 30 and 31 (0xC0000000).
    EXPECT_EQ(hear({key(platform::kKeyDown, 'A', 30), key(platform::kKeyDown, 'A', 30, true),
                    key(platform::kKeyUp, 'A', 30)}),
              (std::vector<std::string>{"0x100 0x41 0x1E0001", "0x100 0x41 0x401E0001", "0x101 0x41 0xC01E0001"}));
    // A key without a code the window hears of is dropped; the next one is not.
    EXPECT_EQ(hear({key(platform::kKeyDown, 0xBA, 39), key(platform::kKeyDown, VK_ESCAPE, 1)}),
              std::vector<std::string>{"0x100 0x1B 0x10001"});
}

TEST_F(BackendEvents, TheCloseButtonIsTheSystemCommandAndTerminationAClose) {
    // A close button arrives as WM_SYSCOMMAND 0x112 with SC_CLOSE 0xF060. A termination skips the
    // system command and gives WM_CLOSE 0x10 alone.
    EXPECT_EQ(hear({platform::Event{platform::kCloseButton}}),
              (std::vector<std::string>{"0x112 0xF060 0x0", "0x10 0x0 0x0"}))
        << "the default procedure sends WM_CLOSE";
    EXPECT_EQ(hear({platform::Event{platform::kTerminate}}), std::vector<std::string>{"0x10 0x0 0x0"});
}

}  // namespace
