// Reads assets/tuning.json over the built-in SceneStyle. Each section and key is optional; the
// first value of the wrong shape is reported with its JSON path and the rest still load.
#include "content/scene/scene_style.h"

#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

namespace pindrow {

namespace {

using nlohmann::json;

class StyleReader {
public:
    StyleReader(const json& root, std::string file, std::string& error) : root(root), file(std::move(file)), error(error) {}

    const json* Section(const char* name) {
        section = name;
        auto it = root.find(name);
        if (it == root.end()) return nullptr;
        if (!it->is_object()) {
            Fault("", "an object");
            return nullptr;
        }
        return &*it;
    }

    void Read(const json* s, const char* key, float& out) {
        if (const json* v = Find(s, key)) {
            if (v->is_number()) out = v->get<float>(); else Fault(key, "a number");
        }
    }
    void Read(const json* s, const char* key, int& out) {
        if (const json* v = Find(s, key)) {
            if (v->is_number_integer()) out = v->get<int>(); else Fault(key, "an integer");
        }
    }
    template <int N>
    void Read(const json* s, const char* key, glm::vec<N, float>& out) {
        if (const json* v = Find(s, key)) {
            if (!Numbers(*v, N, N)) return Fault(key, "an array of " + std::to_string(N) + " numbers");
            for (int i = 0; i < N; ++i) out[i] = (*v)[static_cast<std::size_t>(i)].get<float>();
        }
    }
    void ReadColor(const json* s, const char* key, Color& out) {
        if (const json* v = Find(s, key)) {
            if (!ParseColor(*v, out)) Fault(key, "a colour: three or four numbers in [0, 1]");
        }
    }
    void Read(const json* s, const char* key, std::vector<Color>& out) {
        if (const json* v = Find(s, key)) {
            std::vector<Color> colors;
            bool ok = v->is_array() && !v->empty();
            for (std::size_t i = 0; ok && i < v->size(); ++i) {
                Color c;
                ok = ParseColor((*v)[i], c);
                colors.push_back(c);
            }
            if (ok) out = colors; else Fault(key, "a non-empty array of colours");
        }
    }
    void Read(const json* s, const char* key, std::vector<std::string>& out) {
        if (const json* v = Find(s, key)) {
            std::vector<std::string> texts;
            bool ok = v->is_array() && !v->empty();
            for (std::size_t i = 0; ok && i < v->size(); ++i) {
                ok = (*v)[i].is_string();
                if (ok) texts.push_back((*v)[i].get<std::string>());
            }
            if (ok) out = texts; else Fault(key, "a non-empty array of strings");
        }
    }

private:
    const json* Find(const json* s, const char* key) {
        if (!s) return nullptr;
        auto it = s->find(key);
        return it == s->end() ? nullptr : &*it;
    }
    static bool Numbers(const json& v, std::size_t min, std::size_t max) {
        if (!v.is_array() || v.size() < min || v.size() > max) return false;
        for (const json& n : v) {
            if (!n.is_number()) return false;
        }
        return true;
    }
    static bool ParseColor(const json& v, Color& out) {
        if (!Numbers(v, 3, 4)) return false;
        float c[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        for (std::size_t i = 0; i < v.size(); ++i) {
            c[i] = v[i].get<float>();
            if (!(c[i] >= 0.0f && c[i] <= 1.0f)) return false;
        }
        out = Color(c[0], c[1], c[2], c[3]);
        return true;
    }
    void Fault(const std::string& key, const std::string& expected) {
        if (!error.empty()) return;
        error = file + ": /" + section + (key.empty() ? "" : "/" + key) + ": expected " + expected;
    }

    const json& root;
    std::string file;
    std::string& error;
    std::string section;
};

}  // namespace

SceneStyle LoadSceneStyle(const std::filesystem::path& file, std::string& error) {
    SceneStyle style;
    std::ifstream in(file, std::ios::binary);
    if (!in) return style;
    std::stringstream text;
    text << in.rdbuf();
    json root = json::parse(text.str(), nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = file.string() + ": expected a JSON object";
        return style;
    }
    StyleReader r(root, file.filename().string(), error);
    if (const json* s = r.Section("runner")) {
        RunnerStyle& v = style.runner;
        r.Read(s, "speed", v.speed);
        r.Read(s, "rotationSpeed", v.rotationSpeed);
        r.Read(s, "steeringSpeed", v.steeringSpeed);
        r.Read(s, "corridor", v.corridor);
        r.Read(s, "leanDegrees", v.leanDegrees);
        r.Read(s, "leanRate", v.leanRate);
        r.Read(s, "leanEasing", v.leanEasing);
    }
    if (const json* s = r.Section("camera")) {
        CameraStyle& v = style.camera;
        r.Read(s, "offset", v.offset);
        r.Read(s, "pitchDegrees", v.pitchDegrees);
        r.Read(s, "fieldOfView", v.fieldOfView);
        r.Read(s, "farClip", v.farClip);
        r.Read(s, "followRate", v.followRate);
        r.Read(s, "shakeAmount", v.shakeAmount);
    }
    if (const json* s = r.Section("world")) {
        WorldStyle& v = style.world;
        r.Read(s, "sunAngles", v.sunAngles);
        r.ReadColor(s, "sunColor", v.sunColor);
        r.Read(s, "sunIntensity", v.sunIntensity);
        r.ReadColor(s, "ambient", v.ambient);
    }
    if (const json* s = r.Section("track")) {
        TrackStyle& v = style.track;
        for (auto [key, color] : {std::pair{"road", &v.road}, {"roadStripe", &v.roadStripe}, {"roadSide", &v.roadSide}, {"rail", &v.rail},
                                  {"water", &v.water}, {"runOutFloor", &v.runOutFloor}, {"coin", &v.coin}, {"coinFace", &v.coinFace},
                                  {"obstacle", &v.obstacle}, {"obstacleBand", &v.obstacleBand}, {"labelText", &v.labelText},
                                  {"labelBack", &v.labelBack}, {"goalLight", &v.goalLight}, {"goalDark", &v.goalDark}, {"arch", &v.arch},
                                  {"gem", &v.gem}, {"stepText", &v.stepText}}) {
            r.ReadColor(s, key, *color);
        }
        for (auto [key, value] : {std::pair{"railWidth", &v.railWidth}, {"railHeight", &v.railHeight}, {"slabDepth", &v.slabDepth},
                                  {"stripeSpacing", &v.stripeSpacing}, {"stripeLength", &v.stripeLength}, {"waterSkyMix", &v.waterSkyMix},
                                  {"waterDepth", &v.waterDepth}, {"waterMargin", &v.waterMargin}, {"coinSpin", &v.coinSpin},
                                  {"pickupSwing", &v.pickupSwing}, {"pickupBob", &v.pickupBob}, {"pickupScale", &v.pickupScale},
                                  {"panelLighten", &v.panelLighten}, {"frameShade", &v.frameShade},
                                  {"panelAlpha", &v.panelAlpha}, {"labelScale", &v.labelScale}, {"labelSize", &v.labelSize},
                                  {"wideLabelScale", &v.wideLabelScale},
                                  {"stepTextSize", &v.stepTextSize}}) {
            r.Read(s, key, *value);
        }
    }
    if (const json* s = r.Section("meter")) {
        MeterStyle& v = style.meter;
        r.Read(s, "canvasScale", v.canvasScale);
        r.Read(s, "barSize", v.barSize);
        r.Read(s, "textSize", v.textSize);
        r.ReadColor(s, "textShadow", v.textShadow);
        r.ReadColor(s, "background", v.background);
        r.Read(s, "gradient", v.gradient);
        r.Read(s, "texts", v.texts);
    }
    if (const json* s = r.Section("pages")) {
        PageStyle& v = style.pages;
        r.ReadColor(s, "accent", v.accent);
        r.ReadColor(s, "accentDark", v.accentDark);
        r.ReadColor(s, "panel", v.panel);
        r.ReadColor(s, "text", v.text);
        r.ReadColor(s, "textShadow", v.textShadow);
        r.ReadColor(s, "coin", v.coin);
        r.ReadColor(s, "good", v.good);
        r.ReadColor(s, "bad", v.bad);
        r.Read(s, "titleSize", v.titleSize);
        r.Read(s, "headingSize", v.headingSize);
        r.Read(s, "buttonTextSize", v.buttonTextSize);
        r.Read(s, "labelSize", v.labelSize);
        r.Read(s, "safeMargin", v.safeMargin);
        r.Read(s, "diamonds", v.diamonds);
    }
    if (const json* s = r.Section("effects")) {
        EffectStyle& v = style.effects;
        r.ReadColor(s, "collectA", v.collectA);
        r.ReadColor(s, "collectB", v.collectB);
        r.ReadColor(s, "changeA", v.changeA);
        r.ReadColor(s, "changeB", v.changeB);
        r.ReadColor(s, "coinA", v.coinA);
        r.ReadColor(s, "coinB", v.coinB);
    }
    if (const json* s = r.Section("sound")) r.Read(s, "volume", style.sound.volume);
    return style;
}

}  // namespace pindrow
