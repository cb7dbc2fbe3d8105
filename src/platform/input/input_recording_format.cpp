// Text encoding of raw input frames (see the header for the grammar).
#include "platform/input/input_recording_format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/compat/float_chars.h"

namespace pindrow {
namespace {

// Turns one raw frame into a line of space-separated tokens and back. Encoding appends the frame
// time, window size, optional pad block and events in a fixed order; decoding walks that same
// order through a Tokens cursor, which the Take helpers advance. The first token that does not fit
// ends decoding, with a message built from the cursor's last index. A change to the layout has to
// be made on both sides.
void AppendFloat(std::string& out, float v) {
    char buffer[32];
    auto r = FloatToChars(buffer, buffer + sizeof buffer, v);
    out.push_back(' ');
    out.append(buffer, r.ptr);
}

void AppendInt(std::string& out, int32_t v) {
    out.push_back(' ');
    out += std::to_string(v);
}

// Holds views into the line rather than copies, so the line's characters must outlive this object
// and the tokens taken from it.
class Tokens {
public:
    explicit Tokens(std::string_view line) {
        std::size_t i = 0;
        while (i < line.size()) {
            std::size_t j = line.find(' ', i);
            if (j == std::string_view::npos) j = line.size();
            // Skips the empty piece between adjacent spaces, so extra, leading or trailing spaces
            // do not shift the token numbers.
            if (j > i) items.push_back(line.substr(i, j - i));
            i = j + 1;
        }
    }
    bool Done() const { return next >= items.size(); }
    std::string_view Peek() const { return Done() ? std::string_view() : items[next]; }
    // The next token (empty past the end); Index() then names it, 1-based.
    std::string_view Take() {
        // Set even when nothing is left, while next stays put: on a line of three tokens a fourth
        // Take reports index 4, the place where the missing token belonged.
        last = next + 1;
        return Done() ? std::string_view() : items[next++];
    }
    std::size_t Index() const { return last; }

private:
    std::vector<std::string_view> items;
    std::size_t next = 0;
    std::size_t last = 0;
};

// Returns false so that a caller can return the call itself. The index is that of the last token
// taken; a token only peeked at is not counted.
bool Fail(std::string& error, const Tokens& t, std::string_view what) {
    error = "token " + std::to_string(t.Index()) + ": expected " + std::string(what);
    return false;
}

bool TakeFloat(Tokens& t, float& out, std::string& error, std::string_view what) {
    std::string_view s = t.Take();
    float v = 0.0f;
    auto r = FloatFromChars(s.data(), s.data() + s.size(), v);
    // The whole token must be consumed: "12x" parses as 12 but leaves r.ptr at the x, so it is
    // refused. `out` is written only on success.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v))
        return Fail(error, t, what);
    out = v;
    return true;
}

bool TakeInt(Tokens& t, int32_t& out, std::string& error, std::string_view what) {
    std::string_view s = t.Take();
    int32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // A number outside 32 bits, such as 2147483648, comes back with an error code instead of
    // wrapping.
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return Fail(error, t, what);
    out = v;
    return true;
}

}  // namespace

std::string InputRecordingHeader() {
    return std::string(kInputRecordingMagic) + " " + std::to_string(kInputRecordingVersion) +
           "\n# one line per frame: T W H [pad LX LY] events (kd/ku KEY, bd/bu BUTTON, pd/pm/pu ID X Y, pc ID);"
           " T the frame time in seconds; pixels, origin bottom-left, y up\n";
}

std::string EncodeInputFrame(const RawInputFrame& frame, float frameSeconds) {
    std::string out;
    char buffer[32];
    // The first token bypasses AppendFloat, which would start the line with a space.
    auto r = FloatToChars(buffer, buffer + sizeof buffer, frameSeconds);
    out.append(buffer, r.ptr);
    AppendFloat(out, frame.screenSize.x);
    AppendFloat(out, frame.screenSize.y);
    if (frame.gamepadConnected) {
        out += " pad";
        AppendFloat(out, frame.leftStick.x);
        AppendFloat(out, frame.leftStick.y);
    }
    for (const RawInputEvent& e : frame.events) {
        switch (e.kind) {
            case RawInputKind::KeyDown: out += " kd "; out += KeyName(e.key); break;
            case RawInputKind::KeyUp: out += " ku "; out += KeyName(e.key); break;
            case RawInputKind::GamepadButtonDown: out += " bd "; out += GamepadButtonName(e.button); break;
            case RawInputKind::GamepadButtonUp: out += " bu "; out += GamepadButtonName(e.button); break;
            case RawInputKind::PointerDown:
            case RawInputKind::PointerMove:
            case RawInputKind::PointerUp:
                out += e.kind == RawInputKind::PointerDown ? " pd" : e.kind == RawInputKind::PointerMove ? " pm" : " pu";
                AppendInt(out, e.pointerId);
                AppendFloat(out, e.position.x);
                AppendFloat(out, e.position.y);
                break;
            case RawInputKind::PointerCancel:
                out += " pc";
                AppendInt(out, e.pointerId);
                break;
        }
    }
    return out;
}

bool DecodeInputFrame(std::string_view line, int version, RawInputFrame& frame, std::optional<float>& frameSeconds,
                      std::string& error) {
    // Clears what the caller's frame held before; otherwise events, which are appended below,
    // would pile up from line to line.
    frame = RawInputFrame{};
    frameSeconds.reset();
    Tokens t(line);
    // The version has to decide this, since both layouts start with plain numbers and the tokens
    // alone cannot tell a time from a width.
    if (version >= 2) {
        float seconds = 0.0f;
        if (!TakeFloat(t, seconds, error, "the frame time in seconds")) return false;
        if (seconds < 0.0f) return Fail(error, t, "a frame time of 0 s or more");
        frameSeconds = seconds;
    }
    if (!TakeFloat(t, frame.screenSize.x, error, "the window width")) return false;
    if (!TakeFloat(t, frame.screenSize.y, error, "the window height")) return false;
    if (frame.screenSize.x <= 0.0f || frame.screenSize.y <= 0.0f) return Fail(error, t, "a positive window size");
    // Peeked, not taken, because without a pad this token is already the first event. At the end
    // of the line Peek gives an empty view, which does not match.
    if (t.Peek() == "pad") {
        t.Take();
        frame.gamepadConnected = true;
        if (!TakeFloat(t, frame.leftStick.x, error, "the stick x")) return false;
        if (!TakeFloat(t, frame.leftStick.y, error, "the stick y")) return false;
    }
    // With "0.5 540 960 pd 7 10 20" the loop starts at token 4, reads id 7 and position (10, 20),
    // and ends. Without the 20 the error names token 7, a pointer y.
    while (!t.Done()) {
        const std::string_view word = t.Take();
        RawInputEvent e;
        if (word == "kd" || word == "ku") {
            // If the line ends after the word, Take yields an empty name, which matches no key, so
            // a cut-off event fails here.
            auto key = ParseKey(t.Take());
            if (!key) return Fail(error, t, "a key name");
            e = word == "kd" ? RawInputEvent::KeyDown(*key) : RawInputEvent::KeyUp(*key);
        } else if (word == "bd" || word == "bu") {
            auto button = ParseGamepadButton(t.Take());
            if (!button) return Fail(error, t, "a gamepad button name");
            e = word == "bd" ? RawInputEvent::PadDown(*button) : RawInputEvent::PadUp(*button);
        } else if (word == "pd" || word == "pm" || word == "pu") {
            e.kind = word == "pd" ? RawInputKind::PointerDown : word == "pm" ? RawInputKind::PointerMove : RawInputKind::PointerUp;
            if (!TakeInt(t, e.pointerId, error, "a pointer id")) return false;
            if (!TakeFloat(t, e.position.x, error, "a pointer x")) return false;
            if (!TakeFloat(t, e.position.y, error, "a pointer y")) return false;
        } else if (word == "pc") {
            e.kind = RawInputKind::PointerCancel;
            if (!TakeInt(t, e.pointerId, error, "a pointer id")) return false;
        } else {
            error = "token " + std::to_string(t.Index()) + ": expected an event (kd, ku, bd, bu, pd, pm, pu, pc)";
            return false;
        }
        frame.events.push_back(e);
    }
    return true;
}

}  // namespace pindrow
