// PNG output. libstb ships the stb_image_write implementation, so only the header is included.
#include "platform/backend/png_writer.h"

#include <cerrno>
#include <cstring>

#include <stb/stb_image_write.h>

#include "platform/backend/gl_renderer.h"

namespace pindrow {

bool WritePng(const std::string& path, const CapturedFrame& frame, std::string& error) {
    // Four bytes per pixel with no row padding, so a 2 by 2 frame must hold exactly 16 bytes.
    // Widening before multiplying keeps large sizes from overflowing int.
    if (frame.width <= 0 || frame.height <= 0 || frame.rgba.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4) {
        error = "no frame was captured";
        return false;
    }
    // Cleared first so that an older failure's reason cannot end up in the message below.
    errno = 0;
    if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, frame.rgba.data(), frame.width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace pindrow
