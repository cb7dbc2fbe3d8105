// The tuning file's schema, read off one table that binds each JSON value to its SceneStyle field
// with its range and meaning; the defaults are the built-in style's. Reading checks the file
// against the schema and then lays every sound value over the defaults.
#include "content/scene/scene_style.h"

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/schema/json_text.h"
#include "content/schema/schema_checker.h"
#include "platform/storage/file_io.h"

namespace pindrow {
namespace {

using nlohmann::json;

// Tuning files are small; anything this big is not one.
constexpr std::size_t kMaxTuningBytes = 1u << 20;

// A float as its shortest decimal, so that defaults read as they were written (0.35, not 0.3499).
json Decimal(float v) {
    // Six significant digits are what a float can carry reliably, so the digits that only come
    // from widening to double are dropped: 0.35f widens to 0.34999999..., prints as "0.35", and is
    // parsed back to the double nearest 0.35. The longest text this format gives, such as
    // "-1.17549e-38", fits well within 32 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
    // Printing and parsing both follow the C locale's decimal point, so the text made above is
    // always read back whole.
    return std::stod(text);
}

// These overloads are picked by the type of the style field a binding names. Bind calls them from
// a template, and for plain types such as float or int the lookup sees just what is declared above
// it, so a new field type needs its ToJson and FromJson placed before Bind.
json ToJson(float v) { return Decimal(v); }
json ToJson(int v) { return v; }
// Serves vectors of any length, colours among them: the size comes from the type, so a vec2
// becomes an array of two numbers and a colour one of four, alpha included.
template <int N>
json ToJson(const glm::vec<N, float>& v) {
    json a = json::array();
    for (int i = 0; i < N; ++i) a.push_back(Decimal(v[i]));
    return a;
}
// Has to stand below the vector template, which it calls for each colour. The result is an array
// of arrays, the same shape that the matching FromJson reads.
json ToJson(const std::vector<Color>& v) {
    json a = json::array();
    for (const Color& c : v) a.push_back(ToJson(c));
    return a;
}
json ToJson(const std::vector<std::string>& v) { return v; }

// None of the FromJson overloads tests what it is given: get throws when the JSON value has
// another type, such as a string. They rely on LoadSceneStyle calling them just for values the
// checker found no fault in.
void FromJson(const json& j, float& v) { v = static_cast<float>(j.get<double>()); }
// get<int> would silently cut off a fraction, so each int field in the table is bound with Whole
// and not with Num.
void FromJson(const json& j, int& v) { v = j.get<int>(); }
// Overwrites a vector in place, component by component. The alpha is reset before the loop, so a
// colour given as three numbers becomes opaque and does not inherit the default's alpha: [1, 0, 0]
// for meter.winTick ends with alpha 1, not the built-in 0.95.
template <int N>
void FromJson(const json& j, glm::vec<N, float>& v) {
    // A colour may leave out its alpha (1).
    if constexpr (N == 4) v.a = 1.0f;
    // Bounded by both lengths: a short array leaves the later components as they were, and surplus
    // entries of a long one are not written past the vector's end.
    for (std::size_t i = 0; i < j.size() && i < static_cast<std::size_t>(N); ++i) v[static_cast<int>(i)] = static_cast<float>(j[i].get<double>());
}
void FromJson(const json& j, std::vector<Color>& v) {
    // The file's list replaces the default list and is not added to it: three gradient colours in
    // the file leave three stops, not the eleven built-in ones plus three.
    v.clear();
    for (const json& c : j) {
        Color color;
        FromJson(c, color);
        v.push_back(color);
    }
}
// Replaces the whole list of words as well, so a file that wants to add one word of praise has to
// repeat the others.
void FromJson(const json& j, std::vector<std::string>& v) { v = j.get<std::vector<std::string>>(); }

// One value of the file: where it is, what it may be, and the style field it sets.
struct Binding {
    // Held as a bare pointer, as are key and meaning, so the text must outlive the table; the
    // string literals in the rows do. Section and key together also form the path under which
    // faults are looked up, for example /runner/speed.
    const char* section;
    const char* key;
    // The schema node for this one value. TuningSchema hangs it under its section, and it is what
    // the file's value is checked against before set may run.
    SchemaRef node;
    const char* meaning;
    // Reads the field out of a style as JSON. TuningSchema calls it on a default style, which is
    // why no row has to state its default.
    std::function<json(const SceneStyle&)> get;
    // Writes an already checked JSON value into the field. It does no range check of its own.
    std::function<void(SceneStyle&, const json&)> set;
};

// Makes one row from an accessor that returns a reference to the field. Field is deduced from a
// plain function pointer, and a lambda would not match that parameter; the leading + in
// STYLE_FIELD turns the lambda into a pointer first. From Field the compiler then picks the ToJson
// and FromJson overloads, so a row need not name its type.
template <class Field>
Binding Bind(const char* section, const char* key, Field& (*field)(SceneStyle&), SchemaRef node, const char* meaning) {
    auto get = [field](const SceneStyle& s) {
        // The accessor takes a mutable style while get receives a const one, so it works on a
        // copy. This copies the whole style, lists included, for a single value; that is bearable
        // because TuningSchema reads each default just once.
        SceneStyle copy = s;
        return ToJson(field(copy));
    };
    // Here the accessor gets the caller's own style, so the reference it returns is the real field
    // and FromJson writes straight into it.
    auto set = [field](SceneStyle& s, const json& j) { FromJson(j, field(s)); };
    return {section, key, std::move(node), meaning, get, set};
}

// For float fields. The limits are in the unit the file uses, and the built-in default should lie
// between them, since the schema shows both side by side.
SchemaRef Num(double min, double max) { return schema::Number(min, max); }
SchemaRef Whole(double min, double max) { return schema::Integer(min, max); }
// schema::Color is the schema's node for a colour, not the Color type that the style's fields
// hold.
SchemaRef Rgba() { return schema::Color(); }
// n must match the field's vector length, 3 for camera.offset or 2 for meter.barSize, because
// FromJson leaves components without a number unchanged. One pair of limits serves the whole list,
// so an order between its entries, as in burstLifetime, has to be checked in CheckTogether.
SchemaRef Sizes(std::size_t n, double min, double max) { return schema::Numbers(n, min, max, "a list of numbers"); }

// The field of SceneStyle a binding sets.
#define STYLE_FIELD(path) +[](SceneStyle& s) -> auto& { return s.path; }

// The one table that both the schema and the loader walk, so a value added here is checked,
// documented and loaded at once. Rows of one section must stay next to each other, because
// TuningSchema starts a new group whenever the section name changes, and a new section also needs
// an entry in its map of meanings.
const std::vector<Binding>& Bindings() {
    // Built on the first call and shared from then on. A key need not be spelled like its field:
    // the file is flat within a section, so "coinBurstCount" sets effects.coinBurst.count and
    // "puffSpeed" sets juice.puff.speed.
    static const std::vector<Binding> bindings = {
        Bind("runner", "speed", STYLE_FIELD(runner.speed), Num(0.5, 100), "walking speed along the waypoints, units per second"),
        Bind("runner", "rotationSpeed", STYLE_FIELD(runner.rotationSpeed), Num(0, 100), "turning rate toward the next waypoint"),
        Bind("runner", "steeringSpeed", STYLE_FIELD(runner.steeringSpeed), Num(0, 10), "sideways units per window pixel of drag, per second"),
        Bind("runner", "corridor", STYLE_FIELD(runner.corridor), Num(0, 5), "how far the model may move off the middle"),
        Bind("runner", "leanDegrees", STYLE_FIELD(runner.leanDegrees), Num(0, 90), "the model's lean while it moves sideways"),
        Bind("runner", "leanRate", STYLE_FIELD(runner.leanRate), Num(0, 10000), "how fast the lean turns, degrees per second"),
        Bind("runner", "leanEasing", STYLE_FIELD(runner.leanEasing), Num(0, 100), "how fast the lean eases back"),

        Bind("camera", "offset", STYLE_FIELD(camera.offset), Sizes(3, -1000, 1000), "the camera's place behind and above the runner"),
        Bind("camera", "pitchDegrees", STYLE_FIELD(camera.pitchDegrees), Num(-89, 89), "how far the camera looks down"),
        Bind("camera", "fieldOfView", STYLE_FIELD(camera.fieldOfView), Num(10, 120), "vertical field of view, degrees"),
        Bind("camera", "farClip", STYLE_FIELD(camera.farClip), Num(10, 100000), "the farthest distance drawn"),
        Bind("camera", "followRate", STYLE_FIELD(camera.followRate), Num(0, 100), "how fast the camera follows the model sideways"),
        Bind("camera", "shakeAmount", STYLE_FIELD(camera.shakeAmount), Num(0, 10), "the camera shake on a win"),

        Bind("world", "sunAngles", STYLE_FIELD(world.sunAngles), Sizes(3, -360, 360), "the sun's rotation, degrees"),
        Bind("world", "sunColor", STYLE_FIELD(world.sunColor), Rgba(), "the sun's colour"),
        Bind("world", "sunIntensity", STYLE_FIELD(world.sunIntensity), Num(0, 10), "the sun's strength"),
        Bind("world", "ambient", STYLE_FIELD(world.ambient), Rgba(), "the light from everywhere"),

        Bind("track", "road", STYLE_FIELD(track.road), Rgba(), "the road's top"),
        Bind("track", "roadStripe", STYLE_FIELD(track.roadStripe), Rgba(), "the cross stripes"),
        Bind("track", "roadSide", STYLE_FIELD(track.roadSide), Rgba(), "the slab's sides"),
        Bind("track", "rail", STYLE_FIELD(track.rail), Rgba(), "the edge rails"),
        Bind("track", "railWidth", STYLE_FIELD(track.railWidth), Num(0.01, 5), "the rails' width"),
        Bind("track", "railHeight", STYLE_FIELD(track.railHeight), Num(0, 10), "the rails' height above the road"),
        Bind("track", "slabDepth", STYLE_FIELD(track.slabDepth), Num(0, 100), "how deep the slab reaches below the road"),
        Bind("track", "stripeSpacing", STYLE_FIELD(track.stripeSpacing), Num(1, 1000), "from one stripe to the next"),
        Bind("track", "stripeLength", STYLE_FIELD(track.stripeLength), Num(0.1, 1000), "each stripe's length; less than stripeSpacing"),
        Bind("track", "water", STYLE_FIELD(track.water), Rgba(), "the colour of the open water's wave crests"),
        Bind("track", "waterSkyMix", STYLE_FIELD(track.waterSkyMix), Num(0, 1), "how much of the level's lower sky colour the wave crests take"),
        Bind("track", "waterDepth", STYLE_FIELD(track.waterDepth), Num(0, 1000), "0 leaves out the open water around the track; above 0 it is there"),
        Bind("track", "waterMargin", STYLE_FIELD(track.waterMargin), Num(0, 10000), "no longer used: the open water reaches the horizon"),
        Bind("track", "runOutFloor", STYLE_FIELD(track.runOutFloor), Rgba(), "the run-out's floor"),
        Bind("track", "coin", STYLE_FIELD(track.coin), Rgba(), "the coins' rim"),
        Bind("track", "coinFace", STYLE_FIELD(track.coinFace), Rgba(), "the coins' raised face"),
        Bind("track", "coinSpin", STYLE_FIELD(track.coinSpin), Num(-3600, 3600), "how fast coins and gems turn, degrees per second"),
        Bind("track", "pickupSwing", STYLE_FIELD(track.pickupSwing), Num(0, 180), "how far pickups swing in their gates, degrees"),
        Bind("track", "pickupBob", STYLE_FIELD(track.pickupBob), Num(0, 10), "how far pickups bob up and down"),
        Bind("track", "pickupScale", STYLE_FIELD(track.pickupScale), Num(0.1, 10), "the size of the pickup models"),
        Bind("track", "obstacle", STYLE_FIELD(track.obstacle), Rgba(), "the fail barriers"),
        Bind("track", "obstacleBand", STYLE_FIELD(track.obstacleBand), Rgba(), "the bands across the barriers"),
        Bind("track", "frameShade", STYLE_FIELD(track.frameShade), Num(0, 1), "how much darker a gate's frame is than its pickup"),
        Bind("track", "panelAlpha", STYLE_FIELD(track.panelAlpha), Num(0, 1), "the opacity of a gate's panel"),
        Bind("track", "panelLighten", STYLE_FIELD(track.panelLighten), Num(0, 1), "how much the panel is lightened toward white"),
        Bind("track", "labelScale", STYLE_FIELD(track.labelScale), Num(0.001, 1), "world units per canvas unit of a gate label"),
        Bind("track", "labelSize", STYLE_FIELD(track.labelSize), Num(1, 500), "a gate label's text size"),
        Bind("track", "wideLabelScale", STYLE_FIELD(track.wideLabelScale), Num(0.1, 10), "how much larger the labels of two-pickup gates are"),
        Bind("track", "labelText", STYLE_FIELD(track.labelText), Rgba(), "a gate label's text"),
        Bind("track", "labelBack", STYLE_FIELD(track.labelBack), Rgba(), "a gate label's plate"),
        Bind("track", "goalLight", STYLE_FIELD(track.goalLight), Rgba(), "the finish line"),
        Bind("track", "goalDark", STYLE_FIELD(track.goalDark), Rgba(), "the finish line's checks"),
        Bind("track", "arch", STYLE_FIELD(track.arch), Rgba(), "the level-end arch"),
        Bind("track", "gem", STYLE_FIELD(track.gem), Rgba(), "the run-out's diamonds"),
        Bind("track", "stepText", STYLE_FIELD(track.stepText), Rgba(), "the text on the run-out's steps"),
        Bind("track", "stepTextSize", STYLE_FIELD(track.stepTextSize), Num(1, 500), "its size"),

        Bind("meter", "height", STYLE_FIELD(meter.height), Num(0, 100), "how high above the runner the bar floats"),
        Bind("meter", "canvasScale", STYLE_FIELD(meter.canvasScale), Num(0.001, 1), "world units per canvas unit of the bar"),
        Bind("meter", "barSize", STYLE_FIELD(meter.barSize), Sizes(2, 1, 4096), "the bar's width and height, canvas units"),
        Bind("meter", "textSize", STYLE_FIELD(meter.textSize), Num(1, 500), "the size of the word over the bar"),
        Bind("meter", "textShadow", STYLE_FIELD(meter.textShadow), Rgba(), "the word's outline"),
        Bind("meter", "background", STYLE_FIELD(meter.background), Rgba(), "behind the bar"),
        Bind("meter", "gradient", STYLE_FIELD(meter.gradient), schema::Array(Rgba(), 1, 16, "a list of colours"),
             "the bar's colour from empty to full"),
        Bind("meter", "texts", STYLE_FIELD(meter.texts), schema::Array(schema::String(40), 1, 16, "a list of words"),
             "the words from worst to best"),
        Bind("meter", "winTick", STYLE_FIELD(meter.winTick), Rgba(), "the colour of the tick at the win line"),

        Bind("pages", "accent", STYLE_FIELD(pages.accent), Rgba(), "buttons and highlights"),
        Bind("pages", "accentDark", STYLE_FIELD(pages.accentDark), Rgba(), "their darker edge"),
        Bind("pages", "panel", STYLE_FIELD(pages.panel), Rgba(), "panels behind texts"),
        Bind("pages", "text", STYLE_FIELD(pages.text), Rgba(), "texts"),
        Bind("pages", "textShadow", STYLE_FIELD(pages.textShadow), Rgba(), "the texts' shadow"),
        Bind("pages", "coin", STYLE_FIELD(pages.coin), Rgba(), "the coin counter"),
        Bind("pages", "good", STYLE_FIELD(pages.good), Rgba(), "what went well"),
        Bind("pages", "bad", STYLE_FIELD(pages.bad), Rgba(), "what went wrong"),
        Bind("pages", "titleSize", STYLE_FIELD(pages.titleSize), Num(1, 500), "the title's text size"),
        Bind("pages", "headingSize", STYLE_FIELD(pages.headingSize), Num(1, 500), "headings' text size"),
        Bind("pages", "buttonTextSize", STYLE_FIELD(pages.buttonTextSize), Num(1, 500), "buttons' text size"),
        Bind("pages", "labelSize", STYLE_FIELD(pages.labelSize), Num(1, 500), "labels' text size"),
        Bind("pages", "safeMargin", STYLE_FIELD(pages.safeMargin), Num(0, 0.4), "share of the screen height kept free at top and bottom"),
        Bind("pages", "diamonds", STYLE_FIELD(pages.diamonds), Whole(0, 50), "reward diamonds thrown on the win page"),
        Bind("pages", "diamond", STYLE_FIELD(pages.diamond), Rgba(), "their colour"),
        Bind("pages", "winDim", STYLE_FIELD(pages.winDim), Rgba(), "the dimming behind the win page"),
        Bind("pages", "gameOverDim", STYLE_FIELD(pages.gameOverDim), Rgba(), "the dimming behind the game-over page"),
        Bind("pages", "tapPulse", STYLE_FIELD(pages.tapPulse), Sizes(3, 0, 10), "the tap-to-play pulse: largest, smallest scale, step per frame"),
        Bind("pages", "segmentPulse", STYLE_FIELD(pages.segmentPulse), Sizes(3, 0, 10), "the win page's segment highlight pulse"),
        Bind("pages", "nextPulse", STYLE_FIELD(pages.nextPulse), Sizes(3, 0, 10), "the Next button's pulse"),
        Bind("pages", "praise", STYLE_FIELD(pages.praise), schema::Array(schema::String(40), 1, 32, "a list of words"),
             "words of praise rising now and then"),
        Bind("pages", "pointsTextSize", STYLE_FIELD(pages.pointsTextSize), Whole(1, 500), "the largest size of a rising \"+1\""),
        Bind("pages", "praiseTextSize", STYLE_FIELD(pages.praiseTextSize), Whole(1, 500), "the largest size of a word of praise"),
        Bind("pages", "pointsRiseSpeed", STYLE_FIELD(pages.pointsRiseSpeed), Num(0, 10000), "how fast a \"+1\" rises, canvas units per second"),
        Bind("pages", "praiseRiseSpeed", STYLE_FIELD(pages.praiseRiseSpeed), Num(0, 10000), "how fast a word rises"),
        Bind("pages", "risingScaleSpeed", STYLE_FIELD(pages.risingScaleSpeed), Num(0, 1000), "how fast rising texts grow"),
        Bind("pages", "riseDuration", STYLE_FIELD(pages.riseDuration), Num(0, 10), "how long they rise, seconds"),
        Bind("pages", "risingDuration", STYLE_FIELD(pages.risingDuration), Num(0, 10), "how long they show, seconds"),
        Bind("pages", "risingPool", STYLE_FIELD(pages.risingPool), Whole(1, 100), "how many rising texts may show at once"),

        Bind("effects", "collectA", STYLE_FIELD(effects.collectA), Rgba(), "a pickup burst's first colour"),
        Bind("effects", "collectB", STYLE_FIELD(effects.collectB), Rgba(), "and its second"),
        Bind("effects", "changeA", STYLE_FIELD(effects.changeA), Rgba(), "a model change's first colour"),
        Bind("effects", "changeB", STYLE_FIELD(effects.changeB), Rgba(), "and its second"),
        Bind("effects", "coinA", STYLE_FIELD(effects.coinA), Rgba(), "a coin burst's first colour"),
        Bind("effects", "coinB", STYLE_FIELD(effects.coinB), Rgba(), "and its second"),
        Bind("effects", "coinBurstCount", STYLE_FIELD(effects.coinBurst.count), Whole(0, 500), "particles of a coin burst"),
        Bind("effects", "coinBurstSpeed", STYLE_FIELD(effects.coinBurst.speed), Num(0, 100), "their fastest start"),
        Bind("effects", "coinBurstSize", STYLE_FIELD(effects.coinBurst.size), Num(0, 10), "their largest size"),
        Bind("effects", "collectBurstCount", STYLE_FIELD(effects.collectBurst.count), Whole(0, 500), "particles of a pickup burst"),
        Bind("effects", "collectBurstSpeed", STYLE_FIELD(effects.collectBurst.speed), Num(0, 100), "their fastest start"),
        Bind("effects", "collectBurstSize", STYLE_FIELD(effects.collectBurst.size), Num(0, 10), "their largest size"),
        Bind("effects", "changeBurstCount", STYLE_FIELD(effects.changeBurst.count), Whole(0, 500), "particles of a model change"),
        Bind("effects", "changeBurstSpeed", STYLE_FIELD(effects.changeBurst.speed), Num(0, 100), "their fastest start"),
        Bind("effects", "changeBurstSize", STYLE_FIELD(effects.changeBurst.size), Num(0, 10), "their largest size"),
        Bind("effects", "burstDuration", STYLE_FIELD(effects.burstDuration), Num(0.01, 10), "how long a burst emits, seconds"),
        Bind("effects", "burstLifetime", STYLE_FIELD(effects.burstLifetime), Sizes(2, 0.01, 10), "a particle's shortest and longest life, seconds"),
        Bind("effects", "burstRadius", STYLE_FIELD(effects.burstRadius), Num(0, 10), "the sphere particles start in"),
        Bind("effects", "burstGravity", STYLE_FIELD(effects.burstGravity), Num(-10, 10), "how strongly they fall"),
        Bind("effects", "burstEndSize", STYLE_FIELD(effects.burstEndSize), Num(0, 10), "their size at the end of their life, share of the start"),

        Bind("juice", "confettiPieces", STYLE_FIELD(juice.confettiPieces), Whole(0, 400), "confetti pieces thrown over the win page"),
        Bind("juice", "confettiSize", STYLE_FIELD(juice.confettiSize), Sizes(2, 1, 400), "a piece's width and height, reference pixels"),
        Bind("juice", "confettiSpeed", STYLE_FIELD(juice.confettiSpeed), Num(0, 10000), "a piece's fastest launch, pixels per second"),
        Bind("juice", "confettiGravity", STYLE_FIELD(juice.confettiGravity), Num(0, 10000), "how fast pieces fall, pixels per second squared"),
        Bind("juice", "confettiTime", STYLE_FIELD(juice.confettiTime), Num(0.1, 20), "how long a piece flies, seconds"),
        Bind("juice", "confettiColors", STYLE_FIELD(juice.confettiColors), schema::Array(Rgba(), 1, 16, "a list of colours"),
             "the confetti's colours"),
        Bind("juice", "flyingCoins", STYLE_FIELD(juice.flyingCoins), Whole(0, 100), "coins in flight to the counter at most"),
        Bind("juice", "flyingCoinSize", STYLE_FIELD(juice.flyingCoinSize), Num(1, 400), "a flying coin's size, reference pixels"),
        Bind("juice", "coinFlightTime", STYLE_FIELD(juice.coinFlightTime), Num(0.05, 5), "a coin's flight to the counter, seconds"),
        Bind("juice", "puffCount", STYLE_FIELD(juice.puff.count), Whole(0, 500), "particles of a look change's puff"),
        Bind("juice", "puffSpeed", STYLE_FIELD(juice.puff.speed), Num(0, 100), "their fastest start"),
        Bind("juice", "puffSize", STYLE_FIELD(juice.puff.size), Num(0, 10), "their largest size"),
        Bind("juice", "puffColor", STYLE_FIELD(juice.puffColor), Rgba(), "the puff's colour"),
        Bind("juice", "squashDepth", STYLE_FIELD(juice.squashDepth), Num(0, 0.9), "how deep a look change squashes the model, share of its height"),
        Bind("juice", "squashTime", STYLE_FIELD(juice.squashTime), Num(0.01, 5), "how long the squash lasts, seconds"),
        Bind("juice", "punchDegrees", STYLE_FIELD(juice.punchDegrees), Num(0, 30), "the camera's punch at a paying step, degrees of view"),
        Bind("juice", "punchTime", STYLE_FIELD(juice.punchTime), Num(0.01, 5), "how long the punch lasts, seconds"),
        Bind("juice", "scaleInTime", STYLE_FIELD(juice.scaleInTime), Num(0.01, 5), "the win page's scale-in of each element, seconds"),
        Bind("juice", "scaleInStagger", STYLE_FIELD(juice.scaleInStagger), Num(0, 2), "the delay between elements, seconds"),

        Bind("sound", "volume", STYLE_FIELD(sound.volume), Num(0, 1), "the volume of every sound"),
        Bind("sound", "music", STYLE_FIELD(sound.music), Num(0, 1), "the background loop's share of it"),

        Bind("flow", "maxFrames", STYLE_FIELD(flow.maxFrames), Num(4, 1000), "frames per second the game is held to; 60 or more: no cap"),
        Bind("flow", "fadeSpeed", STYLE_FIELD(flow.fadeSpeed), Num(0.1, 100), "how fast the white fade that opens each level clears, per second"),
        Bind("flow", "popSpeed", STYLE_FIELD(flow.popSpeed), Num(0, 100), "how fast headings and buttons pop in as their page opens"),
        Bind("flow", "shineSpeed", STYLE_FIELD(flow.shineSpeed), Num(0, 10000), "how fast the shine crosses Play and Next"),
        Bind("flow", "bumpPulse", STYLE_FIELD(flow.bumpPulse), Sizes(3, 0, 10), "the runner's pulse after a bumper: largest, smallest scale, step per frame"),
        Bind("flow", "bumpPause", STYLE_FIELD(flow.bumpPause), Num(0, 60), "the pause between its bursts, seconds"),
    };
    return bindings;
}

#undef STYLE_FIELD

// The checks between values that one value's range cannot say.
void CheckTogether(const json& root, const SceneStyle& style, SchemaChecker& checker) {
    // Compares the values as they stand after loading, so a file that sets just one of the two is
    // measured against the built-in other. A file without a track section is never blamed, and a
    // section that already has a fault is not judged again. Equal values count as a fault too:
    // with length 8 and spacing 8 the stripes would join into one surface.
    if (root.contains("track") && checker.Clean("/track") && style.track.stripeLength >= style.track.stripeSpacing) {
        // Either number may be the one that was mistyped, but the fault is filed under
        // stripeLength, so its text also gives the spacing it was compared with.
        checker.Fault("/track/stripeLength", "a stripe shorter than stripeSpacing (" + ShortNumber(style.track.stripeSpacing) + ")",
                      "the number " + ShortNumber(style.track.stripeLength));
    }
    // x is the shortest life and y the longest, in the order the file lists them.
    const glm::vec2 life = style.effects.burstLifetime;
    // Unlike the stripes, equal values pass: [0.5, 0.5] simply gives every particle the same life,
    // while [0.7, 0.35] is reported.
    if (root.contains("effects") && checker.Clean("/effects/burstLifetime") && life.x > life.y) {
        checker.Fault("/effects/burstLifetime", "the shortest life first: [shortest, longest]", "[" + ShortNumber(life.x) + ", " + ShortNumber(life.y) + "]");
    }
}

}  // namespace

// Turns the flat table into a two-level schema: the rows are first gathered by section, then each
// group is wrapped in an object node, and these become the fields of the root object. The work is
// done once, on the first call, and later calls return the same node.
SchemaRef TuningSchema() {
    static const SchemaRef node = [] {
        const SceneStyle defaults;
        std::vector<SchemaField> sections;
        // A vector of pairs and not a map, so that the sections and their values keep the order of
        // the table.
        std::vector<std::pair<std::string, std::vector<SchemaField>>> grouped;
        for (const Binding& b : Bindings()) {
            // Looks at the last group alone, which is why a section's rows must be adjacent: a
            // runner row placed after the camera rows would open a second group called runner. The
            // comparison is by text, as first is a std::string.
            if (grouped.empty() || grouped.back().first != b.section) grouped.emplace_back(b.section, std::vector<SchemaField>{});
            // The default comes from the style itself; for runner.speed, get yields 10, and the
            // node beside it carries the limits 0.5 and 100.
            grouped.back().second.push_back(schema::Optional(b.key, b.node, b.get(defaults), b.meaning));
        }
        // Used for lookup by name, so the order of its entries has no effect on the schema.
        const std::map<std::string, std::string> meanings = {
            {"runner", "the runner's walk and steering"}, {"camera", "the camera behind the runner"},
            {"world", "the sun and the ambient light"},   {"track", "the look of the track and its pieces"},
            {"meter", "the meter above the head"},        {"pages", "the pages' colours, text sizes, pulses and rising texts"},
            {"effects", "the particle bursts"},           {"sound", "the sounds"},
            {"flow", "the frame cap, the fade between levels and the interface's motion"},
            {"juice", "confetti, flying coins, the look change's puff and squash, the camera punch and the win page's scale-in"}};
        // The binding is a non-const reference so that std::move below really hands over the
        // fields. The groups are left emptied, which does no harm as they are not read again.
        for (auto& [name, fields] : grouped) {
            // A section may be left out, which its default of an empty object expresses: each
            // value in it then falls back to its own default. A section name without an entry in
            // meanings makes at throw std::out_of_range on the first call.
            sections.push_back(schema::Optional(name, schema::Object(std::move(fields), "the " + name + " section"), json::object(),
                                                meanings.at(name)));
        }
        return schema::Object(std::move(sections), "the scene tuning");
    }();
    return node;
}

// Starts from the built-in style and lets the file change it value by value, so each early return
// below still hands back a complete, usable style. Faults are gathered in the caller's list and do
// not stop the load: a file with one bad number still gets its other values applied.
SceneStyle LoadSceneStyle(const std::filesystem::path& file, LevelFaults& faults, const std::string& name) {
    SceneStyle style;
    FileContents contents = ReadWholeFile(file, kMaxTuningBytes);
    // Asked before the status, so that an absent file ends here with the defaults and without a
    // fault.
    if (contents.missing) return style;
    if (!contents.status) {
        // The path is empty because the fault concerns the file as a whole. The size in the text
        // is written out by hand and has to follow kMaxTuningBytes, which is 1048576 bytes.
        faults.push_back({name, "", "a readable file of at most 1 MiB", contents.status.message});
        return style;
    }
    const std::string text(contents.bytes.begin(), contents.bytes.end());
    // Without a parsed document there is nothing to check or apply, so the defaults are returned.
    // doc is declared before the checker that is built from it and therefore outlives it.
    std::optional<JsonText> doc = ReadJsonText(text, name, faults);
    if (!doc) return style;
    SchemaChecker checker(name, *doc, faults);
    // Must run before the loop, because the loop asks the checker about each path. The empty
    // string is the path of the root.
    checker.Check(doc->root, *TuningSchema(), "");
    // Comes after the check, so that a root of the wrong type, such as a list, has been put to the
    // schema before the function leaves.
    if (!doc->root.is_object()) return style;
    // Walks the table and not the file, so a key that no row names can never reach the style.
    for (const Binding& b : Bindings()) {
        auto section = doc->root.find(b.section);
        // A section that is absent or is no object is passed over, and its values stay at their
        // defaults. The test for end has to come first, as the iterator may not be dereferenced
        // otherwise.
        if (section == doc->root.end() || !section->is_object()) continue;
        auto value = section->find(b.key);
        // Builds the path in the form the checker is asked for, such as /runner/speed. It has to
        // agree with the spelling used during the check, or the question below would concern some
        // other place.
        const std::string path = JsonPointer(JsonPointer("", b.section), b.key);
        // This gate keeps set from meeting a value of the wrong type, on which get would throw.
        // With {"runner": {"speed": 200, "corridor": 3}}, speed breaks its limit of 100 and stays
        // at 10, while corridor goes from 4 to 3.
        if (value != section->end() && checker.Clean(path)) b.set(style, *value);
    }
    // Last, because it compares fields with each other and needs the style with all accepted
    // values in place.
    CheckTogether(doc->root, style, checker);
    return style;
}

}  // namespace pindrow
