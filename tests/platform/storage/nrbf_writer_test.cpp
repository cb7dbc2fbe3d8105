// The save-file writer: its output, field by field, against bytes written out by hand.
#include "platform/storage/nrbf_writer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/storage/nrbf_reader.h"

namespace pindrow {
namespace {

// One stretch of the expected file. The name appears only in failure messages, to show which field
// went wrong.
struct Field {
    const char* name;
    std::vector<uint8_t> bytes;
};

// A length byte followed by the text.
std::vector<uint8_t> Lps(const std::string& text) {
    // A single length byte is enough for texts of up to 127 bytes; longer ones would need the
    // multi-byte length form, which this helper does not build.
    std::vector<uint8_t> out{static_cast<uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The numbers make byte order and sign visible: 1234 is 0x04D2 and is stored as D2 04 00 00, -2
// becomes FE FF FF FF, and 1.5f is 0x3FC00000, stored as 00 00 C0 3F.
TEST(NrbfWriter, WritesTheFiveRecordsByteForByte) {
    SaveRecord record;
    record.level = 7;
    record.highscore = 1234;
    record.coins = -2;
    record.maxEnergy = 1.5f;
    record.energyFillrate = 0.25f;
    record.maxSpeed = -3.0f;
    record.acceleration = 0.0f;
    record.deceleration = 100.0f;
    // The two neighbouring Booleans differ, so writing them in the wrong order would show.
    record.vibration = false;
    record.tutorialPlayed = true;
    // Four different bytes, expected in the file as 04 03 02 01.
    record.failCounter = 0x01020304;

    const std::vector<Field> expected = {
        // 1. Serialization header.
        {"header record type", {0x00}},
        {"root id", {0x01, 0x00, 0x00, 0x00}},
        {"header id", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"major version", {0x01, 0x00, 0x00, 0x00}},
        {"minor version", {0x00, 0x00, 0x00, 0x00}},
        // 2. Binary library.
        {"library record type", {0x0C}},
        {"library id", {0x02, 0x00, 0x00, 0x00}},
        {"library name", Lps("Pindrow")},
        // 3. Class with members and types.
        {"class record type", {0x05}},
        {"object id", {0x01, 0x00, 0x00, 0x00}},
        {"class name", Lps("PlayerData")},
        {"member count", {0x0B, 0x00, 0x00, 0x00}},
        {"name level", Lps("level")},
        {"name highscore", Lps("highscore")},
        {"name coins", Lps("coins")},
        {"name maxEnergy", Lps("maxEnergy")},
        {"name energyFillrate", Lps("energyFillrate")},
        {"name maxSpeed", Lps("maxSpeed")},
        {"name acceleration", Lps("acceleration")},
        {"name deceleration", Lps("deceleration")},
        {"name vibration", Lps("vibration")},
        {"name tutorialPlayed", Lps("tutorialPlayed")},
        {"name failCounter", Lps("failCounter")},
        {"binary types (all primitive)", std::vector<uint8_t>(11, 0x00)},
        {"primitive types", {0x08, 0x08, 0x08, 0x0B, 0x0B, 0x0B, 0x0B, 0x0B, 0x01, 0x01, 0x08}},
        {"class library id", {0x02, 0x00, 0x00, 0x00}},
        // 4. Member values.
        {"level", {0x07, 0x00, 0x00, 0x00}},
        {"highscore", {0xD2, 0x04, 0x00, 0x00}},
        {"coins", {0xFE, 0xFF, 0xFF, 0xFF}},
        {"maxEnergy", {0x00, 0x00, 0xC0, 0x3F}},
        {"energyFillrate", {0x00, 0x00, 0x80, 0x3E}},
        {"maxSpeed", {0x00, 0x00, 0x40, 0xC0}},
        {"acceleration", {0x00, 0x00, 0x00, 0x00}},
        {"deceleration", {0x00, 0x00, 0xC8, 0x42}},
        {"vibration", {0x00}},
        {"tutorialPlayed", {0x01}},
        {"failCounter", {0x04, 0x03, 0x02, 0x01}},
        // 5. Message end.
        {"message end", {0x0B}},
    };

    const std::vector<uint8_t> written = WriteSaveFile(record);
    size_t at = 0;
    for (const Field& field : expected) {
        // Must stop the test, as the next line would otherwise build iterators past the end of the
        // output.
        ASSERT_LE(at + field.bytes.size(), written.size()) << "file ends inside " << field.name;
        EXPECT_EQ(std::vector<uint8_t>(written.begin() + at, written.begin() + at + field.bytes.size()), field.bytes)
            << field.name << " at byte " << at;
        // Advances by the expected length even after a mismatch, so one wrong value is reported
        // alone, while a field of the wrong length also upsets those after it.
        at += field.bytes.size();
    }
    // The loop checks only that the output is long enough; this catches anything beyond the last
    // field.
    EXPECT_EQ(at, written.size()) << "extra bytes after the message end";
    // Header 17, library 13, class 165, values 38 and end record 1 add up to 234. The reader
    // tests' fixed offsets rest on the same layout.
    EXPECT_EQ(written.size(), 234u);

    // Compares the optional record with the original, so a file read as some other class fails
    // here too.
    EXPECT_EQ(ReadSaveFile(written).record, record);
}

// Pins the defaults that a new player starts from: level is 1 and vibration is on, not zero and
// false. A changed default has to be changed here as well.
TEST(NrbfWriter, DefaultRecordIsThatOfNoPlayer) {
    const SaveRecord record;
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.highscore, 0);
    EXPECT_EQ(record.coins, 0);
    EXPECT_TRUE(record.vibration);
    EXPECT_FALSE(record.tutorialPlayed);
    // The untouched defaults must also survive writing and reading.
    EXPECT_EQ(ReadSaveFile(WriteSaveFile(record)).record, record);
}

}  // namespace
}  // namespace pindrow
