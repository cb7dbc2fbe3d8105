// Shooting: aiming, the volley routine and the ball pool.
#include "shooting/shooting.h"

#include <algorithm>
#include <string>

#include "flow/sound_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "props/rotate.h"
#include "shooting/pindrow_utils.h"

namespace pindrow {

Shooting::Shooting(const Shooting& other)
    : Behaviour(other),
      border(other.border),
      shootForce(other.shootForce),
      shootPrefab(other.shootPrefab),
      poolSize(other.poolSize),
      dottedAimLineSize(other.dottedAimLineSize),
      aimPoint(other.aimPoint),
      shot(true),
      moveDamping(other.moveDamping),
      player(other.player),
      cannonMesh(other.cannonMesh),
      shootDelay(other.shootDelay) {}

void Shooting::OnStart() {
    game = GameManager::Instance;
    Scene& scene = GetScene();

    if (const Rigidbody* prefab = shootPrefab.Get()) {
        GameObject& pool = scene.CreateObject(GetObject().Name() + " balls");
        holder = pool;
        shootPool.reserve(static_cast<std::size_t>(std::max(poolSize, 0)));
        for (int32_t i = 0; i < poolSize; ++i) {
            GameObject& ball = scene.Copy(prefab->GetObject(), &pool);
            ball.GetTransform().SetPosition(prefab->GetTransform().Position());
            if (Rigidbody* body = ball.GetComponent<Rigidbody>()) shootPool.emplace_back(*body);
        }
        // Every ball shown at once and hidden again: their components are created and the physics
        // world keeps one body per ball for reuse, so that firing allocates nothing.
        for (Ref<Rigidbody>& ball : shootPool) ball->GetObject().SetActive(true);
        for (Ref<Rigidbody>& ball : shootPool) ball->GetObject().SetActive(false);
    }

    if (GameObject* marker = aimPoint.Get()) {
        const int32_t n = std::max(dottedAimLineSize, 0);
        dottedAim.reserve(static_cast<std::size_t>(n));
        for (int32_t i = 0; i < n; ++i) {
            GameObject& dot = scene.Copy(*marker);
            dot.SetActive(true);
            dottedAim.emplace_back(dot);
        }
        const glm::vec3 muzzle = shootPrefab.Get() ? shootPrefab->GetTransform().Position() : GetTransform().Position();
        const glm::vec3 target = marker->GetTransform().Position();
        for (int32_t k = 0; k < n; ++k) {
            GameObject& dot = *dottedAim[static_cast<std::size_t>(k)];
            dot.SetParent(marker, true);
            dot.GetTransform().SetLocalScale(glm::vec3(1.0f));
            const float along = std::clamp(static_cast<float>(k) / static_cast<float>(n), 0.0f, 1.0f);
            dot.GetTransform().SetPosition(muzzle + (target - muzzle) * along);
        }
    }
    // One volley routine made and dropped: the scene's routine pool then holds its frame, so the
    // first volley allocates nothing.
    { Routine warm = Shoot(); }
    // The mesh's weights are made now, at rest, rather than by the first swell.
    SetSwell(0.0f);
    shot = false;
}

void Shooting::OnEnable() {
    Border::OnNextShot.Unsubscribe<&Shooting::PrepareShot>(this);
    Border::OnNextShot.Subscribe<&Shooting::PrepareShot>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&Shooting::Prepare>(this);
    GameManager::OnPrepareLevel.Subscribe<&Shooting::Prepare>(this);
}

void Shooting::OnDisable() {
    Border::OnNextShot.Unsubscribe<&Shooting::PrepareShot>(this);
    GameManager::OnPrepareLevel.Unsubscribe<&Shooting::Prepare>(this);
    ShowAimPoint(false);
}

void Shooting::OnDestroy() {
    // The holder is a root of its own (the balls fly in world space), so a level copy that is
    // destroyed would otherwise leave its pool behind for good.
    if (GameObject* pool = holder.Get(); pool && !pool->IsDestroyPending()) GetScene().Destroy(*pool);
}

void Shooting::OnFrame() {
    const GameManager* manager = game.Get();
    if (!manager) return;
    if (shot || manager->gameOver) {
        ShowAimPoint(false);
        return;
    }
    ShowAimPoint(true);
    const InputSnapshot& input = Input::Current(GetScene());
    if (input.pointer.held) {
        Aim();
    } else if (input.pointer.released) {
        shot = true;
        if (Border* b = border.Get()) b->passedObjects = 0;
        StartRoutine(Shoot());
    }
}

void Shooting::Aim() {
    const std::array<float, 2> drag = PindrowUtils::GetMouseInput(GetScene());
    Transform& t = GetTransform();
    glm::vec3 angles = t.LocalEulerAngles();
    angles.y += (drag[0] + drag[1]) * moveDamping;
    t.SetLocalEulerAngles(angles);
}

Routine Shooting::Shoot() {
    ShowAimPoint(false);
    if (Border* b = border.Get(); b && player.Get()) b->maxObjects = player->amountOfShots;
    for (int32_t fired = 0; player.Get() && fired < player->amountOfShots; ++fired) {
        float t = 0.0f;
        do {
            t += Time().frameTime / shootDelay;
            SetSwell(t * 100.0f);
            co_await EndOfFrame{};
        } while (t < 1.0f);
        t = 1.0f;
        do {
            t -= Time().frameTime / shootDelay;
            SetSwell(t * 100.0f);
            co_await EndOfFrame{};
        } while (t > 0.0f);
        Fire();
        co_await Seconds{kWaitShort};
    }
}

Rigidbody* Shooting::NextBall() const { return shootPool.empty() ? nullptr : shootPool[front].Get(); }

void Shooting::Fire() {
    Rigidbody* ball = NextBall();
    const Rigidbody* prefab = shootPrefab.Get();
    if (!ball || !prefab) return;
    GameObject& object = ball->GetObject();
    // A ball the border caught comes back kinematic on layer 0 with its spin off: release it, so
    // that a reused ball flies, spins and is counted like a fresh one.
    const GameObject& original = prefab->GetObject();
    object.SetLayer(original.Layer());
    ball->isKinematic = prefab->isKinematic;
    if (Rotate* spin = object.GetComponentInChildren<Rotate>(true)) spin->SetEnabled(true);

    object.GetTransform().SetPosition(original.GetTransform().Position());
    ball->velocity = glm::vec3(0.0f);
    ball->angularVelocity = glm::vec3(0.0f);
    object.SetActive(true);
    const glm::vec3 toAim = aimPoint.Get() ? aimPoint->GetTransform().Position() - GetTransform().Position() : glm::vec3(0.0f);
    ball->AddForce(toAim * shootForce, ForceMode::VelocityChange);

    if (SoundManager* sound = SoundManager::Instance.Get()) sound->ShootSound();
    front = (front + 1) % shootPool.size();
    OnShot.Raise();
}

void Shooting::Prepare() {
    SetSwell(0.0f);
    shot = false;
}

void Shooting::PrepareShot() { shot = false; }

void Shooting::SetSwell(float weight) {
    if (SkinnedMeshRenderer* mesh = cannonMesh.Get()) mesh->SetBlendShapeWeight(0, weight);
}

void Shooting::ShowAimPoint(bool visible) {
    if (GameObject* marker = aimPoint.Get(); marker && marker->ActiveSelf() != visible) marker->SetActive(visible);
}

void Shooting::VisitRefs(RefVisitor& visitor) {
    visitor(border);
    visitor(shootPrefab);
    visitor(aimPoint);
    visitor(player);
    visitor(cannonMesh);
    visitor(game);
    visitor(holder);
    visitor(shootPool);
    visitor(dottedAim);
}

}  // namespace pindrow
