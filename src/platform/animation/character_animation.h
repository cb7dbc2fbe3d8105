// The default state machine of the runner's character models, wired to the parameters the
// character code sets: "Speed" (float), "Man", "Die", "Idle", "Dance" (bools) and
// "ChangeCharacter" (trigger). Leans on animator_controller.h.
#pragma once

#include <memory>
#include <string_view>

#include "platform/animation/animator_controller.h"

namespace pindrow {

inline constexpr std::string_view kSpeedParameter = "Speed";
inline constexpr std::string_view kManParameter = "Man";
inline constexpr std::string_view kDieParameter = "Die";
inline constexpr std::string_view kIdleParameter = "Idle";
inline constexpr std::string_view kDanceParameter = "Dance";
inline constexpr std::string_view kChangeCharacterParameter = "ChangeCharacter";

// Layer "Base": "Idle" (default) · "Run" (rate × Speed; the hips sway when Man is false) ·
// "Dance" · "Die" (falls back and lies).
//   any → Die when Die; any → Dance when Dance and not Die;
//   Idle → Run when not Idle and Speed > 0.05; Run → Idle when Idle, or Speed < 0.05;
//   Dance / Die → Run when cleared, not Idle and Speed > 0.05; else → Idle when cleared.
// Layer "Effects": "Empty" (default) · "Pop" (scale bounce of the model root);
//   any → Pop on ChangeCharacter (restarts a pop under way; consumes the trigger);
//   Pop → Empty when the pop has played.
// Man defaults to true, the others to false and Speed to 0. One controller may be shared by
// every model.
std::shared_ptr<const AnimatorController> MakeCharacterController();

}  // namespace pindrow
