// Behaviour<T>: the base every concrete component derives from (class T : public Behaviour<T>).
// It supplies Clone (T's copy constructor) and finds at compile time which hooks T overrides, so
// the scene ticks only what needs ticking. Base lets a component extend another component type.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "platform/core/component.h"

namespace pindrow {

template <class T, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;

    uint32_t HookMask() const override {
        uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) mask |= kHookPhysicsStep;
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) mask |= kHookFrame;
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>) mask |= kHookLateFrame;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEntry), void (Component::*)(Collider&)> ||
                      !std::is_same_v<decltype(&T::OnCollisionEntry), void (Component::*)(const Collision&)> ||
                      !std::is_same_v<decltype(&T::OnControllerHit), void (Component::*)(const ControllerHit&)>)
            mask |= kHookContacts;
        return mask;
    }

    std::unique_ptr<Component> Clone() const override {
        static_assert(std::is_copy_constructible_v<T>,
                      "components are copied with their copy constructor; give T one that resets what must not be shared");
        return std::make_unique<T>(static_cast<const T&>(*this));
    }

    std::string_view TypeName() const override { return typeid(T).name(); }
};

}  // namespace pindrow
