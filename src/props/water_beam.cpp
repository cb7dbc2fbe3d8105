// WaterBeam: the jet's preparation, its per-frame ray and particle row, and its two ways out.
#include "props/water_beam.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"

namespace pindrow {

namespace {

// The list is cleared before the root is checked, so a missing root leaves it empty, and an empty
// list is what makes Prepare search again.
void CollectSystems(const Ref<GameObject>& root, std::vector<Ref<ParticleSystem>>& out) {
    out.clear();
    const GameObject* object = root.Get();
    if (!object) return;
    std::vector<ParticleSystem*> found;
    object->GetComponentsInChildren<ParticleSystem>(found);
    out.assign(found.begin(), found.end());
}

glm::vec4 Point(glm::vec3 p) { return {p, 0.0f}; }

}  // namespace

// Prepare is called directly because a jet enabled between two level preparations would otherwise
// have no material until the next one. Unsubscribing first keeps a repeated enable from adding a
// second subscription.
void WaterBeam::OnEnable() {
    Prepare();
    GameManager::OnPrepareLevel.Unsubscribe<&WaterBeam::Prepare>(this);
    GameManager::OnPrepareLevel.Subscribe<&WaterBeam::Prepare>(this);
}

void WaterBeam::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&WaterBeam::Prepare>(this); }

void WaterBeam::OnStart() {
    const int player = GetScene().layers.Find("Player");
    if (player >= 0) {
        GetObject().SetLayer(player);
        for (GameObject* child : GetObject().Children()) child->SetLayer(player);
    }
    // The configured mask is replaced, not narrowed: layers that had been taken out of waterLayer
    // stop the jet again.
    if (!characterWater) waterLayer = LayerMask::All().Without(player);
    FindEffects();
}

// Searches without looking at what is already held, whereas Prepare fills only the empty ones.
void WaterBeam::FindEffects() {
    laserPS = GetComponent<ParticleSystem>();
    CollectSystems(FlashEffect, Flash);
    CollectSystems(HitEffect, Hit);
}

void WaterBeam::Prepare() {
    if (laserPS.IsEmpty()) laserPS = GetComponent<ParticleSystem>();
    if (Flash.empty()) CollectSystems(FlashEffect, Flash);
    if (Hit.empty()) CollectSystems(HitEffect, Hit);
    // The old instance is dropped first, so a jet without a particle system or renderer ends with
    // a null laserMat; the writes to the material test for that.
    laserMat.reset();
    if (ParticleSystem* system = laserPS.Get()) {
        if (auto* renderer = system->GetComponent<MeshRenderer>()) laserMat = renderer->GetMaterialInstance();
        // Room for the particles of the longest beam (one more for a length measured a hair
        // over MaxLength), so that the jet's frames allocate nothing.
        const auto capacity = static_cast<std::size_t>(system->MaxParticles());
        // With MaxLength 10 and laserScale 1 this gives 10 / 2 + 1 = 6 places, while a full-length
        // jet needs 5.
        const float longest = MaxLength / (2.0f * std::max(laserScale, EPSILON)) + 1.0f;
        // A negative or not-a-number length fails the first comparison and falls back to the full
        // capacity, so the conversion only sees a positive value below capacity.
        const std::size_t most = longest > 0.0f && longest < static_cast<float>(capacity) ? static_cast<std::size_t>(std::ceil(longest)) : capacity;
        particles.reserve(most);
        particlesPositions.reserve(most);
    }
    // Prepare is the one place that writes this property. A laserScale changed later alters the
    // particle row on the next live frame, but the material only at the next preparation.
    if (laserMat) laserMat->SetFloat(kScale, laserScale);
}

void WaterBeam::OnFrame() {
    ParticleSystem* system = laserPS.Get();
    // Slow motion below half speed switches the beam off; a paused clock (scale 0) is no slow motion.
    if (Time().timeScale > 0.0f && Time().timeScale < 0.5f) {
        // The zero stays after the clock recovers, so later frames take the branch below and keep
        // the system stopped. It is set before the ray, which therefore has no length in this same
        // frame.
        MaxLength = 0.0f;
        if (system) system->Stop();
    } else if (MaxLength < 0.1f) {
        if (system) system->Stop();
    }

    // DisablePrepare sets UpdateSaver and nothing in this class clears it. From then on the row,
    // the end points and hitObject keep their last live values.
    if (system && !UpdateSaver) {
        Transform& transform = GetTransform();
        const glm::vec3 start = transform.Position();
        const glm::vec3 forward = transform.Forward();
        if (laserMat) laserMat->SetVector(kStartPoint, Point(start));
        // Trigger volumes (gates, pickups) do not stop water.
        const std::optional<RaycastHit> hit =
            PhysicsWorld::Of(GetScene()).Raycast(start, forward, std::max(MaxLength, 0.0f), waterLayer, QueryTriggers::Ignore);
        GameObject* effect = HitEffect.Get();
        hitObject = hit && hit->collider ? Ref<GameObject>(hit->collider->GetObject()) : Ref<GameObject>();
        if (hit) {
            // The count must come first, because AddParticles sizes the row from particleCount.
            CountParticles(hit->distance);
            AddParticles();
            if (laserMat) {
                laserMat->SetFloat(kDistance, hit->distance);
                laserMat->SetVector(kEndPoint, Point(hit->point));
            }
            if (!Hit.empty() && effect) {
                effect->GetTransform().SetPosition(hit->point + hit->normal * HitOffset);
                effect->GetTransform().LookAt(hit->point);
                PlayAll(Hit);
                PlayAll(Flash);
            }
        } else {
            const glm::vec3 end = start + forward * MaxLength;
            const float distance = glm::distance(start, end);
            CountParticles(distance);
            AddParticles();
            if (laserMat) {
                laserMat->SetFloat(kDistance, distance);
                laserMat->SetVector(kEndPoint, Point(end));
            }
            if (!Hit.empty() && effect) {
                effect->GetTransform().SetPosition(end);
                StopAll(Hit);
            }
        }
    }

    // This stands outside the live block because DisablePrepare ends the live updates and starts
    // the dissolve together. After 0.2 seconds the property has reached 1; it is not capped there.
    if (startDissovle) {
        dissovleTimer += Time().frameTime;
        if (laserMat) laserMat->SetFloat(kDissolve, dissovleTimer * 5.0f);
    }
    // Coming after the ray, this overrides a PlayAll of the same frame. A live jet still touching
    // an obstacle starts the splashes again on the next frame.
    if (Input::Current(GetScene()).KeyPressed(Key::Space)) StopAll(Hit);
}

void WaterBeam::CountParticles(float length) {
    // Length 7 at laserScale 1 gives 3.5, rounded up to 4 particles, at 0, 2, 4 and 6. The lower
    // bound keeps a zero or negative scale from dividing by zero or turning the sign.
    const float quotient = length / (2.0f * std::max(laserScale, EPSILON));
    // A length that is not a number, or one so long that its count leaves the 32-bit range,
    // must not reach the integer conversion.
    if (!(quotient > 0.0f)) {
        particleCount = 0;
    } else if (quotient >= static_cast<float>(std::numeric_limits<int32_t>::max())) {
        // As a float the 32-bit limit rounds up to 2147483648, so the test has to include
        // equality; the next float below it, 2147483520, still fits the integer.
        particleCount = std::numeric_limits<int32_t>::max();
    } else {
        particleCount = static_cast<int32_t>(std::ceil(quotient));
    }
}

void WaterBeam::AddParticles() {
    ParticleSystem* system = laserPS.Get();
    // The particle system keeps at most its capacity; particles past it could never be shown.
    const std::size_t capacity = system ? static_cast<std::size_t>(system->MaxParticles()) : 0;
    // CountParticles never leaves a negative count, so the cast cannot wrap. Only the row is
    // capped: ParticleCount still reports the uncapped number.
    const std::size_t count = std::min(static_cast<std::size_t>(particleCount), capacity);
    particlesPositions.resize(count);
    particles.resize(count);
    const Color32 color = ToColor32(laserColor);
    for (std::size_t i = 0; i < count; ++i) {
        // Particles line up along local z from the jet's origin; at laserScale 0.5 they stand at
        // 0, 1, 2 and so on. Their z size below equals this spacing, so one particle's stretch
        // matches the gap to the next.
        const glm::vec3 position{0.0f, 0.0f, 2.0f * static_cast<float>(i) * laserScale};
        particlesPositions[i] = position;
        Particle& p = particles[i];
        // The elements are reused from frame to frame, so each is reset to its defaults before the
        // fields are set.
        p = Particle{};
        p.position = position;
        p.startSize3D = {0.001f, 0.001f, 2.0f * laserScale};
        p.startColor = color;
    }
    if (system) system->SetParticles(std::span<const Particle>(particles.data(), count));
}

void WaterBeam::StopWater() {
    if (ParticleSystem* system = laserPS.Get()) system->Stop();
    if (laserMat) laserMat->SetFloat(kDistance, 0.0f);
}

void WaterBeam::DisablePrepare() {
    GetObject().SetParent(nullptr, true);
    startDissovle = true;
    // Zeroing the timer makes a repeated call start the dissolve over. The jet's own particle
    // system is not stopped here, unlike in StopWater.
    dissovleTimer = 0.0f;
    UpdateSaver = true;
    if (!Flash.empty() && !Hit.empty()) {
        StopAll(Hit);
        StopAll(Flash);
    }
}

// OnFrame calls this on every frame with a hit, so systems already playing are skipped and not
// started anew. References that no longer resolve are passed over.
void WaterBeam::PlayAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const Ref<ParticleSystem>& s : systems) {
        if (ParticleSystem* system = s.Get(); system && !system->IsPlaying()) system->Play();
    }
}

void WaterBeam::StopAll(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const Ref<ParticleSystem>& s : systems) {
        if (ParticleSystem* system = s.Get(); system && system->IsPlaying()) system->Stop();
    }
}

}  // namespace pindrow
