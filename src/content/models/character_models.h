// The eight runner character models, built in code from primitive meshes: the limb tree the
// animator swings, the three hair objects and both shoe sets, the look component, the animator
// and a kinematic body with a capsule that meets the pickups. Leans on the render, animation,
// physics and character layers; every tuned value comes from ModelStyle.
#pragma once

#include <array>
#include <memory>

#include "character/character_stats.h"
#include "content/models/model_style.h"
#include "platform/animation/animator_controller.h"

namespace pindrow {

class GameObject;
class Scene;

// Builds the model of `state` under `parent` (nullptr: a root object) and returns its root. The
// root is built inactive (the character manager activates one model at a time) and carries, in
// this order, an Animator, a CapsuleCollider, a kinematic Rigidbody and a TransformableCharacter
// with every reference filled. Its first child is the ground test point the drag steering uses.
// `controller` is shared between models; nullptr makes a fresh character controller. The model
// has its own hair material asset, so recolouring one model never changes another.
GameObject& BuildCharacterModel(Scene& scene, CharacterStats::CharacterState state, GameObject* parent,
                                const ModelStyle& style = {},
                                std::shared_ptr<const AnimatorController> controller = nullptr);

// The eight models in state order (index = CharacterState value), all inactive, sharing one
// animator controller.
std::array<GameObject*, 8> BuildAllCharacterModels(Scene& scene, GameObject* parent, const ModelStyle& style = {});

// Height of the top of the head (without hair) above the model's feet. The hair reaches at most
// HairAllowance() higher.
float HeadTopHeight(const ModelStyle& style, CharacterStats::CharacterState state);
// How far the tallest hair style rises above the top of the head.
float HairAllowance(const ModelStyle& style, CharacterStats::CharacterState state);

}  // namespace pindrow
