// Constants of the binary object serialisation format used by the save file: record types,
// binary member types and primitive types, with the values the format assigns them.
// Shared by the writer, the reader and their tests.
#pragma once

#include <cstdint>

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

// The members of the player record, in the order they are written.
inline constexpr MemberSpec kPlayerDataMembers[] = {
    {"level", kInt32},        {"highscore", kInt32},    {"coins", kInt32},
    {"maxEnergy", kSingle},   {"energyFillrate", kSingle}, {"maxSpeed", kSingle},
    {"acceleration", kSingle}, {"deceleration", kSingle}, {"vibration", kBoolean},
    {"tutorialPlayed", kBoolean}, {"failCounter", kInt32},
};
inline constexpr int kPlayerDataMemberCount = 11;

}  // namespace pindrow::nrbf
