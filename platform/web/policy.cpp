// The browser's policy: it refuses no window-system step, records nothing,
// and shows message boxes in the page, the run waiting in the page's turn
// until the person answers.
#include "platform/backend.h"
#include "platform/web/browser.h"
#include "platform/web/turns.h"

namespace platform {

bool step_fails(WindowStep) { return false; }

void record(const std::string&) {}

void before_present() {}

int show_message_box(HWND, const char* text, const char* caption, UINT type) {
    int answer = qo_web_message_box(text, caption, type);
    web::note_browser_turn();
    return answer;
}

}  // namespace platform
