// Constants of the binary object serialisation format used by the save file: record types,
// binary member types and primitive types, with the values the format assigns them.
// Shared by the writer, the reader and their tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "platform/storage/save_record.h"

namespace pindrow::nrbf {

enum RecordType : uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
};

enum BinaryType : uint8_t {
    kPrimitive = 0,
    kString = 1,
};

enum PrimitiveType : uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
};

// Class name of the player record and the library name written with it.
inline constexpr const char* kPlayerDataClass = "PlayerData";
inline constexpr const char* kLibraryName = "Pindrow";
// Ids written by the writer: the root object and its library.
inline constexpr int32_t kRootId = 1;
inline constexpr int32_t kLibraryId = 2;

// One member of the player record as it appears in the class record.
struct MemberSpec {
    const char* name;
    PrimitiveType type;
};

// The primitive type a record member of type T is stored as.
template <class T>
constexpr PrimitiveType PrimitiveTypeOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return kBoolean;
    } else if constexpr (std::is_same_v<T, float>) {
        return kSingle;
    } else {
        static_assert(std::is_same_v<T, int32_t>, "the save record holds Int32, Single and Boolean members only");
        return kInt32;
    }
}

inline constexpr int kPlayerDataMemberCount = kSaveFieldCount;

// The members of the player record, in the order they are written (from ForEachSaveField).
inline constexpr std::array<MemberSpec, kPlayerDataMemberCount> kPlayerDataMembers = [] {
    std::array<MemberSpec, kPlayerDataMemberCount> members{};
    SaveRecord record;
    int i = 0;
    ForEachSaveField(
        [&](const char* name, const char*, auto& member) {
            members[static_cast<size_t>(i++)] = {name, PrimitiveTypeOf<std::remove_cvref_t<decltype(member)>>()};
        },
        record);
    return members;
}();

}  // namespace pindrow::nrbf
