// The save-file reader. Record order: header, any library records, the root object (a class
// record with its values, or a string), message end, end of input. A class is the player
// record when its name is "PlayerData" and its members are exactly the eleven of that record
// (matched by name, each with its primitive type).
#include "platform/storage/nrbf_reader.h"

#include <array>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "platform/core/compat/bit_cast.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_format.h"

namespace pindrow {
namespace {

using namespace std::string_literals;

std::string Num(int64_t v) { return std::to_string(v); }

// Forward-only reader over the input. The position moves only after Need has confirmed the bytes
// are there, so it can't pass the end and Remaining can't wrap below zero. Every failed check
// leaves through Fail as an NrbfError.
class Cursor {
public:
    explicit Cursor(std::span<const uint8_t> bytes) : bytes(bytes) {}

    size_t Offset() const { return at; }
    size_t Remaining() const { return bytes.size() - at; }

    [[noreturn]] void Fail(size_t offset, const std::string& expected) const { throw NrbfError(offset, expected); }

    // Fails unless `count` more bytes remain for `what`.
    void Need(size_t count, const char* what) const {
        // With 2 bytes left, Need(4, "root id") reports "root id (4 bytes), found only 2 bytes" at
        // the current position.
        if (Remaining() < count) {
            Fail(at, std::string(what) + " (" + Num(static_cast<int64_t>(count)) + " bytes), found " +
                         (Remaining() == 0 ? "the end of the input"s
                                           : "only " + Num(static_cast<int64_t>(Remaining())) + " bytes"));
        }
    }
    uint8_t U8(const char* what) {
        Need(1, what);
        return bytes[at++];
    }
    uint32_t U32(const char* what, size_t size = 4) {
        Need(size, what);
        uint32_t v = 0;
        // Least significant byte first: 01 02 00 00 gives 0x0201, which is 513. The shift works on
        // uint32_t because shifting a promoted byte into the sign bit of an int is best avoided.
        for (size_t i = 0; i < size && i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        at += size;
        return v;
    }
    // The bits are kept and reread as two's complement, so FF FF FF FF is -1.
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    void Skip(size_t size, const char* what) {
        Need(size, what);
        at += size;
    }
    // A length-prefixed string (length in 7-bit groups, at most 5 bytes), as a view of the input.
    std::string_view String(const char* what) {
        // Kept so that an oversized length is reported at its first prefix byte, not after it.
        const size_t start = at;
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8(what);
            // The fifth byte supplies bits 28 and up, so only its low three bits fit below 2^31.
            // The test also rejects a set continuation bit, which ends the loop after five bytes
            // at the latest.
            if (i == 4 && b > 0x07) Fail(at - 1, std::string("a length of ") + what + " below 2^31");
            // Low groups come first: 96 01 gives 0x16 + (1 << 7) = 22 + 128 = 150.
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        if (length > kNrbfMaxStringBytes) {
            Fail(start, std::string(what) + " of at most " + Num(kNrbfMaxStringBytes) + " bytes, found a length of " +
                            Num(length));
        }
        // Checked separately from Need so that the message can lead with the declared length. The
        // offset is the first byte after the prefix, where the text should start.
        if (Remaining() < length) {
            Fail(at, Num(length) + " bytes of " + what + ", found " +
                         (Remaining() == 0 ? "the end of the input"s
                                           : "only " + Num(static_cast<int64_t>(Remaining())) + " bytes"));
        }
        // No copy is made, so the view is valid only while the caller's input buffer is.
        std::string_view s(reinterpret_cast<const char*>(bytes.data() + at), length);
        at += length;
        return s;
    }

private:
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// What the class record declares about one member, plus where its value lies. The name points into
// the input. primitiveType stays 0 for a string member, since no primitive type byte is stored for
// it.
struct Member {
    std::string_view name;
    uint8_t binaryType = 0;
    uint8_t primitiveType = 0;
    size_t typeOffset = 0;   // where its binary type (string) or primitive type is declared
    size_t valueOffset = 0;
};

// Byte size of a fixed-size primitive, 0 for the variable ones (Char, Decimal), -1 for a type
// that cannot be a member (unknown, Null, String).
int PrimitiveSize(uint8_t type) {
    switch (type) {
        case nrbf::kBoolean: case nrbf::kByte: case nrbf::kSByte: return 1;
        case nrbf::kInt16: case nrbf::kUInt16: return 2;
        case nrbf::kInt32: case nrbf::kUInt32: case nrbf::kSingle: return 4;
        case nrbf::kDouble: case nrbf::kInt64: case nrbf::kUInt64: case nrbf::kTimeSpan: case nrbf::kDateTime: return 8;
        case nrbf::kChar: case nrbf::kDecimal: return 0;
        // Covers 0, 4 and everything above 16. ReadClass refuses these as soon as it reads the
        // type, so ReadValue can rely on a usable size.
        default: return -1;
    }
}

// The name of a primitive type, as the format names it.
std::string PrimitiveName(uint8_t type) {
    switch (type) {
        case nrbf::kBoolean: return "Boolean";
        case nrbf::kByte: return "Byte";
        case nrbf::kChar: return "Char";
        case nrbf::kDecimal: return "Decimal";
        case nrbf::kDouble: return "Double";
        case nrbf::kInt16: return "Int16";
        case nrbf::kInt32: return "Int32";
        case nrbf::kInt64: return "Int64";
        case nrbf::kSByte: return "SByte";
        case nrbf::kSingle: return "Single";
        case nrbf::kTimeSpan: return "TimeSpan";
        case nrbf::kDateTime: return "DateTime";
        case nrbf::kUInt16: return "UInt16";
        case nrbf::kUInt32: return "UInt32";
        case nrbf::kUInt64: return "UInt64";
        default: return "primitive type " + Num(type);
    }
}

// Single-use parser: the cursor, the root id and the id tables carry over from record to record,
// so one object reads one input. Malformed input throws, while a well-formed file that isn't a
// player record returns normally with no record filled in.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : in(bytes), bytes(bytes) {}

    SaveFileContents Read() {
        ReadHeader();
        SaveFileContents contents;
        for (;;) {
            const size_t at = in.Offset();
            const uint8_t type = in.U8("a record type");
            if (type == nrbf::kBinaryLibrary) {
                ReadLibrary(at);
            } else if (type == nrbf::kClassWithMembersAndTypes || type == nrbf::kSystemClassWithMembersAndTypes) {
                // Leaves the loop, since one root object is accepted and only the end record may
                // follow. Library records must therefore come before it.
                contents = ReadClass(type == nrbf::kClassWithMembersAndTypes);
                break;
            } else if (type == nrbf::kBinaryObjectString) {
                ReadObjectId("object id of the root string", true);
                in.String("string value");
                // A string root is valid input but has no class record, so a fixed name stands for
                // its class. The text itself is checked and dropped.
                contents.rootClass = "System.String";
                break;
            } else {
                in.Fail(at, "a library record (type 12) or the root object (class record of type 4 or 5, or a "
                            "string record of type 6), found record type " + Num(type));
            }
        }
        const size_t endAt = in.Offset();
        if (const uint8_t type = in.U8("the message end record (type 11)"); type != nrbf::kMessageEnd) {
            in.Fail(endAt, "the message end record (type 11), found record type " + Num(type));
        }
        // Trailing bytes are an error, so a file with a complete record followed by extra data is
        // refused as a whole.
        if (in.Remaining() != 0) {
            in.Fail(in.Offset(), "the end of the input after the message end record, found " +
                                     Num(static_cast<int64_t>(in.Remaining())) + " more bytes");
        }
        return contents;
    }

private:
    void ReadHeader() {
        if (const uint8_t type = in.U8("the serialization header record (type 0)"); type != nrbf::kSerializedStreamHeader) {
            in.Fail(0, "the serialization header record (type 0), found record type " + Num(type));
        }
        const size_t rootAt = in.Offset();
        // Read before any library so that ReadLibrary can refuse a library that reuses the root's
        // id.
        rootId = in.I32("root id");
        if (rootId == 0) in.Fail(rootAt, "a root id other than 0");
        in.I32("header id");
        const size_t majorAt = in.Offset();
        if (const int32_t major = in.I32("major version"); major != 1) in.Fail(majorAt, "major version 1, found " + Num(major));
        const size_t minorAt = in.Offset();
        if (const int32_t minor = in.I32("minor version"); minor != 0) in.Fail(minorAt, "minor version 0, found " + Num(minor));
    }

    void ReadLibrary(size_t recordAt) {
        // Tested before the store below, which keeps the index inside the fixed array.
        if (libraryCount == kNrbfMaxLibraries) in.Fail(recordAt, "at most " + Num(kNrbfMaxLibraries) + " library records");
        const size_t idAt = in.Offset();
        const int32_t id = in.I32("library id");
        if (id == 0 || IsLibrary(id) || id == rootId) in.Fail(idAt, "a new non-zero library id, found " + Num(id));
        libraries[libraryCount++] = id;
        in.String("library name");
    }

    bool IsLibrary(int32_t id) const {
        for (int i = 0; i < libraryCount; ++i) {
            if (libraries[i] == id) return true;
        }
        return false;
    }

    // Object ids of the root and of member strings: non-zero, unique; the first is the root.
    void ReadObjectId(const char* what, bool isRoot) {
        const size_t at = in.Offset();
        const int32_t id = in.I32(what);
        // The root must carry exactly the id promised in the header. It isn't put in stringIds,
        // because the check below compares against rootId directly.
        if (isRoot) {
            if (id != rootId) in.Fail(at, "the root id " + Num(rootId) + " as " + what + ", found " + Num(id));
            return;
        }
        // Libraries, the root and strings share one id space: with root 1 and library 2, a first
        // string may use 3 but not 0, 1 or 2.
        bool used = id == 0 || id == rootId || IsLibrary(id);
        for (int i = 0; i < stringIdCount && !used; ++i) used = stringIds[i] == id;
        if (used) in.Fail(at, std::string("a new non-zero id as ") + what + ", found " + Num(id));
        // Can't overflow: a member holds at most one string, and the array has room for the
        // maximum member count.
        stringIds[stringIdCount++] = id;
    }

    // Reads the parts in stored order: id, name, member count, all names, all binary types, the
    // primitive types, the library id for type 5, then all values. The order can't be changed,
    // since no part records where the next one starts.
    SaveFileContents ReadClass(bool withLibrary) {
        ReadObjectId("object id of the root object", true);
        const std::string_view className = in.String("class name");
        const size_t countAt = in.Offset();
        const int32_t count = in.I32("member count");
        // This bound keeps every later index inside the fixed members array; a negative count
        // would otherwise pass as an empty class.
        if (count < 0 || count > kNrbfMaxMembers) {
            in.Fail(countAt, "a member count from 0 to " + Num(kNrbfMaxMembers) + ", found " + Num(count));
        }
        std::array<Member, kNrbfMaxMembers> members;
        for (int i = 0; i < count; ++i) {
            const size_t nameAt = in.Offset();
            members[i].name = in.String("member name");
            // Unique names make the lookup by name in AsPlayerData unambiguous. The pairwise
            // search stays small because the count is capped.
            for (int j = 0; j < i; ++j) {
                if (members[j].name == members[i].name) in.Fail(nameAt, "a member name not used before in the class");
            }
        }
        for (int i = 0; i < count; ++i) {
            const size_t at = in.Offset();
            members[i].typeOffset = at;
            members[i].binaryType = in.U8("binary type of a member");
            if (members[i].binaryType != nrbf::kPrimitive && members[i].binaryType != nrbf::kString) {
                in.Fail(at, "binary type 0 (primitive) or 1 (string) of member " + Num(i) + ", found " +
                                Num(members[i].binaryType));
            }
        }
        for (int i = 0; i < count; ++i) {
            // Only primitive members have an entry in this second list. Binary types 0, 1, 0 are
            // followed by two bytes, belonging to members 0 and 2.
            if (members[i].binaryType != nrbf::kPrimitive) continue;
            const size_t at = in.Offset();
            // Replaces the offset of the binary type, so a later mismatch message points at the
            // byte that names the actual primitive type.
            members[i].typeOffset = at;
            members[i].primitiveType = in.U8("primitive type of a member");
            if (PrimitiveSize(members[i].primitiveType) < 0) {
                in.Fail(at, "a primitive type of a member value (1 to 16, not 4), found " + Num(members[i].primitiveType));
            }
        }
        if (withLibrary) {
            const size_t at = in.Offset();
            const int32_t library = in.I32("library id of the class");
            if (!IsLibrary(library)) in.Fail(at, "the id of an earlier library record, found " + Num(library));
        }
        for (int i = 0; i < count; ++i) {
            // Recorded before the value is consumed, because values vary in length and can't be
            // located afterwards by arithmetic. AsPlayerData reads from these offsets.
            members[i].valueOffset = in.Offset();
            ReadValue(members[i], i);
        }

        SaveFileContents contents;
        // Copied, so the result doesn't depend on the input buffer.
        contents.rootClass = std::string(className);
        if (className == nrbf::kPlayerDataClass) {
            if (!withLibrary) {
                contents.notPlayerData = "the root object is a system class record (type 4) named \"PlayerData\"";
            } else {
                // A mismatch here is not a parse failure: the record stays empty and the reason
                // goes into notPlayerData.
                contents.record = AsPlayerData(members, count, countAt, contents.notPlayerData);
            }
        }
        return contents;
    }

    // Checks one value and moves past it without keeping it. Decoding waits until the whole class
    // is known to match, so members of other classes need no storage.
    void ReadValue(const Member& member, int index) {
        if (member.binaryType == nrbf::kString) {
            const size_t at = in.Offset();
            const uint8_t type = in.U8("a string record (type 6) or null record (type 10)");
            // A null string is the single type byte, with no id or text after it.
            if (type == nrbf::kObjectNull) return;
            if (type != nrbf::kBinaryObjectString) {
                in.Fail(at, "a string record (type 6) or null record (type 10) for member " + Num(index) +
                                ", found record type " + Num(type));
            }
            ReadObjectId("object id of a string", false);
            in.String("string value");
            return;
        }
        switch (member.primitiveType) {
            case nrbf::kBoolean: {
                const size_t at = in.Offset();
                // Restricting the byte to 0 or 1 here means AsPlayerData can decode it with a
                // plain test against zero.
                if (const uint8_t b = in.U8("a Boolean value"); b > 1) {
                    in.Fail(at, "a Boolean value of 0 or 1 for member " + Num(index) + ", found " + Num(b));
                }
                return;
            }
            case nrbf::kChar: {
                // One UTF-8 encoded character.
                const size_t at = in.Offset();
                const uint8_t lead = in.U8("a Char value");
                // The lead byte gives the number of bytes still to come: 0x41 has none, 0xE2 has
                // two. A continuation byte such as 0x82 fits no pattern and gives -1, which must
                // be refused before the cast to size_t below.
                const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                                    : (lead & 0xF8) == 0xF0 ? 3 : -1;
                if (extra < 0) in.Fail(at, "the first byte of a UTF-8 character");
                in.Skip(static_cast<size_t>(extra), "the rest of a UTF-8 character");
                return;
            }
            // Decimal is stored as length-prefixed text, hence its size of 0 in PrimitiveSize.
            case nrbf::kDecimal:
                in.String("a Decimal value");
                return;
            default:
                // The size is 1, 2, 4 or 8 here: Boolean, Char and Decimal have their own cases
                // and unknown types were refused in ReadClass.
                in.Skip(static_cast<size_t>(PrimitiveSize(member.primitiveType)), "a member value");
        }
    }

    // Has no bounds check of its own. Callers must pass the offset of a four-byte value that
    // ReadValue has already stepped over.
    int32_t I32At(size_t at) const {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
        return static_cast<int32_t>(v);
    }
    // Reinterprets the bits instead of converting the number: 00 00 80 3F is 0x3F800000, which is
    // 1.0f.
    float F32At(size_t at) const { return BitCast<float>(static_cast<uint32_t>(I32At(at))); }

    // The record when the members are exactly those of the player record; else empty, with
    // `why` naming the first member that differs, what it is and where.
    std::optional<SaveRecord> AsPlayerData(const std::array<Member, kNrbfMaxMembers>& members, int count, size_t countAt,
                                           std::string& why) const {
        // With equal counts and unique names, finding every expected name below also proves that
        // there are no extra members.
        if (count != nrbf::kPlayerDataMemberCount) {
            why = "the class has " + Num(count) + " members at byte " + Num(static_cast<int64_t>(countAt)) + ", expected " +
                  Num(nrbf::kPlayerDataMemberCount);
            return std::nullopt;
        }
        std::array<size_t, nrbf::kPlayerDataMemberCount> at{};
        for (size_t k = 0; k < at.size(); ++k) {
            const nrbf::MemberSpec& spec = nrbf::kPlayerDataMembers[k];
            int found = -1;
            // File order doesn't matter; the search stops at the first match.
            for (int i = 0; i < count && found < 0; ++i) {
                if (members[i].name == spec.name) found = i;
            }
            if (found < 0) {
                why = "member \"" + std::string(spec.name) + "\" is missing";
                return std::nullopt;
            }
            const Member& member = members[found];
            if (member.binaryType != nrbf::kPrimitive || member.primitiveType != spec.type) {
                why = "member \"" + std::string(spec.name) + "\" is " +
                      (member.binaryType == nrbf::kPrimitive ? PrimitiveName(member.primitiveType) : std::string("a string")) +
                      " (type declared at byte " + Num(static_cast<int64_t>(member.typeOffset)) + "), expected " +
                      PrimitiveName(spec.type);
                return std::nullopt;
            }
            // Stored by position in kPlayerDataMembers, not by position in the file. If the first
            // expected member comes third in the file, at[0] holds the third value's offset.
            at[k] = member.valueOffset;
        }
        SaveRecord r;
        size_t k = 0;
        ForEachSaveField(
            [&](const char*, const char*, auto& member) {
                using T = std::remove_cvref_t<decltype(member)>;
                // Relies on ForEachSaveField visiting fields in the order that built
                // kPlayerDataMembers, so k picks the matching offset. Both take the type from the
                // field, so the check above guarantees the right width.
                const size_t offset = at[k++];
                if constexpr (std::is_same_v<T, bool>) {
                    member = bytes[offset] != 0;
                } else if constexpr (std::is_same_v<T, float>) {
                    member = F32At(offset);
                } else {
                    member = I32At(offset);
                }
            },
            r);
        return r;
    }

    Cursor in;
    // The same input as the cursor's, kept for reading at remembered offsets without moving the
    // cursor.
    std::span<const uint8_t> bytes;
    int32_t rootId = 0;
    std::array<int32_t, kNrbfMaxLibraries> libraries{};
    int libraryCount = 0;
    std::array<int32_t, kNrbfMaxMembers> stringIds{};
    int stringIdCount = 0;
};

}  // namespace

// The input must stay alive and unchanged during the call. NrbfError passes through to the caller.
SaveFileContents ReadSaveFile(std::span<const uint8_t> bytes) { return Reader(bytes).Read(); }

}  // namespace pindrow
