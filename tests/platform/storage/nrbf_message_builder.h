// NrbfMessageBuilder: writes serialisation messages record by record, including malformed
// ones, for the reader's tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pindrow::testing {

// Appends records to one public buffer, each call returning the builder so that calls chain in
// message order. Ids, lengths and counts go out as given, unchecked, so a test can stop mid-record
// or edit the bytes to get a malformed message. Values after Class are added by the caller.
class NrbfMessageBuilder {
public:
    struct Member {
        std::string name;
        uint8_t binaryType;     // 0 primitive, 1 string
        uint8_t primitiveType;  // for primitives
    };

    NrbfMessageBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfMessageBuilder& I32(int32_t v) {
        // Lowest byte first: 258 gives 02 01 00 00, and -1 gives four FF bytes.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Length (7-bit groups) and the text.
    NrbfMessageBuilder& String(std::string_view s) {
        Length(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfMessageBuilder& Length(uint32_t length) {
        // Seven bits at a time, lowest first, the top bit meaning more follow: 300 becomes AC 02.
        while (length >= 0x80) {
            bytes.push_back(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        bytes.push_back(static_cast<uint8_t>(length));
        return *this;
    }
    NrbfMessageBuilder& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
    NrbfMessageBuilder& Library(int32_t id = 2, std::string_view name = "Other") { return U8(12).I32(id).String(name); }
    // A class-with-members-and-types record (type 5) without its values.
    NrbfMessageBuilder& Class(std::string_view name, const std::vector<Member>& members, int32_t id = 1,
                              int32_t library = 2) {
        U8(5).I32(id).String(name).I32(static_cast<int32_t>(members.size()));
        // Stored by column: all names, all binary types, then primitive types for primitive
        // members only.
        for (const Member& m : members) String(m.name);
        for (const Member& m : members) U8(m.binaryType);
        for (const Member& m : members) {
            if (m.binaryType == 0) U8(m.primitiveType);
        }
        return I32(library);
    }
    NrbfMessageBuilder& End() { return U8(11); }

    std::vector<uint8_t> bytes;
};

}  // namespace pindrow::testing
