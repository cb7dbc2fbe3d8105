// pindrow-save: the tester's tool for a data folder. `show-progress DIR` and `set-progress DIR`
// show and change the game's real progress (preferences.bin); `show FILE` and `write FILE` show
// and write the separate save file, which the game never reads its progress from. Faults are
// one line on stderr and exit status 1 (a bad command line: the parser's own non-zero status).
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include <CLI/CLI.hpp>

#include "platform/storage/save_record.h"
#include "progress_commands.h"
#include "tool_output.h"
#include "save_file_commands.h"

namespace {

using pindrow::SaveRecord;

// Accepts finite numbers only: the game never stores anything else.
CLI::Validator Finite() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            float value = 0;
            // Conversion alone is not enough: text such as "inf" converts to a float, so the
            // result is tested for finiteness as well.
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value)) return "a finite number is required";
            return {};
        },
        "finite");
}

// Accepts whole numbers of at least `least`; `what` says why in the refusal.
CLI::Validator AtLeast(int32_t least, const std::string& what) {
    return CLI::Validator(
        [least, what](std::string& text) -> std::string {
            // The parse is wider than the int32_t fields behind these options, so a value below
            // the 32-bit range still reaches the comparison: -3000000000 is refused with the
            // reason in `what`, not as something other than a number.
            int64_t value = 0;
            if (!CLI::detail::lexical_cast(text, value)) return "a whole number is required, found \"" + text + "\"";
            if (value < least) return text + " is refused: " + what;
            return {};
        },
        "at least " + std::to_string(least));
}

// "maxEnergy" -> "--max-energy".
std::string OptionName(const char* field) {
    std::string name = "--";
    for (const char* c = field; *c != '\0'; ++c) {
        // Each capital becomes a hyphen and its lower-case letter, so the field name is the single
        // source of the option's spelling. Other characters are copied unchanged.
        if (*c >= 'A' && *c <= 'Z') {
            name += '-';
            name += static_cast<char>(*c - 'A' + 'a');
        } else {
            name += *c;
        }
    }
    return name;
}

constexpr const char* kAbout =
    "Shows and changes a Pindrow data folder.\n"
    "The game keeps the player's progress (level, coins, high score, shots per turn) in\n"
    "preferences.bin in its data folder: show-progress and set-progress read and change it,\n"
    "through the same crash-safe store the game uses. Quit the game first: a running game\n"
    "writes its own values at its next save.\n"
    "The save file (Pindrow.save) is a separate PlayerData record that the game does not read\n"
    "its progress from: show and write only look at or replace that file, and do not change\n"
    "the game's progress.";

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{kAbout};
    // Exactly one subcommand must be given. The dispatch at the end relies on this: once the other
    // three are ruled out, `write` is the one that was parsed.
    app.require_subcommand(1);

    // The options keep references to the locals they are bound to, here and below, so these
    // variables must stay in scope until parsing is done.
    std::string progressFolder;
    CLI::App* showProgress =
        app.add_subcommand("show-progress", "Print the game's stored progress in a data folder as one line of JSON (null: not stored yet).");
    showProgress->add_option("DIR", progressFolder, "The data folder (holding preferences.bin)")->required();

    std::string setFolder;
    // An option that is not given leaves its optional empty. That keeps "store zero" apart from
    // "leave alone": `--coins 0` stores 0, while no --coins keeps the stored total.
    pindrow::save_tool::ProgressChange change;
    CLI::App* setProgress = app.add_subcommand(
        "set-progress", "Change the game's stored progress in a data folder (crash-safe, with the backup the game keeps); "
                        "prints the result.");
    setProgress->add_option("DIR", setFolder, "The data folder (holding preferences.bin); it must exist")->required();
    setProgress->add_option("--level", change.level, "Level number, counted from 1")->check(AtLeast(1, "levels are counted from 1"));
    setProgress->add_option("--highscore", change.highscore, "Best score")->check(AtLeast(0, "a score cannot be negative"));
    setProgress->add_option("--coins", change.coins, "Coin total")->check(AtLeast(0, "a coin count cannot be negative"));
    setProgress->add_option("--tutorial-played", change.tutorialPlayed, "The stored \"tutorialPlayed\" integer")
        ->check(AtLeast(0, "a count cannot be negative"));
    setProgress->add_option("--amount-of-shots", change.amountOfShots, "Shots per turn of the shooting mode")
        ->check(AtLeast(1, "a turn has at least one shot"));

    std::string showFile;
    CLI::App* show = app.add_subcommand("show", "Print the record of a save file (not the game's progress) as one line of JSON.");
    show->add_option("FILE", showFile, "The save file")->required();

    std::string writeFile;
    // This starts with the record's own defaults and parsing overwrites the fields that were
    // given, so what reaches WriteSaveFile is always a complete record.
    SaveRecord record;
    CLI::App* write = app.add_subcommand(
        "write", "Write a save file atomically (not the game's progress); fields not given take the defaults of a record "
                 "built without a player.");
    write->add_option("FILE", writeFile, "The save file to create or replace")->required();
    // One option is made per field that ForEachSaveField visits, so the command line follows the
    // record's field list without a second list to maintain.
    pindrow::ForEachSaveField(
        [write](const char* name, const char* meaning, auto& member) {
            using T = std::remove_cvref_t<decltype(member)>;
            // `member` is a reference into `record`, not a copy, so parsing writes straight into
            // the record. Taking it by value would bind the option to a variable that is gone when
            // the lambda returns.
            CLI::Option* option = write->add_option(OptionName(name), member, meaning);
            if constexpr (std::is_same_v<T, bool>) {
                // A bool is taken as an option with a value, not as a bare flag, so a field can be
                // set to false explicitly. The check narrows the accepted spellings to these two.
                option->check(CLI::IsMember({"true", "false"}));
                option->default_str(member ? "true" : "false");
            } else if constexpr (std::is_same_v<T, float>) {
                // The default text is read from the member now, before parsing, so the help shows
                // the record's initial value.
                option->check(Finite())->capture_default_str();
            } else {
                option->capture_default_str();
            }
        },
        record);

    try {
        // A request for help also leaves parse as a ParseError. The handler passes it to app.exit,
        // which prints the right text and gives status 0 for help and non-zero for a real fault.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    if (showProgress->parsed()) return pindrow::save_tool::ShowProgress(progressFolder);
    if (setProgress->parsed()) {
        // Every value option is optional to the parser, so `set-progress DIR` alone parses without
        // error. It is refused here, before the store is opened.
        if (change.Empty()) {
            return pindrow::save_tool::Fail("set-progress: nothing to change (give --level, --highscore, --coins, "
                                            "--tutorial-played or --amount-of-shots)");
        }
        return pindrow::save_tool::SetProgress(setFolder, change);
    }
    if (show->parsed()) return pindrow::save_tool::ShowSaveFile(showFile);
    return pindrow::save_tool::WriteSaveFile(writeFile, record);
}
