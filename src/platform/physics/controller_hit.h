// What a character controller's Move reports to the components of its object for each collider
// it ran into (at most once per collider and move).
#pragma once

#include <glm/glm.hpp>

namespace pindrow {

class Collider;
class CharacterController;
class GameObject;

struct ControllerHit {
    CharacterController* controller = nullptr;  // the controller that moved
    Collider* collider = nullptr;               // the collider it hit; never null inside the hook
    glm::vec3 point{0.0f};                      // world point of contact
    glm::vec3 normal{0.0f};                     // unit surface normal at the point, toward the controller
    glm::vec3 moveDirection{0.0f};              // unit direction of the whole move (zero for a zero move)
    float moveLength = 0.0f;                    // distance travelled in this move before the hit

    // The hit collider's object.
    GameObject& Object() const;
};

}  // namespace pindrow
