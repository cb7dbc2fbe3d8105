// pindrow-save: `show FILE` prints the save file's record as one line of JSON; `write FILE
// [--field value ...]` writes one atomically, unnamed fields taking the defaults of a record
// built without a player. Faults are one line on stderr and exit status 1.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/storage/file_io.h"
#include "platform/storage/nrbf_error.h"
#include "platform/storage/nrbf_reader.h"
#include "platform/storage/nrbf_writer.h"
#include "save_record_json.h"

namespace {

using pindrow::SaveRecord;

// `text` with control and non-ASCII bytes as \xNN, for one-line messages.
std::string Printable(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

int Fail(const std::string& line) {
    std::cerr << "pindrow-save: " << line << '\n';
    return 1;
}

int Show(const std::string& file) {
    pindrow::FileContents contents = pindrow::ReadWholeFile(file, pindrow::kNrbfMaxFileBytes);
    if (!contents.status) return Fail("cannot read the save file: " + contents.status.message);
    try {
        const pindrow::SaveFileContents save = pindrow::ReadSaveFile(contents.bytes);
        if (!save.record) {
            return Fail(file + ": not a PlayerData: the root object is of class \"" + Printable(save.rootClass) + "\"");
        }
        std::cout << pindrow::SaveRecordJson(*save.record) << '\n';
        return 0;
    } catch (const pindrow::NrbfError& error) {
        return Fail(file + ": cannot decode: " + error.what());
    }
}

int Write(const std::string& file, const SaveRecord& record) {
    const pindrow::IoStatus status = pindrow::WriteFileAtomically(file, pindrow::WriteSaveFile(record));
    if (!status) return Fail("cannot write the save file: " + status.message);
    return 0;
}

// Accepts finite numbers only: the game never stores anything else.
CLI::Validator Finite() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            float value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return "a finite number is required";
            return {};
        },
        "finite");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Shows and writes Pindrow save files (one PlayerData record)."};
    app.require_subcommand(1);

    std::string showFile;
    CLI::App* show = app.add_subcommand("show", "Print the record of a save file as one line of JSON.");
    show->add_option("FILE", showFile, "The save file")->required();

    std::string writeFile;
    SaveRecord record;
    std::string vibration = record.vibration ? "true" : "false";
    std::string tutorialPlayed = record.tutorialPlayed ? "true" : "false";
    CLI::App* write = app.add_subcommand(
        "write", "Write a save file atomically; fields not given take the defaults of a record built without a player.");
    write->add_option("FILE", writeFile, "The save file to create or replace")->required();
    write->add_option("--level", record.level, "Level number")->capture_default_str();
    write->add_option("--highscore", record.highscore, "Best score")->capture_default_str();
    write->add_option("--coins", record.coins, "Coin total")->capture_default_str();
    write->add_option("--max-energy", record.maxEnergy, "maxEnergy (float)")->check(Finite())->capture_default_str();
    write->add_option("--energy-fillrate", record.energyFillrate, "energyFillrate (float)")->check(Finite())->capture_default_str();
    write->add_option("--max-speed", record.maxSpeed, "maxSpeed (float)")->check(Finite())->capture_default_str();
    write->add_option("--acceleration", record.acceleration, "acceleration (float)")->check(Finite())->capture_default_str();
    write->add_option("--deceleration", record.deceleration, "deceleration (float)")->check(Finite())->capture_default_str();
    write->add_option("--vibration", vibration, "Vibration switch")->check(CLI::IsMember({"true", "false"}))->capture_default_str();
    write->add_option("--tutorial-played", tutorialPlayed, "Tutorial played")->check(CLI::IsMember({"true", "false"}))->capture_default_str();
    write->add_option("--fail-counter", record.failCounter, "Failures in a row")->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (show->parsed()) return Show(showFile);
    record.vibration = vibration == "true";
    record.tutorialPlayed = tutorialPlayed == "true";
    return Write(writeFile, record);
}
