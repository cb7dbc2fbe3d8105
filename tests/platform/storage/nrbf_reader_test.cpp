// The save-file reader on good, foreign and broken input: every fault names its offset.
#include "platform/storage/nrbf_reader.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nrbf_message_builder.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_writer.h"

namespace pindrow {
namespace {

using testing::NrbfMessageBuilder;
using Member = NrbfMessageBuilder::Member;

// Offsets in the writer's output (library name "Pindrow").
constexpr size_t kLibraryAt = 17;
// The header takes 17 bytes (a type byte and four 32-bit fields) and the library record 13: type
// byte, 32-bit id, length byte and the seven letters of "Pindrow". 17 + 13 = 30, so a library name
// of another length moves this offset and all those below.
constexpr size_t kClassAt = 30;
constexpr size_t kClassNameLengthAt = kClassAt + 5;
// The name's length byte at 35 and the ten letters of "PlayerData" come first: 35 + 1 + 10 = 46.
constexpr size_t kMemberCountAt = kClassAt + 16;
// Skips the 32-bit count and the first two names with their length bytes, "level" (6) and
// "highscore" (10): 46 + 4 + 16 = 66, the length byte of "coins".
constexpr size_t kThirdNameAt = kMemberCountAt + 4 + 6 + 10;
// The eleven names with their length bytes fill 119 bytes from byte 50, and 50 + 119 = 169. From
// here on the offsets are plain numbers that do not follow the constants above, so a renamed or
// added member means recounting them.
constexpr size_t kBinaryTypesAt = 169;
constexpr size_t kPrimitiveTypesAt = 180;
// Eleven primitive type bytes end at 191, and the class's 32-bit library id fills the four bytes
// before the values.
constexpr size_t kValuesAt = 195;
// Nine 4-byte numbers and two one-byte Booleans make 38 bytes: 195 + 38 = 233.
constexpr size_t kEndAt = 233;

// Members not set here keep their defaults. Every value has a fixed width, so the offsets above
// hold whatever numbers are stored.
SaveRecord Sample() {
    SaveRecord r;
    r.level = 12;
    r.highscore = 900;
    r.coins = 33;
    r.maxEnergy = 0.1f;
    r.maxSpeed = 1e30f;
    r.deceleration = -0.0f;
    r.tutorialPlayed = true;
    r.failCounter = 2;
    return r;
}

// Runs the reader expecting a fault at `offset` whose text contains `expected`.
void ExpectFault(const std::vector<uint8_t>& bytes, size_t offset, const std::string& expected) {
    try {
        ReadSaveFile(bytes);
        // Reached only when nothing was thrown. An exception of another type leaves this function
        // and fails the test through gtest.
        ADD_FAILURE() << "read succeeded; expected a fault at byte " << offset;
    } catch (const NrbfError& error) {
        EXPECT_EQ(error.Offset(), offset) << error.what();
        EXPECT_NE(error.Expected().find(expected), std::string::npos) << error.what();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the text must open with the same offset that Offset() returns.
        EXPECT_EQ(std::string(error.what()).rfind("byte " + std::to_string(offset) + ": expected ", 0), 0u) << error.what();
    }
}

TEST(NrbfReader, ReadsWhatTheWriterWrote) {
    const SaveFileContents contents = ReadSaveFile(WriteSaveFile(Sample()));
    EXPECT_EQ(contents.rootClass, "PlayerData");
    // Stops the test here when there is no record, since the next line dereferences it.
    ASSERT_TRUE(contents.record);
    EXPECT_EQ(*contents.record, Sample());
}

// The class lists failCounter first and tutorialPlayed before vibration, unlike the writer. A
// reader that went by position would put 5 into level and swap the two Booleans.
TEST(NrbfReader, MatchesMembersByNameInAnyOrder) {
    std::vector<Member> members = {{"failCounter", 0, 8}, {"level", 0, 8},     {"highscore", 0, 8},
                                   {"coins", 0, 8},       {"maxEnergy", 0, 11}, {"energyFillrate", 0, 11},
                                   {"maxSpeed", 0, 11},   {"acceleration", 0, 11}, {"deceleration", 0, 11},
                                   {"tutorialPlayed", 0, 1}, {"vibration", 0, 1}};
    NrbfMessageBuilder m;
    m.Header().Library(2, "Elsewhere").Class("PlayerData", members);
    // Values follow the order declared above: failCounter 5, level 4, highscore 300, coins 20,
    // then five zero floats and the two Booleans.
    m.I32(5).I32(4).I32(300).I32(20);
    for (int i = 0; i < 5; ++i) m.I32(0);
    m.U8(0).U8(1).End();
    const SaveFileContents contents = ReadSaveFile(m.bytes);
    ASSERT_TRUE(contents.record);
    EXPECT_EQ(contents.record->failCounter, 5);
    EXPECT_EQ(contents.record->level, 4);
    EXPECT_EQ(contents.record->coins, 20);
    EXPECT_FALSE(contents.record->tutorialPlayed);
    EXPECT_TRUE(contents.record->vibration);
}

TEST(NrbfReader, FailsOnTruncationAtEveryByte) {
    const std::vector<uint8_t> whole = WriteSaveFile(Sample());
    // The full length is left out because that file is valid; length 0 covers the empty input.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
        try {
            ReadSaveFile(cut);
            ADD_FAILURE() << "a file cut to " << length << " bytes was read";
        } catch (const NrbfError& error) {
            // The fault lies at the cut, or at the start of the string or field it cuts into.
            EXPECT_LE(error.Offset(), length) << error.what();
            EXPECT_NE(std::string(error.what()).find("found"), std::string::npos) << error.what();
        }
    }
}

// One broken file, made by overwriting bytes of the valid sample. `at` and `offset` differ where
// the reader reports the start of a field or a later byte of it.
struct Fault {
    // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    size_t at;            // byte to change
    std::vector<uint8_t> with;  // bytes written there (replacing as many)
    size_t offset;        // reported offset
    const char* expected; // part of the reported expectation
};

class NrbfReaderFaultTest : public ::testing::TestWithParam<Fault> {};

TEST_P(NrbfReaderFaultTest, NamesOffsetAndExpectation) {
    std::vector<uint8_t> bytes = WriteSaveFile(Sample());
    const Fault& f = GetParam();
    // Overwrites in place without growing the vector, so `at` plus the number of bytes must stay
    // within the file. The length is unchanged and later fields keep their offsets.
    std::copy(f.with.begin(), f.with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(f.at));
    ExpectFault(bytes, f.offset, f.expected);
}

// String lengths are stored seven bits per byte, low bits first, with the high bit meaning that
// another byte follows. C8 01 is 72 + 128 = 200, while only 197 bytes remain after it. FF FF FF FF
// 07 gives 2147483647, which fits 31 bits and fails the 1024 limit; with 7F as the fifth byte the
// value overflows, so the fault moves to that byte. "level" can replace "coins" because both have
// five letters, and the duplicate is reported at the length byte in front.
INSTANTIATE_TEST_SUITE_P(
    Faults, NrbfReaderFaultTest,
    ::testing::Values(
        Fault{"HeaderRecordType", 0, {0x05}, 0, "serialization header record (type 0), found record type 5"},
        Fault{"RootIdZero", 1, {0, 0, 0, 0}, 1, "root id other than 0"},
        Fault{"MajorVersion", 9, {2}, 9, "major version 1, found 2"},
        Fault{"MinorVersion", 13, {1}, 13, "minor version 0, found 1"},
        Fault{"UnknownRecordType", kLibraryAt, {0x07}, kLibraryAt, "found record type 7"},
        Fault{"MessageEndBeforeRoot", kLibraryAt, {0x0B}, kLibraryAt, "found record type 11"},
        Fault{"LibraryIdZero", kLibraryAt + 1, {0, 0, 0, 0}, kLibraryAt + 1, "new non-zero library id"},
        Fault{"ObjectIdNotRoot", kClassAt + 1, {9}, kClassAt + 1, "root id 1 as object id"},
        Fault{"OversizedStringLength", kClassNameLengthAt, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, kClassNameLengthAt,
              "class name of at most 1024 bytes, found a length of 2147483647"},
        Fault{"StringLengthPastTheEnd", kClassNameLengthAt, {0xC8, 0x01}, kClassNameLengthAt + 2,
              "200 bytes of class name, found only"},
        Fault{"StringLengthOverflow", kClassNameLengthAt, {0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, kClassNameLengthAt + 4,
              "below 2^31"},
        Fault{"AbsurdMemberCount", kMemberCountAt, {0xFF, 0xFF, 0xFF, 0x7F}, kMemberCountAt,
              "member count from 0 to 64, found 2147483647"},
        Fault{"NegativeMemberCount", kMemberCountAt, {0xFF, 0xFF, 0xFF, 0xFF}, kMemberCountAt, "found -1"},
        Fault{"DuplicateMemberName", kThirdNameAt + 1, {'l', 'e', 'v', 'e', 'l'}, kThirdNameAt,
              "member name not used before"},
        Fault{"BinaryTypeObject", kBinaryTypesAt, {0x02}, kBinaryTypesAt, "binary type 0 (primitive) or 1 (string)"},
        Fault{"PrimitiveTypeNull", kPrimitiveTypesAt, {0x11}, kPrimitiveTypesAt, "primitive type"},
        Fault{"UnknownLibrary", kValuesAt - 4, {3}, kValuesAt - 4, "id of an earlier library record, found 3"},
        Fault{"BooleanTwo", kValuesAt + 32, {0x02}, kValuesAt + 32, "Boolean value of 0 or 1 for member 8, found 2"},
        Fault{"WrongEndRecord", kEndAt, {0x0C}, kEndAt, "message end record (type 11), found record type 12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReader, RejectsBytesAfterTheMessageEnd) {
    std::vector<uint8_t> bytes = WriteSaveFile(Sample());
    bytes.push_back(0);
    // The end record is the single byte at 233, so the surplus starts at 234.
    ExpectFault(bytes, kEndAt + 1, "end of the input after the message end record, found 1 more bytes");
}

TEST(NrbfReader, LimitsLibraryRecords) {
    NrbfMessageBuilder m;
    m.Header();
    // Fills the limit exactly with distinct ids, so the only fault left is one record too many.
    for (int i = 0; i < kNrbfMaxLibraries; ++i) m.Library(100 + i);
    // Taken before the extra record is added: the fault is expected at its type byte, not at its
    // id.
    const size_t extraAt = m.bytes.size();
    m.Library(99).Class("Other", {}).End();
    ExpectFault(m.bytes, extraAt, "at most 16 library records");
}

// Roots of other classes are well-formed messages that are simply not the player record; a root
// named "PlayerData" of another shape also says which member differs, how and where.
struct Foreign {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* rootClass;
    // Compared in full, so the offsets in these texts must match the bytes built below. It is
    // empty when the root has another class name.
    const char* why;  // the whole of SaveFileContents::notPlayerData
};

// The player record's members with member `changed` replaced.
std::vector<Member> PlayerMembersWith(size_t changed, Member replacement) {
    std::vector<Member> members = {{"level", 0, 8},        {"highscore", 0, 8},     {"coins", 0, 8},
                                   {"maxEnergy", 0, 11},   {"energyFillrate", 0, 11}, {"maxSpeed", 0, 11},
                                   {"acceleration", 0, 11}, {"deceleration", 0, 11}, {"vibration", 0, 1},
                                   {"tutorialPlayed", 0, 1}, {"failCounter", 0, 8}};
    // `changed` is an unchecked index from 0 to 10 in the writer's order; 2 is "coins".
    members[changed] = std::move(replacement);
    return members;
}

// Called while gtest registers the parameterized tests, before any test body runs.
std::vector<Foreign> ForeignRoots() {
    std::vector<Foreign> out;
    {
        NrbfMessageBuilder m;
        m.Header().Library().Class("Settings", {{"volume", 0, 11}, {"name", 1, 0}, {"note", 1, 0}, {"when", 0, 13}});
        // One value per member: a 4-byte float, a string record with id 5, a null record for
        // "note", and eight bytes for "when".
        m.I32(0).U8(6).I32(5).String("Ada").U8(10).I32(0).I32(0).End();
        out.push_back({"OtherClass", m.bytes, "Settings", ""});
    }
    {
        std::vector<Member> members = {{"level", 0, 8}, {"highscore", 0, 8}, {"coins", 0, 8}};
        NrbfMessageBuilder m;
        m.Header().Library().Class("PlayerData", members).I32(1).I32(2).I32(3).End();
        // The count sits at 46 in the writer's output; the library name "Other" is two letters
        // shorter than "Pindrow", which gives 44.
        out.push_back({"PlayerDataOfOtherShape", m.bytes, "PlayerData", "the class has 3 members at byte 44, expected 11"});
    }
    {
        // Same names, but "level" stored as a 64-bit integer.
        std::vector<uint8_t> bytes = WriteSaveFile(Sample());
        // "level" is the first member, so its type is the first primitive type byte.
        bytes[kPrimitiveTypesAt] = 9;
        // Widens the value to eight bytes to match. In little-endian order the added zeros are the
        // high half, so it still reads as 12 and the fields after it stay aligned.
        bytes.insert(bytes.begin() + kValuesAt + 4, {0, 0, 0, 0});
        out.push_back({"PlayerDataWithOtherTypes", bytes, "PlayerData",
                       "member \"level\" is Int64 (type declared at byte 180), expected Int32"});
    }
    {
        NrbfMessageBuilder m;
        m.Header().Library().Class("PlayerData", PlayerMembersWith(2, {"gold", 0, 8}));
        for (int i = 0; i < 8; ++i) m.I32(0);
        m.U8(1).U8(0).I32(0).End();
        out.push_back({"PlayerDataWithoutCoins", m.bytes, "PlayerData", "member \"coins\" is missing"});
    }
    {
        // "coins" as a string member: its binary type is declared among the binary types (from
        // byte 167, the library name "Other" being two bytes shorter than the writer's).
        NrbfMessageBuilder m;
        m.Header().Library().Class("PlayerData", PlayerMembersWith(2, {"coins", 1, 0}));
        // The string value is null here, a one-byte record in place of the four bytes of an
        // integer.
        m.I32(0).I32(0).U8(10);
        for (int i = 0; i < 5; ++i) m.I32(0);
        m.U8(1).U8(0).I32(0).End();
        out.push_back({"PlayerDataWithStringCoins", m.bytes, "PlayerData",
                       "member \"coins\" is a string (type declared at byte 169), expected Int32"});
    }
    {
        NrbfMessageBuilder m;
        // A system class record carries no library id, so the value 42 follows the type bytes
        // directly and no library record is needed.
        m.Header().U8(4).I32(1).String("PlayerData").I32(1).String("level").U8(0).U8(8).I32(42).End();
        out.push_back({"SystemClassNamedPlayerData", m.bytes, "PlayerData",
                       "the root object is a system class record (type 4) named \"PlayerData\""});
    }
    {
        NrbfMessageBuilder m;
        m.Header().U8(4).I32(1).String("System.Int32").I32(1).String("m_value").U8(0).U8(8).I32(42).End();
        out.push_back({"SystemClass", m.bytes, "System.Int32", ""});
    }
    {
        NrbfMessageBuilder m;
        m.Header().U8(6).I32(1).String("just text").End();
        out.push_back({"StringRoot", m.bytes, "System.String", ""});
    }
    return out;
}

class NrbfReaderForeignTest : public ::testing::TestWithParam<Foreign> {};

TEST_P(NrbfReaderForeignTest, ReadsAsNotAPlayerData) {
    const SaveFileContents contents = ReadSaveFile(GetParam().bytes);
    // These inputs must be read without an exception: a foreign root is a result, not a fault.
    EXPECT_FALSE(contents.record);
    EXPECT_EQ(contents.rootClass, GetParam().rootClass);
    EXPECT_EQ(contents.notPlayerData, GetParam().why);
}

INSTANTIATE_TEST_SUITE_P(Roots, NrbfReaderForeignTest, ::testing::ValuesIn(ForeignRoots()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NrbfReader, RejectsReusedStringIds) {
    NrbfMessageBuilder m;
    m.Header().Library().Class("Pair", {{"a", 1, 0}, {"b", 1, 0}});
    m.U8(6).I32(5).String("x");
    // Adds one to step over the string record's type byte, so the expected offset is that of the
    // repeated id.
    const size_t secondIdAt = m.bytes.size() + 1;
    m.U8(6).I32(5).String("y").End();
    ExpectFault(m.bytes, secondIdAt, "new non-zero id as object id of a string, found 5");
}

}  // namespace
}  // namespace pindrow
