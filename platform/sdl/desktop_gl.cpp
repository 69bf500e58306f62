// Contexts that draw with the system's GL itself: nothing more to host.
#include "platform/sdl/sdl_family.h"

namespace platform {

void gl_host_attributes() {}
bool gl_host_create(void** host) {
    *host = nullptr;
    return true;
}
void gl_host_make_current(void*) {}
void gl_host_delete(void*) {}
void gl_host_flush() {}

}  // namespace platform
