// WritePng: writes a captured frame as a PNG file through stb_image_write (the screenshot of
// --screenshot). Leans on GlRenderer's CapturedFrame.
#pragma once

#include <string>

namespace pindrow {

struct CapturedFrame;

// Writes `frame` to `path`; false with a reason in `error` when it cannot.
bool WritePng(const std::string& path, const CapturedFrame& frame, std::string& error);

}  // namespace pindrow
