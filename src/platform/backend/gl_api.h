// The OpenGL entry points the renderer calls: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL2) from the browser build's own headers. The renderer keeps to the
// subset both share, and GlProgram gives each shader the language line of the one in use.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
