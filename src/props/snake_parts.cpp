// SnakeParts: the chain's reset and its per-frame layout.
#include "props/snake_parts.h"

#include <algorithm>

#include "flow/game_manager.h"
#include "platform/core/frame_time.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"

namespace pindrow {

void SnakeParts::OnCreate() { Reset(); }

void SnakeParts::OnEnable() {
    GameManager::OnPrepareLevel.Unsubscribe<&SnakeParts::Prepare>(this);
    GameManager::OnPrepareLevel.Subscribe<&SnakeParts::Prepare>(this);
}

void SnakeParts::OnDisable() { GameManager::OnPrepareLevel.Unsubscribe<&SnakeParts::Prepare>(this); }

void SnakeParts::Reset() {
    amount = static_cast<int32_t>(_allBodyParts.size()) - 1;
    SendLastPartHome();
}

void SnakeParts::Prepare() {
    Reset();
    if (GameObject* parent = allParts.Get()) parent->SetActive(true);
}

void SnakeParts::SendLastPartHome() {
    if (amount < 0) return;  // an empty chain has no last part
    GameObject* first = firstPart.Get();
    GameObject* last = _allBodyParts[static_cast<std::size_t>(amount)].Get();
    if (first && last) last->GetTransform().SetPosition(first->GetTransform().Position());
}

void SnakeParts::OnFrame() {
    if (Input::Current(GetScene()).pointer.pressed) SendLastPartHome();
    if (GameObject* parent = allParts.Get()) parent->SetActive(true);
    // The list may have been edited since the reset; the layout covers the parts there are now.
    amount = static_cast<int32_t>(_allBodyParts.size()) - 1;
    if (amount < 0) return;
    GameObject* first = firstPart.Get();
    GameObject* target = targetPart.Get();
    if (!first || !target) return;
    const glm::vec3 from = first->GetTransform().Position();
    // A one-part chain has no slot step (and no division by its zero step count).
    direction = amount > 0 ? (target->GetTransform().Position() - from) / static_cast<float>(amount) : glm::vec3(0.0f);
    if (GameObject* head = _allBodyParts[0].Get()) head->GetTransform().SetPosition(from);
    for (int32_t i = 1; i <= amount; ++i) PositionPart(i, i == amount);
}

void SnakeParts::PositionPart(int32_t index, bool ownRate) {
    GameObject* part = _allBodyParts[static_cast<std::size_t>(index)].Get();
    GameObject* previous = _allBodyParts[static_cast<std::size_t>(index - 1)].Get();
    if (!part || !previous) return;
    const bool tip = ownRate && index == amount && amount > 1 && lastBoneSpeed > 0.0f;
    const float rate = tip ? lastBoneSpeed : followSpeed;
    // The physics step, not the frame time: the share eased per frame is fixed.
    const float step = std::clamp(rate * Time().physicsStep, 0.0f, 1.0f);
    Transform& transform = part->GetTransform();
    const glm::vec3 anchor = previous->GetTransform().Position();
    const glm::vec3 slot = anchor + direction * minDistance;
    const glm::vec3 position = transform.Position();
    transform.SetPosition(position + (slot - position) * step);
    transform.LookAt(anchor);
}

}  // namespace pindrow
