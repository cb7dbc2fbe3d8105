// The save-file writer: every integer little-endian, strings prefixed by their length in 7-bit
// groups, floats as their IEEE 754 bits.
#include "platform/storage/nrbf_writer.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/core/compat/bit_cast.h"
#include "platform/storage/nrbf_format.h"

namespace pindrow {
namespace {

// Builds the save message front to back in one growing byte vector. WriteSaveFile appends each
// record in turn and nothing is patched afterwards, so the order of its calls is the file layout.
class Output {
public:
    void U8(uint8_t v) { bytes.push_back(v); }
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(u >> (8 * i)));
    }
    void F32(float v) { I32(static_cast<int32_t>(BitCast<uint32_t>(v))); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void String(std::string_view s) {
        auto length = static_cast<uint32_t>(s.size());
        // Low seven bits go first, and the high bit says another byte follows: 300 gives 0xAC,
        // then 0x02. An empty string is a single 0.
        while (length >= 0x80) {
            U8(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<uint8_t>(length));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<uint8_t> bytes;
};

}  // namespace

std::vector<uint8_t> WriteSaveFile(const SaveRecord& record) {
    Output out;
    // Room for the usual 234 bytes, so appending does not reallocate.
    out.bytes.reserve(256);

    out.U8(nrbf::kSerializedStreamHeader);
    out.I32(nrbf::kRootId);
    out.I32(-1);  // header id
    out.I32(1);   // major version
    out.I32(0);   // minor version

    out.U8(nrbf::kBinaryLibrary);
    out.I32(nrbf::kLibraryId);
    out.String(nrbf::kLibraryName);

    out.U8(nrbf::kClassWithMembersAndTypes);
    out.I32(nrbf::kRootId);
    out.String(nrbf::kPlayerDataClass);
    out.I32(nrbf::kPlayerDataMemberCount);
    for (const nrbf::MemberSpec& member : nrbf::kPlayerDataMembers) out.String(member.name);
    // All the category bytes come before all the type bytes; they are not interleaved per member.
    for (int i = 0; i < nrbf::kPlayerDataMemberCount; ++i) out.U8(nrbf::kPrimitive);
    for (const nrbf::MemberSpec& member : nrbf::kPlayerDataMembers) out.U8(member.type);
    out.I32(nrbf::kLibraryId);

    // Values carry no tags, so this order must match kPlayerDataMembers.
    ForEachSaveField(
        [&out](const char*, const char*, const auto& value) {
            using T = std::remove_cvref_t<decltype(value)>;
            // T has const and the reference stripped; otherwise neither test would match and a
            // float would be truncated by I32.
            if constexpr (std::is_same_v<T, bool>) {
                out.Bool(value);
            } else if constexpr (std::is_same_v<T, float>) {
                out.F32(value);
            } else {
                out.I32(value);
            }
        },
        record);

    out.U8(nrbf::kMessageEnd);
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(out.bytes);
}

}  // namespace pindrow
