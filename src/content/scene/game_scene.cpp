// Assembly of the game scene. Sections: [world] sun and sky defaults, [runner] the path follower
// with the eight models, camera and meter, [characters] the character manager, the particle pool
// and the level loader, [sounds] the sound manager, [pages] the game manager and every page, [cannon] the play helpers
// and what the scene changes while a cannon stage is played.
// Each tuned value (colours, sizes of texts, speeds, counts, effects) comes from SceneStyle and so
// from tuning.json; the layout of the pages (where each control sits and how large it is, in
// reference pixels of a 1080 x 1920 screen) is written here, next to the controls it places.
#include "content/scene/game_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "character/character_manager.h"
#include "character/particle_pool.h"
#include "character/transformable_character.h"
#include "content/levels/level_layers.h"
#include "content/scene/cannon_stage_view.h"
#include "content/levels/level_template_builder.h"
#include "content/levels/pieces/stairs_piece.h"
#include "content/scene/flow_wiring.h"
#include "content/models/character_models.h"
#include "content/scene/drag_hint.h"
#include "content/scene/fail_reason.h"
#include "content/scene/fold_out_clear.h"
#include "content/scene/game_feedback.h"
#include "content/scene/juice_kit.h"
#include "content/scene/menu_front_view.h"
#include "content/scene/gate_label_fit.h"
#include "content/scene/level_label.h"
#include "content/scene/pause_control.h"
#include "content/scene/ragdoll_rig.h"
#include "content/scene/show_children.h"
#include "content/scene/show_with_page.h"
#include "content/scene/stage_hud.h"
#include "content/scene/stage_pictures.h"
#include "content/scene/target_picture.h"
#include "content/scene/text_shadow.h"
#include "content/scene/ui_kit.h"
#include "content/scene/win_caption.h"
#include "ending/animate_to_corner.h"
#include "ending/coins_collect.h"
#include "ending/level_win_page.h"
#include "ending/rising_scores_pool.h"
#include "ending/rising_text.h"
#include "flow/config_button.h"
#include "flow/configbtn.h"
#include "flow/game_manager.h"
#include "flow/sound_button.h"
#include "flow/sound_manager.h"
#include "flow/tap_to_play.h"
#include "flow/update_progress_bar.h"
#include "movement/camera_follow.h"
#include "movement/camera_shake.h"
#include "movement/interpolation.h"
#include "movement/rigidbody_character.h"
#include "movement/stair_climb.h"
#include "movement/waypoints.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_jobs.h"
#include "platform/audio/clip_synth.h"
#include "platform/core/scene.h"
#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/toggle.h"
#include "progress/levels/level_prefabs.h"
#include "progress/levels/level_settings.h"
#include "progress/player.h"
#include "shooting/pindrow_utils.h"
#include "ui_effects/btn_pulse.h"

namespace pindrow {

namespace {

constexpr float kReferenceHeight = 1920.0f;

// Everything the sections hand to each other while the scene is assembled.
struct Assembly {
    Scene& scene;
    const GameOptions& options;
    const SceneStyle& style;
    GameScene handles;
    GameObject* runner = nullptr;
    GameObject* meter = nullptr;
    GameObject* cameraObject = nullptr;
    CharacterManager* characters = nullptr;
    Player* player = nullptr;
    GameManager* game = nullptr;
    SoundManager* sounds = nullptr;
    Image* targetImage = nullptr;
    Text* payoutLabel = nullptr;
    RagdollRig* ragdoll = nullptr;
    const Catalogue* catalogue = nullptr;
};

ParticleSystem& BurstTemplate(Scene& scene, const char* name, Color a, Color b, const BurstStyle& burst, const EffectStyle& e) {
    GameObject& object = scene.CreateTemplate(name);
    ParticleSystem& ps = object.AddComponent<ParticleSystem>(burst.count * 2);
    ps.duration = e.burstDuration;
    ps.burstCount = burst.count;
    ps.startSpeed = {burst.speed * 0.5f, burst.speed};
    ps.startSize = {burst.size * 0.5f, burst.size};
    ps.startLifetime = {e.burstLifetime.x, e.burstLifetime.y};
    ps.startColorA = a;
    ps.startColorB = b;
    ps.shape = ParticleShape::Sphere;
    ps.radius = e.burstRadius;
    ps.gravityModifier = e.burstGravity;
    ps.simulationSpace = ParticleSpace::World;
    ps.endSizeScale = e.burstEndSize;
    ps.fadeOut = true;
    return ps;
}

// A pulse (largest scale, smallest scale, approach per frame) on `object`.
void Pulse(GameObject& object, glm::vec3 pulse) {
    BtnPulse& p = object.AddComponent<BtnPulse>();
    p.growthBound = pulse.x;
    p.shrinkBound = pulse.y;
    p.approachSpeed = pulse.z;
}

// --- [world] ----------------------------------------------------------------------------------

void BuildWorld(Assembly& a) {
    const WorldStyle& w = a.style.world;
    GameObject& sun = a.scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles(w.sunAngles);
    Light& light = sun.AddComponent<Light>();
    light.intensity = w.sunIntensity;
    light.color = w.sunColor;
    if (RenderSettings* settings = a.scene.GetSystem<RenderSettings>()) settings->ambientLight = w.ambient;
    LevelLayers::NameLayers(a.scene.layers);
}

// --- [runner] ---------------------------------------------------------------------------------

void BuildMeter(Assembly& a) {
    const MeterStyle& m = a.style.meter;
    // The holder is the bar's parent, moved above the shown model by the character manager.
    GameObject& holder = a.scene.CreateObject("Meter", a.runner);
    a.meter = &holder;
    holder.GetTransform().SetLocalPosition({0.0f, m.height, 0.0f});
    // Tilted back toward the camera, which looks down on it.
    holder.GetTransform().SetLocalEulerAngles({a.style.camera.pitchDegrees, 0.0f, 0.0f});
    holder.GetTransform().SetLocalScale(glm::vec3(m.canvasScale));
    Canvas& canvas = holder.AddComponent<Canvas>();
    canvas.renderMode = CanvasRenderMode::WorldSpace;
    // Drawn over the scene: coins and gates ahead never hide the bar or its text.
    canvas.sortingOrder = 1;
    RectTransform& rect = holder.AddComponent<RectTransform>();
    rect.SetSizeDelta(m.barSize);

    UiKit ui(a.scene, a.style.pages);
    ui.Panel(holder, "Meter background", UiPlace::Fill(), m.background, Sprite::RoundedRect(m.barSize.y * 0.5f));
    UiPlace inner = UiPlace::Fill();
    inner.size = {-10.0f, -10.0f};
    Image& fill = ui.Panel(holder, "Meter fill", inner, m.gradient.front(), Sprite::RoundedRect(m.barSize.y * 0.4f));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    // The win line: a tick across the bar at the fill a level must pass.
    GameObject& track = ui.Group(holder, "Meter track", inner);
    ui.Panel(track, "Meter win tick", UiPlace::At({MeterStyle::kWinLine, 0.5f}, {8.0f, m.barSize.y + 14.0f}), m.winTick, Sprite::RoundedRect(4.0f));
    const UiPlace textPlace{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}, {m.barSize.x * 2.0f, m.textSize * 1.3f}, {0.0f, 6.0f}};
    UiPlace shadowPlace = textPlace;
    shadowPlace.offset += glm::vec2(m.textSize * 0.05f, -m.textSize * 0.07f);
    Text& shadow = ui.Label(holder, "Meter text shadow", shadowPlace, "", m.textSize, FontStyle::Bold, m.textShadow);
    Text& text = ui.Label(holder, "Meter text", textPlace, "", m.textSize, FontStyle::Bold, a.style.pages.text);
    shadow.GetObject().AddComponent<TextShadow>().source = text;
    // The manager moves the fill's parent (the holder) above the shown model.
    a.characters->fillBar = fill;
    a.characters->stateText = text;
    a.characters->_colors = m.gradient;
    a.characters->possibleStates = m.texts;
}

// The model walks up the steps of a flight of stairs: its probes look ahead from its middle, the
// low one just above its feet, and it is lifted in step with its walk. Gravity brings it back
// down to the road after.
void AddStairClimb(Scene& scene, GameObject& model, float walkSpeed) {
    GameObject& upper = scene.CreateObject("Step ray upper", &model);
    upper.GetTransform().SetLocalPosition({0.0f, StairProbes::kUpperHeight, 0.0f});
    GameObject& lower = scene.CreateObject("Step ray lower", &model);
    lower.GetTransform().SetLocalPosition({0.0f, StairProbes::kLowerHeight, 0.0f});
    StairClimb& climb = model.AddComponent<StairClimb>();
    climb.groundLayer = LayerMask::Of({LevelLayers::kGround});
    climb.maxDist = StairProbes::kReach;
    climb.stepHeight = StairProbes::kLiftPerRun * walkSpeed;
    climb.stepRayUpper = upper;
    climb.stepRayLower = lower;
}

void BuildRunner(Assembly& a) {
    const RunnerStyle& r = a.style.runner;
    GameObject& runner = a.scene.CreateObject("Runner");
    a.runner = &runner;
    a.handles.runner = runner;
    Interpolation& follower = runner.AddComponent<Interpolation>();
    follower.speed = r.speed;
    follower.rotationSpeed = r.rotationSpeed;
    a.handles.follower = follower;
    runner.AddComponent<GateLabelFit>();

    ModelStyle modelStyle;
    modelStyle.layer = LevelLayers::kPlayer;
    modelStyle.layerName = "Player";
    const std::array<GameObject*, 8> models = BuildAllCharacterModels(a.scene, &runner, modelStyle);
    ParticleSystem& coinBurst = BurstTemplate(a.scene, "Coin burst", a.style.effects.coinA, a.style.effects.coinB, a.style.effects.coinBurst,
                                             a.style.effects);
    for (GameObject* model : models) {
        RigidbodyCharacter& steering = RigidbodyCharacter::AddTo(*model);
        steering.Ground = LayerMask::Of({LevelLayers::kGround});
        steering.Speed = r.steeringSpeed;
        steering.maxX = r.corridor;
        steering.maxRot = r.leanDegrees;
        steering.rotationSpeed = r.leanRate;
        steering.lerpSpeed = r.leanEasing;
        AddStairClimb(a.scene, *model, r.speed);
        CoinsCollect& coins = model->AddComponent<CoinsCollect>();
        coins.coinsLayer = LayerMask::Of({LevelLayers::kCoin});
        coins.collectPs = coinBurst;
        // Made now rather than when the model is first shown, in the middle of a level.
        coins.MakePool();
        a.characters->transformableCharacters.push_back(*model->GetComponent<TransformableCharacter>());
    }
    a.characters->currentCharacter = *models[0]->GetComponent<TransformableCharacter>();
    models[0]->SetActive(true);

    const CameraStyle& c = a.style.camera;
    GameObject& cameraObject = a.scene.CreateObject("Main Camera", &runner);
    a.cameraObject = &cameraObject;
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetLocalPosition(c.offset);
    cameraObject.GetTransform().SetLocalEulerAngles({c.pitchDegrees, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.fieldOfView = c.fieldOfView;
    camera.farClipPlane = c.farClip;
    CameraFollow& follow = cameraObject.AddComponent<CameraFollow>();
    follow.followCharacter = *models[0];
    follow.lerpSpeed = c.followRate;
    a.characters->cameraFollow = follow;
    cameraObject.AddComponent<CameraShake>().shakeAmount = c.shakeAmount;
    a.game->mainCamera = cameraObject;
    a.game->cameraStart = cameraObject;

    BuildMeter(a);
}

// --- [characters] -----------------------------------------------------------------------------

void BuildCharacters(Assembly& a) {
    GameObject& poolObject = a.scene.CreateObject("Particle pool");
    poolObject.SetActive(false);
    ParticlePool& pool = poolObject.AddComponent<ParticlePool>();
    const EffectStyle& e = a.style.effects;
    pool.collect = BurstTemplate(a.scene, "Collect burst", e.collectA, e.collectB, e.collectBurst, e);
    pool.changeCharacter = BurstTemplate(a.scene, "Change pop", e.changeA, e.changeB, e.changeBurst, e);
    poolObject.SetActive(true);

    GameObject& managerObject = a.scene.CreateObject("Character manager");
    CharacterManager& manager = managerObject.AddComponent<CharacterManager>();
    LevelLayers::SetPickupMasks(manager);
    a.characters = &manager;
    a.handles.characters = manager;
}

void BuildLevels(Assembly& a, const GameContent& content) {
    GameObject& loaderObject = a.scene.CreateObject("Level loader");
    LevelPrefabs& loader = loaderObject.AddComponent<LevelPrefabs>();
    loader.player = *a.player;
    loader.characterManager = *a.characters;
    loader.interpolation = a.handles.follower;
    if (a.targetImage) loader.targetImage = *a.targetImage;
    LevelTemplateBuilder builder(a.scene, a.style.track);
    // The play page draws the target look itself (TargetPicture); the entry's picture is the
    // panel behind it.
    builder.paintTargetPicture = [](Scene&, const LevelFile&, const CharacterStats&) { return Sprite::RoundedRect(28.0f); };
    builder.Install(content.catalogue, loader);
    a.handles.levels = loader;
    a.handles.catalogueSize = static_cast<int>(loader.levelPrefabs.size());

    LevelSettings& settings = a.scene.CreateObject("Level settings").AddComponent<LevelSettings>();
    settings.player = *a.player;
}

// --- [sounds] ---------------------------------------------------------------------------------

// The synthesized clips, by their place among the jobs StartSounds starts (the music first, the
// longest to make). Shots and wobbles come in kSoundVariants each.
constexpr std::size_t kSoundVariants = 3;
enum SoundClip : std::size_t {
    kMusicClip,
    kJingleClip,
    kClickClip,
    kCoinClip,
    kShotClips,
    kWobbleClips = kShotClips + kSoundVariants,
    kBlipClips = kWobbleClips + kSoundVariants,
};
constexpr std::array<float, 5> kMultiplyHz{660.0f, 784.0f, 880.0f, 988.0f, 1175.0f};

// Starts making the game's sounds on two worker threads (the music on one, the short sounds
// after each other on the other: both are done before the build reaches them), to be taken by
// BuildSounds.
ClipJobs StartSounds() {
    std::vector<ClipJobs::Job> jobs{[] { return ClipSynth::MusicLoop(); }, [] { return ClipSynth::Jingle(); },
                                    [] { return ClipSynth::Click(); }, [] { return ClipSynth::CoinRing(); }};
    for (int v = 0; v < static_cast<int>(kSoundVariants); ++v) jobs.push_back([v] { return ClipSynth::Shot(v); });
    for (int v = 0; v < static_cast<int>(kSoundVariants); ++v) jobs.push_back([v] { return ClipSynth::Wobble(v); });
    for (float hz : kMultiplyHz) jobs.push_back([hz] { return ClipSynth::Blip(hz); });
    return ClipJobs(std::move(jobs), 2);
}

void BuildSounds(Assembly& a, ClipJobs& clips) {
    GameObject& object = a.scene.CreateObject("Sound manager");
    auto source = [&](std::shared_ptr<const AudioClip> clip) -> Ref<AudioSource> {
        AudioSource& s = a.scene.CreateObject("Sound", &object).AddComponent<AudioSource>(std::move(clip));
        s.volume = a.style.sound.volume;
        return s;
    };
    SoundManager& sounds = object.AddComponent<SoundManager>();
    sounds.levelWin = source(clips.Take(kJingleClip));
    sounds.buttonClick = source(clips.Take(kClickClip));
    Ref<AudioSource> music = source(clips.Take(kMusicClip));
    music->volume = a.style.sound.volume * a.style.sound.music;
    music->loop = true;
    music->playOnEnable = true;
    music->Play();
    sounds.music = music;
    for (std::size_t v = 0; v < kSoundVariants; ++v) sounds.shotSounds.push_back(source(clips.Take(kShotClips + v)));
    for (std::size_t v = 0; v < kSoundVariants; ++v) sounds.wobbleSounds.push_back(source(clips.Take(kWobbleClips + v)));
    for (std::size_t i = 0; i < kMultiplyHz.size(); ++i) sounds.multiplySound.push_back(source(clips.Take(kBlipClips + i)));
    a.sounds = &sounds;

    GameFeedback& feedback = object.AddComponent<GameFeedback>();
    feedback.coinSource = source(nullptr);
    feedback.coinClip = clips.Take(kCoinClip);
    if (a.payoutLabel) feedback.payoutLabel = *a.payoutLabel;
}

// --- [pages] ----------------------------------------------------------------------------------

// Controls keep clear of the top and bottom safe margins.
float TopInset(const PageStyle& p) { return p.safeMargin * kReferenceHeight; }

Button& BindClick(Assembly& a, Button& button) {
    if (a.sounds) button.onClick.Subscribe<&SoundManager::ButtonSound>(a.sounds);
    return button;
}

void BuildMainMenu(Assembly& a, UiKit& ui, GameObject& canvas) {
    const PageStyle& p = a.style.pages;
    const float top = TopInset(p);
    GameObject& page = ui.Group(canvas, "Main menu", UiPlace::Fill());
    page.SetActive(false);
    a.game->MainMenuCanvas = page;
    a.handles.mainMenuPage = page;

    GameObject& title = ui.Group(page, "Title", UiPlace::At({0.5f, 1.0f}, {1000.0f, 220.0f}, {0.0f, -top - 220.0f}));
    ui.Label(title, "Title text", UiPlace::Fill(), "Pindrow", p.titleSize, FontStyle::Bold, p.text, true);
    ui.Label(title, "Subtitle", UiPlace::At({0.5f, 0.0f}, {1000.0f, 80.0f}, {0.0f, -40.0f}), "Dress up. Run. Match the look.",
             p.labelSize * 0.8f, FontStyle::Regular, p.text, true);
    a.game->title = title;

    Image& levelPill = ui.Panel(page, "Level pill", UiPlace::At({0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -top - 500.0f}), p.panel,
                                Sprite::RoundedRect(60.0f));
    a.game->levelText = ui.Label(levelPill.GetObject(), "Level text", UiPlace::Fill(), "Level 1", p.headingSize * 0.75f);

    // No high score on the menu: nothing in a level scores points, so it would read 0 for ever.

    // Settings: a round knob that folds out the sound and vibration switches below it; the title
    // steps aside while they are out.
    Button& knob = BindClick(a, ui.TextButton(page, "Settings", UiPlace{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {140.0f, 140.0f}, {40.0f, -top}},
                                              "", p.panel));
    ui.Panel(knob.GetObject(), "Settings ring", UiPlace::At({0.5f, 0.5f}, {84.0f, 84.0f}), p.text, Sprite::Ring(0.32f));
    ui.Panel(knob.GetObject(), "Settings dot", UiPlace::At({0.5f, 0.5f}, {26.0f, 26.0f}), p.text, Sprite::Circle());
    ConfigButton& config = knob.GetObject().AddComponent<ConfigButton>();
    knob.onClick.Subscribe<&ConfigButton::ToggleConfig>(&config);
    a.game->configBtn = config;
    a.handles.settingsButton = knob.GetObject();

    auto switchPill = [&](const char* name, const char* caption, float y) -> Button& {
        Button& b = BindClick(a, ui.TextButton(page, name, UiPlace{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {470.0f, 120.0f}, {40.0f, y}},
                                               "", p.panel));
        ui.Label(b.GetObject(), std::string(name) + " caption", UiPlace::At({0.0f, 0.5f}, {260.0f, 120.0f}, {28.0f, 0.0f}), caption,
                 p.labelSize, FontStyle::Bold, p.text, false, TextAnchor::MiddleLeft);
        return b;
    };
    // A switch's state in words: a green "On" or a grey "Off" lozenge at the pill's right end.
    auto indicator = [&](GameObject& parent, const char* name, bool on) -> GameObject& {
        Image& state = ui.Panel(parent, name, UiPlace::At({1.0f, 0.5f}, {112.0f, 68.0f}, {-18.0f, 0.0f}),
                                on ? p.good : Color(0.42f, 0.42f, 0.5f, 1.0f), Sprite::RoundedRect(34.0f));
        ui.Label(state.GetObject(), std::string(name) + " word", UiPlace::Fill(), on ? "On" : "Off", p.labelSize * 0.7f, FontStyle::Bold, p.text);
        return state.GetObject();
    };
    Button& sound = switchPill("Sound", "Sound", -top - 170.0f);
    SoundButton& soundIcons = sound.GetObject().AddComponent<SoundButton>();
    soundIcons.activeObject = indicator(sound.GetObject(), "Sound on", true);
    soundIcons.disableObject = indicator(sound.GetObject(), "Sound off", false);
    sound.onClick.Subscribe<&GameManager::ChangeSound>(a.game);
    sound.onClick.Subscribe<&SoundButton::ToggleButton>(&soundIcons);
    Button& vibration = switchPill("Vibration", "Vibration", -top - 310.0f);
    Toggle& vibrationToggle = vibration.GetObject().AddComponent<Toggle>();
    // "Off" lies under "On": the toggle hides "On" when vibration is switched off.
    indicator(vibration.GetObject(), "Vibration off", false);
    vibrationToggle.graphic = indicator(vibration.GetObject(), "Vibration on", true);
    vibration.onClick.Subscribe<&GameManager::OnNoVibration>(a.game);
    a.game->vibrationButton = vibrationToggle;
    for (Button* b : {&sound, &vibration}) {
        b->GetObject().AddComponent<Configbtn>();
        b->GetObject().SetActive(false);
        config.buttons.push_back(b->GetObject());
    }
    FoldOutClear& clear = knob.GetObject().AddComponent<FoldOutClear>();
    clear.config = config;
    clear.covered = title;
    clear.page = page;
    a.handles.soundButton = sound.GetObject();
    a.handles.vibrationButton = vibration.GetObject();
}

void BuildPlayPage(Assembly& a, UiKit& ui, GameObject& canvas) {
    const PageStyle& p = a.style.pages;
    const float top = TopInset(p);
    GameObject& page = ui.Group(canvas, "Play", UiPlace::Fill());
    page.SetActive(false);
    a.game->progressCanvas = page;
    a.handles.playPage = page;

    // The level progress bar, with the level number above it.
    GameObject& progress = ui.Group(page, "Progress", UiPlace::At({0.5f, 1.0f}, {420.0f, 150.0f}, {0.0f, -top}));
    Image& pill = ui.Panel(progress, "Level pill", UiPlace::At({0.5f, 1.0f}, {260.0f, 76.0f}), p.panel, Sprite::RoundedRect(38.0f));
    Text& level = ui.Label(pill.GetObject(), "Level", UiPlace::Fill(), "Level 1", p.labelSize * 0.85f, FontStyle::Bold, p.text);
    LevelLabel& levelLabel = progress.AddComponent<LevelLabel>();
    levelLabel.player = *a.player;
    levelLabel.label = level;
    // The bar and the target card are opaque: the track never shows through them.
    const Color solid(p.panel.r, p.panel.g, p.panel.b, 1.0f);
    ui.Panel(progress, "Bar background", UiPlace::At({0.5f, 0.0f}, {420.0f, 44.0f}, {0.0f, 20.0f}), solid, Sprite::RoundedRect(22.0f));
    Image& fill = ui.Panel(progress, "Bar fill", UiPlace::At({0.5f, 0.0f}, {408.0f, 32.0f}, {0.0f, 26.0f}), p.accent, Sprite::RoundedRect(16.0f));
    fill.type = ImageType::Filled;
    fill.SetFillAmount(0.0f);
    // The bar's driver sits beside the pages, not on the play page: the page is hidden before each
    // level is prepared, and a driver on it would miss the preparation and show the last level's
    // fill into the next. Here it hears every preparation, so every level starts empty.
    GameObject& driver = ui.Group(canvas, "Progress bar", UiPlace::Fill());
    UpdateProgressBar& bar = driver.AddComponent<UpdateProgressBar>();
    bar.progressFillbar = fill;
    bar.playerCharacter = *a.runner;

    // The target look, top left: its caption and the figure drawn by TargetPicture.
    const UiPlace card{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {250.0f, 340.0f}, {24.0f, -top}};
    Image& target = ui.Panel(page, "Target", card, solid);
    a.targetImage = &target;
    GameObject& t = target.GetObject();
    ui.Label(t, "Target caption", UiPlace::At({0.5f, 1.0f}, {250.0f, 56.0f}, {0.0f, -6.0f}), "Target", p.labelSize * 0.75f, FontStyle::Bold,
             p.accent);
    GameObject& figure = ui.Group(t, "Target figure", UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {0.0f, -56.0f}, {0.0f, 0.0f}});
    TargetPicture::Build(ui, figure);

    // A stage's goal in the target card's place, and the stage's progress in the bar.
    Image& goal = ui.Panel(page, "Goal", card, solid);
    GameObject& g = goal.GetObject();
    ui.Label(g, "Goal caption", UiPlace::At({0.5f, 1.0f}, {250.0f, 56.0f}, {0.0f, -6.0f}), "Goal", p.labelSize * 0.75f, FontStyle::Bold, p.accent);
    // The goal between the caption and the stage clock at the card's foot.
    Text& goalText = ui.Label(g, "Goal text", UiPlace{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {-36.0f, -144.0f}, {0.0f, 10.0f}}, "",
                              p.labelSize * 0.78f, FontStyle::Bold, p.text);
    goalText.SetWrap(true);
    g.SetActive(false);
    StageHud& hud = driver.AddComponent<StageHud>();
    hud.walkBar = bar;
    hud.fill = fill;
    hud.targetCard = t;
    hud.goalCard = g;
    hud.goalText = goalText;
    Image& clock = ui.Panel(g, "Stage clock", UiPlace::At({0.5f, 0.0f}, {170.0f, 60.0f}, {0.0f, 14.0f}), p.accent, Sprite::RoundedRect(30.0f));
    hud.clockText = ui.Label(clock.GetObject(), "Stage clock text", UiPlace::Fill(), "", p.labelSize * 0.8f, FontStyle::Bold, p.text);
    clock.GetObject().SetActive(false);
    hud.clockPanel = clock.GetObject();
}

void BuildCoinCounter(Assembly& a, UiKit& ui, GameObject& menu) {
    const PageStyle& p = a.style.pages;
    Image& counter = ui.Panel(menu, "Coins", UiPlace{{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}, {250.0f, 96.0f}, {-24.0f, -TopInset(p)}}, p.panel,
                              Sprite::RoundedRect(48.0f));
    Image& coin = ui.Panel(counter.GetObject(), "Coin icon", UiPlace::At({0.0f, 0.5f}, {64.0f, 64.0f}, {48.0f, 0.0f}), p.coin, Sprite::Circle());
    ui.Panel(coin.GetObject(), "Coin rim", UiPlace::Fill(), p.accentDark * glm::vec4(1, 1, 1, 0.4f), Sprite::Ring(0.2f));
    a.game->coinsText = ui.Label(counter.GetObject(), "Coins text", UiPlace::At({1.0f, 0.5f}, {150.0f, 96.0f}, {-22.0f, 0.0f}), "0",
                                 p.labelSize, FontStyle::Bold, p.text, false, TextAnchor::MiddleRight);
    (void)coin;
}

void BuildWinPage(Assembly& a, UiKit& ui, GameObject& canvas) {
    const PageStyle& p = a.style.pages;
    const float top = TopInset(p);
    GameObject& page = ui.Group(canvas, "Level win", UiPlace::Fill());
    page.SetActive(false);
    a.game->LevelwinCanvas = page;
    a.handles.winPage = page;
    ui.Panel(page, "Dim", UiPlace::Fill(), p.winDim, Sprite::Solid());
    // Drawn before the rest of the page: the confetti and the reward diamonds celebrate behind
    // the captions and figures, never over them.
    GameObject& backdrop = ui.Group(page, "Backdrop", UiPlace::Fill());
    // A soft card under the heading, the level and its group, so the confetti behind them is calmed.
    ui.Panel(page, "Heading card", UiPlace::At({0.5f, 1.0f}, {940.0f, 440.0f}, {0.0f, -top - 100.0f}), p.panel * glm::vec4(1, 1, 1, 0.6f),
             Sprite::RoundedRect(56.0f));
    // Pivoted on its middle, so its pop grows it both ways and keeps it off the caption below.
    ui.Label(page, "Well done", UiPlace{{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {1000.0f, 160.0f}, {0.0f, -top - 210.0f}}, "Well done!",
             p.titleSize * 0.8f,
             FontStyle::Bold, p.text, true);

    LevelWinPage& win = page.AddComponent<LevelWinPage>();
    win.player = *a.player;
    win.levelText = ui.Label(page, "Level", UiPlace::At({0.5f, 1.0f}, {800.0f, 100.0f}, {0.0f, -top - 360.0f}), "Level 1", p.headingSize * 0.7f);
    // Which level was completed, above the number of the one that comes next (the caption writes
    // it; built with a line, so that the label and its shadow have room for one).
    Text& completed = ui.Label(page, "Completed", UiPlace::At({0.5f, 1.0f}, {1000.0f, 70.0f}, {0.0f, -top - 300.0f}),
                               "Level 1 complete. Next:", p.labelSize * 0.8f, FontStyle::Regular, p.text, true);
    WinCaption& caption = canvas.AddComponent<WinCaption>();
    caption.player = *a.player;
    caption.label = completed;
    page.FindChild("Completed shadow")->AddComponent<TextShadow>().source = completed;
    // Four segments of the current group of levels, each with its highlight behind it.
    for (int n = 0; n < 4; ++n) {
        const glm::vec2 at{-300.0f + 200.0f * static_cast<float>(n), -top - 450.0f};
        Image& glow = ui.Panel(page, "Segment highlight", UiPlace::At({0.5f, 1.0f}, {196.0f, 66.0f}, at + glm::vec2(0.0f, 8.0f)),
                               p.accent * glm::vec4(1, 1, 1, 0.55f), Sprite::RoundedRect(33.0f));
        Pulse(glow.GetObject(), p.segmentPulse);
        ui.Panel(page, "Segment", UiPlace::At({0.5f, 1.0f}, {176.0f, 46.0f}, at), p.panel, Sprite::RoundedRect(23.0f));
        Image& fill = ui.Panel(page, "Segment fill", UiPlace::At({0.5f, 1.0f}, {166.0f, 36.0f}, at - glm::vec2(0.0f, 5.0f)), p.good,
                               Sprite::RoundedRect(18.0f));
        fill.type = ImageType::Filled;
        win.fillImages.push_back(fill);
        win.particles.push_back(glow.GetObject());
    }
    // The stage pictures, one of each kind of stage: this group's and the next one's.
    win.levelImages = StagePictures::ForLevels(a.scene, a.catalogue ? a.catalogue->levels : std::vector<LevelFile>{}, a.style);
    win.currentLevelImage = ui.Panel(page, "Stage", UiPlace::At({0.5f, 1.0f}, {240.0f, 240.0f}, {-210.0f, -top - 600.0f}), p.text,
                                     win.levelImages.front());
    ui.Label(page, "Stage arrow", UiPlace::At({0.5f, 1.0f}, {160.0f, 240.0f}, {0.0f, -top - 600.0f}), "\u00BB", 140.0f, FontStyle::Bold, p.text);
    win.nextLevelImage = ui.Panel(page, "Next stage", UiPlace::At({0.5f, 1.0f}, {240.0f, 240.0f}, {210.0f, -top - 600.0f}),
                                  p.text * glm::vec4(0.82f, 0.82f, 0.86f, 1.0f), win.levelImages.back());

    // The run-out's payout: the level's coins times the step reached, credited to the counter. On
    // a solid card, so it reads whatever passes behind it.
    const Color solid(p.panel.r, p.panel.g, p.panel.b, 1.0f);
    ui.Panel(page, "Payout card", UiPlace::At({0.5f, 1.0f}, {800.0f, 240.0f}, {0.0f, -top - 870.0f}), solid, Sprite::RoundedRect(48.0f));
    ui.Label(page, "Payout caption", UiPlace::At({0.5f, 1.0f}, {1000.0f, 70.0f}, {0.0f, -top - 885.0f}), "Coins won: level coins \u00D7 step",
             p.labelSize * 0.75f, FontStyle::Regular, p.text, true);
    Image& payout = ui.Panel(page, "Payout", UiPlace::At({0.5f, 1.0f}, {420.0f, 120.0f}, {0.0f, -top - 960.0f}), p.panel, Sprite::RoundedRect(60.0f));
    ui.Panel(payout.GetObject(), "Payout coin", UiPlace::At({0.0f, 0.5f}, {72.0f, 72.0f}, {60.0f, 0.0f}), p.coin, Sprite::Circle());
    Text& payoutText = ui.Label(payout.GetObject(), "Payout text", UiPlace::At({1.0f, 0.5f}, {290.0f, 120.0f}, {-30.0f, 0.0f}), "",
                                p.headingSize * 0.7f, FontStyle::Bold, p.coin, false, TextAnchor::MiddleRight);
    a.game->levelEndingCoins = payoutText;
    a.payoutLabel = &payoutText;

    // Reward diamonds burst out in the open band between the payout and Next, and fly into the coin
    // counter. The group is drawn at half its size, so their scatter stays in that band; each
    // diamond is larger by as much. Each hides itself on arrival; the group shows them all again
    // whenever the page opens, so every win throws them.
    constexpr float kBurstScale = 0.5f;
    GameObject& burst = ui.Group(backdrop, "Diamonds", UiPlace::At({0.5f, 0.5f}, {10.0f, 10.0f}, {0.0f, -445.0f}));
    burst.GetTransform().SetLocalScale(glm::vec3(kBurstScale));
    burst.AddComponent<ShowChildren>();
    for (int d = 0; d < p.diamonds; ++d) {
        const float side = 2.4f / kBurstScale;
        Image& diamond = ui.Panel(burst, "Diamond", UiPlace::At({0.5f, 0.5f}, {side, side}), p.diamond, Sprite::RoundedRect(0.4f / kBurstScale));
        diamond.GetObject().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        diamond.GetObject().AddComponent<AnimateToCorner>();
        a.handles.diamonds.push_back(diamond.GetObject());
    }

    const float bottom = p.safeMargin * kReferenceHeight;
    Button& next = BindClick(a, ui.TextButton(page, "Next", UiPlace{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {560.0f, 160.0f}, {0.0f, bottom + 120.0f}},
                                              "Next", p.accent));
    next.onClick.Subscribe<&GameManager::NextLevel>(a.game);
    Pulse(next.GetObject(), p.nextPulse);
    a.handles.nextButton = next.GetObject();
}

void BuildGameOverPage(Assembly& a, UiKit& ui, GameObject& canvas) {
    const PageStyle& p = a.style.pages;
    const float top = TopInset(p);
    GameObject& page = ui.Group(canvas, "Game over", UiPlace::Fill());
    page.SetActive(false);
    a.game->GameOverCanvas = page;
    a.handles.gameOverPage = page;
    ui.Panel(page, "Dim", UiPlace::Fill(), p.gameOverDim, Sprite::Solid());
    ui.Label(page, "Failed", UiPlace::At({0.5f, 1.0f}, {1000.0f, 160.0f}, {0.0f, -top - 420.0f}), "Not quite!", p.titleSize * 0.8f,
             FontStyle::Bold, p.text, true);
    Text& level = ui.Label(page, "Level", UiPlace::At({0.5f, 1.0f}, {800.0f, 100.0f}, {0.0f, -top - 560.0f}), "", p.headingSize * 0.7f);
    LevelLabel& label = page.AddComponent<LevelLabel>();
    label.player = *a.player;
    label.label = level;
    label.prefix = "Level ";
    Text& reason = ui.Label(page, "Reason", UiPlace::At({0.5f, 1.0f}, {960.0f, 80.0f}, {0.0f, -top - 660.0f}), "Match the target look to win",
                            p.labelSize * 0.8f, FontStyle::Regular, p.text, true);
    FailReason& why = page.AddComponent<FailReason>();
    why.characters = *a.characters;
    why.runner = *a.runner;
    why.label = reason;
    why.winLine = MeterStyle::kWinLine;
    page.FindChild("Reason shadow")->AddComponent<TextShadow>().source = reason;
    const float bottom = p.safeMargin * kReferenceHeight;
    Button& retry = BindClick(a, ui.TextButton(page, "Try again", UiPlace{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {560.0f, 160.0f}, {0.0f, bottom + 260.0f}},
                                               "Try again", p.accent));
    retry.onClick.Subscribe<&GameManager::PlayAgain>(a.game);
    a.handles.retryButton = retry.GetObject();
}

// The pause button under the target card, and the overlay it shows: the clock stops until Resume.
void BuildPause(Assembly& a, UiKit& ui, GameObject& canvas) {
    const PageStyle& p = a.style.pages;
    const float top = TopInset(p);
    GameObject& overlay = ui.Group(canvas, "Paused", UiPlace::Fill());
    // The dim takes every tap that misses the resume button.
    ui.Panel(overlay, "Dim", UiPlace::Fill(), p.winDim, Sprite::Solid()).raycastTarget = true;
    ui.Label(overlay, "Paused title", UiPlace::At({0.5f, 0.5f}, {1000.0f, 180.0f}, {0.0f, 260.0f}), "Paused", p.titleSize * 0.8f,
             FontStyle::Bold, p.text, true);
    Button& resume = BindClick(a, ui.TextButton(overlay, "Resume", UiPlace::At({0.5f, 0.5f}, {560.0f, 160.0f}, {0.0f, -40.0f}), "Resume", p.accent));
    Pulse(resume.GetObject(), p.nextPulse);
    overlay.SetActive(false);

    Button& button = BindClick(a, ui.TextButton(*a.handles.playPage, "Pause",
                                                UiPlace{{0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 1.0f}, {120.0f, 120.0f}, {24.0f, -top - 360.0f}}, "", p.panel));
    for (float x : {-16.0f, 16.0f}) ui.Panel(button.GetObject(), "Pause bar", UiPlace::At({0.5f, 0.5f}, {18.0f, 54.0f}, {x, 0.0f}), p.text, Sprite::RoundedRect(6.0f));
    PauseControl& pause = button.GetObject().AddComponent<PauseControl>();
    pause.overlay = overlay;
    button.onClick.Subscribe<&PauseControl::Pause>(&pause);
    // Shown while a level is played, not under the end pages.
    ShowWithPage& shown = ui.Group(canvas, "Pause shown", UiPlace::Fill()).AddComponent<ShowWithPage>();
    shown.page = a.handles.playPage;
    shown.hiddenBy = a.handles.gameOverPage;
    shown.shown = button.GetObject();
    resume.onClick.Subscribe<&PauseControl::Resume>(&pause);
}

void BuildPages(Assembly& a) {
    const PageStyle& p = a.style.pages;
    RectTransform& root = CreateUiObject(a.scene, "UI");
    root.GetObject().AddComponent<Canvas>();
    root.GetObject().AddComponent<CanvasScaler>();
    GameObject& canvas = root.GetObject();
    UiKit ui(a.scene, p);

    // Tap to play: the whole screen is the control; everything drawn above it that is not a
    // control lets taps through.
    Image& tap = ui.Panel(canvas, "Tap to play", UiPlace::Fill(), Color(1.0f, 1.0f, 1.0f, 0.0f), Sprite::Solid());
    tap.raycastTarget = true;
    tap.GetObject().SetActive(false);
    tap.GetObject().AddComponent<TapToPlay>();
    Image& hint = ui.Panel(tap.GetObject(), "Tap to play pill", UiPlace::At({0.5f, 0.0f}, {620.0f, 140.0f}, {0.0f, 430.0f}), p.accent,
                           Sprite::RoundedRect(70.0f));
    ui.Label(hint.GetObject(), "Tap to play caption", UiPlace::Fill(), "Tap to play", p.headingSize * 0.75f, FontStyle::Bold, p.text);
    Pulse(hint.GetObject(), p.tapPulse);
    // The first level also shows how to steer: a hand dragging sideways over the track.
    DragHint& steer = DragHint::Build(ui, tap.GetObject(), UiPlace::At({0.5f, 0.0f}, {760.0f, 280.0f}, {0.0f, 590.0f}), "Drag to steer");
    steer.player = *a.player;
    steer.untilLevel = 1;
    a.game->TapToPlay = tap.GetObject();
    a.handles.tapToPlay = tap.GetObject();

    BuildPlayPage(a, ui, canvas);
    BuildWinPage(a, ui, canvas);
    BuildGameOverPage(a, ui, canvas);
    // Drawn over the win page, so the diamonds are seen landing in the coin counter.
    GameObject& menu = ui.Group(canvas, "Menu UI", UiPlace::Fill());
    a.game->MenuUI = menu;
    BuildCoinCounter(a, ui, menu);
    GameObject& coinIcon = *menu.FindChild("Coins/Coin icon");
    for (const Ref<GameObject>& diamond : a.handles.diamonds) diamond->GetComponent<AnimateToCorner>()->meter = coinIcon;
    {
        // Every diamond's flight is made once and dropped, so the scene's routine pool already
        // holds a frame for each when the first win throws them all together.
        std::vector<Routine> flights;
        flights.reserve(a.handles.diamonds.size());
        for (const Ref<GameObject>& diamond : a.handles.diamonds) flights.push_back(diamond->GetComponent<AnimateToCorner>()->DiamondAnimation());
    }
    BuildMainMenu(a, ui, canvas);
    BuildPause(a, ui, canvas);

    const float bottom = p.safeMargin * kReferenceHeight;
    Button& skip = BindClick(a, ui.TextButton(canvas, "Skip level", UiPlace{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {420.0f, 110.0f}, {0.0f, bottom + 40.0f}},
                                              "Skip level", p.panel));
    // Skipping drops the runner's figure out of the level, then moves on one level without a
    // win and shows that level's menu (the ragdoll rig does both).
    if (a.ragdoll) skip.onClick.Subscribe<&RagdollRig::Skip>(a.ragdoll);
    skip.GetObject().SetActive(false);
    a.game->skipLevelButton = skip.GetObject();
    a.handles.skipButton = skip.GetObject();

    Text& best = ui.Label(canvas, "New high score", UiPlace::At({0.5f, 1.0f}, {900.0f, 90.0f}, {0.0f, -TopInset(p) - 140.0f}), "New high score!",
                          p.headingSize * 0.7f, FontStyle::Bold, p.coin, false);
    best.GetObject().SetActive(false);
    a.game->NewHighScore = best.GetObject();

    // Floating "+1" over the coin counter, and a word of praise now and then.
    GameObject& texts = ui.Group(canvas, "Rising texts", UiPlace::At({1.0f, 1.0f}, {10.0f, 10.0f}, {-150.0f, -TopInset(p) - 150.0f}));
    auto risingTemplate = [&](const char* name, bool words) -> Ref<RisingText> {
        GameObject& object = a.scene.CreateTemplate(name);
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({words ? 800.0f : 300.0f, 140.0f});
        Text& text = object.AddComponent<Text>();
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetFontStyle(FontStyle::Bold);
        text.raycastTarget = false;
        RisingText& rising = object.AddComponent<RisingText>();
        rising.text = text;
        rising.words = words;
        rising.wordsList = p.praise;
        rising.MaxFontsize = words ? p.praiseTextSize : p.pointsTextSize;
        rising.scaleSpeed = p.risingScaleSpeed;
        rising.rise_speed = words ? p.praiseRiseSpeed : p.pointsRiseSpeed;
        rising.riseDuration = p.riseDuration;
        rising.duration = p.risingDuration;
        rising.color = words ? p.accent : p.coin;
        // The "+1" starts under the counter and rises short of its number; a word of praise
        // shows across the middle of the screen, clear of the counter and the edges.
        rect.SetAnchoredPosition(words ? glm::vec2(-390.0f, -330.0f) : glm::vec2(-20.0f, -80.0f));
        return rising;
    };
    RisingScoresPool& pool = texts.AddComponent<RisingScoresPool>();
    pool.risingScore = risingTemplate("Points text", false);
    pool.wordsScore = risingTemplate("Word text", true);
    pool.poolSize = p.risingPool;
}

// --- [cannon] ---------------------------------------------------------------------------------

// The shared play-mechanics helpers (the cannon reads the drag and gravity through them), and
// what the scene changes while a cannon stage is played: the walker stands hidden and the meter
// gives way to a volley counter on the play page.
void BuildCannonStage(Assembly& a, ShowWithPage& meterShown) {
    a.scene.CreateObject("Pindrow utils").AddComponent<PindrowUtils>();

    const PageStyle& p = a.style.pages;
    UiKit ui(a.scene, p);
    GameObject& page = *a.handles.playPage;
    // Low on the screen: the stack stands in the upper half.
    Image& panel = ui.Panel(page, "Volleys", UiPlace::At({0.5f, 0.0f}, {360.0f, 110.0f}, {0.0f, p.safeMargin * kReferenceHeight + 160.0f}), p.panel,
                            Sprite::RoundedRect(55.0f));
    panel.GetObject().SetActive(false);
    Text& text = ui.Label(panel.GetObject(), "Volleys text", UiPlace::Fill(), "", p.headingSize * 0.7f, FontStyle::Bold, p.text);

    CannonStageView& view = a.scene.CreateObject("Cannon stage view").AddComponent<CannonStageView>();
    view.levels = a.handles.levels;
    view.follower = a.handles.follower;
    view.characters = a.handles.characters;
    view.meterShown = meterShown;
    view.meter = *a.meter;
    view.volleyPanel = panel.GetObject();
    view.volleyText = text;
    view.camera = *a.cameraObject;
    // The first cannon stage of the catalogue shows how to aim and fire, until the player aims.
    DragHint& aim = DragHint::Build(ui, page, UiPlace::At({0.5f, 0.0f}, {760.0f, 280.0f}, {0.0f, p.safeMargin * kReferenceHeight + 330.0f}),
                                    "Drag to aim, let go to fire");
    aim.player = *a.player;
    const std::vector<std::shared_ptr<ScriptableLevelPrefabs>>& entries = a.handles.levels->levelPrefabs;
    for (std::size_t i = 0; i < entries.size() && aim.untilLevel == 0; ++i) {
        const Waypoints* level = entries[i] ? entries[i]->levelPrefab.Get() : nullptr;
        if (level && level->GetObject().GetComponentInChildren<CannonStageJudge>(true)) aim.untilLevel = static_cast<int32_t>(i) + 1;
    }
    aim.GetObject().SetActive(false);
    view.hint = aim.GetObject();
    if (FailReason* why = a.handles.gameOverPage->GetComponent<FailReason>()) {
        why->cannon = view;
        if (StageHud* hud = a.scene.FindObjectOfType<StageHud>()) why->stages = *hud;
    }
}

}  // namespace

GameScene BuildGameScene(Scene& scene, const GameOptions& options, const GameContent& content) {
    // The sounds are made meanwhile on other threads: they need nothing of the scene.
    ClipJobs clips = StartSounds();
    Assembly a{scene, options, content.style, {}};
    a.catalogue = &content.catalogue;
    BuildWorld(a);

    // The player and the manager are set up before the manager becomes active: its creation
    // loads the progress into the player.
    a.player = &scene.CreateObject("Player").AddComponent<Player>();
    a.handles.player = *a.player;
    GameObject& managerObject = scene.CreateObject("Game manager");
    managerObject.SetActive(false);
    a.game = &managerObject.AddComponent<GameManager>();
    a.game->player = *a.player;
    a.handles.game = *a.game;

    BuildCharacters(a);
    BuildRunner(a);
    // [props] The ragdoll that takes over from the shown model on every fail.
    a.ragdoll = &BuildRagdollRig(scene, *a.characters, *a.game, content.style.sound.volume);
    BuildSounds(a, clips);
    BuildPages(a);
    // The sound manager was built before the payout label existed.
    if (GameFeedback* feedback = scene.FindObjectOfType<GameFeedback>(); feedback && a.payoutLabel) feedback->payoutLabel = *a.payoutLabel;
    BuildLevels(a, content);
    // The meter shows during play only, not through the menu or the end pages.
    ShowWithPage& meterShown = a.runner->AddComponent<ShowWithPage>();
    meterShown.page = a.handles.playPage;
    meterShown.hiddenBy = a.handles.gameOverPage;
    meterShown.shown = *a.meter;
    BuildCannonStage(a, meterShown);
    FlowWiring::Build(scene, options, content.style, a.handles);
    BuildJuice(scene, a.handles, *a.cameraObject, a.payoutLabel, content.style);
    MenuFrontView::Add(scene, a.handles, *a.cameraObject);

    managerObject.SetActive(true);
    if (options.level > 0) a.player->level = options.level;
    return a.handles;
}

GameScene BuildGameScene(Scene& scene, const GameOptions& options) {
    const std::filesystem::path assets = options.assetsDir.empty() ? DefaultAssetsDir() : std::filesystem::path(options.assetsDir);
    return BuildGameScene(scene, options, LoadGameContent(assets));
}

}  // namespace pindrow
