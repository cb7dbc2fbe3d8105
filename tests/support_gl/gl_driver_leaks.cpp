// Mesa's GL and EGL drivers keep a few allocations until the process ends and are unloaded by
// SDL on shutdown, which leaves the leak checker with stacks it cannot name. Pinning them loaded
// (RTLD_NODELETE) keeps their names, and the suppressions below then match only driver frames
// (plus the D-Bus connection SDL keeps under a real X display, which audio tests share).
#include <dlfcn.h>

namespace {

struct PinDrivers {
    PinDrivers() {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char* l : libraries) dlopen(l, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} pinDrivers;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\nleak:libgallium\nleak:libX11.so\nleak:libdbus-1.so\n";
}
