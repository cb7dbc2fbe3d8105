// RegisterSingleton: how a single-instance component takes its class-wide `Instance` handle when
// it is created, with the policy named where it is used:
//
//   LastWins           every new one takes the place (the previous one keeps running, unreachable);
//   FirstWins          the registered one stays; a later one lives on, unregistered;
//   FirstWinsOthersLeave  the registered one stays; a later one destroys its own object.
//
// Class-wide handles (and the class-wide events they come with) serve one game scene per process:
// a registration from a second live scene while the first scene's instance is alive is misuse
// and fails loudly, whatever the policy. Header only.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/check.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace pindrow {

enum class SingletonPolicy { LastWins, FirstWins, FirstWinsOthersLeave };

namespace singleton_detail {
// The readable name of T ("pindrow::GameManager").
template <class T>
std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(T).name());
}
}  // namespace singleton_detail

// Registers `self` in `instance` under `policy`. True when `self` is the registered instance
// afterwards. Call it from the component's OnCreate.
template <class T>
bool RegisterSingleton(Ref<T>& instance, T& self, SingletonPolicy policy) {
    T* current = instance.Get();
    if (current == &self) return true;
    if (current && &current->GetScene() != &self.GetScene()) {
        const std::string name = singleton_detail::TypeName<T>();
        MisuseFatal("a second live scene creates a " + name + " while the first scene's " + name +
                    "::Instance is alive; the game's class-wide instances and events serve one game scene per process: "
                    "destroy the first scene before building another");
    }
    if (!current || policy == SingletonPolicy::LastWins) {
        instance = self;
        return true;
    }
    if (policy == SingletonPolicy::FirstWinsOthersLeave) self.GetScene().Destroy(self.GetObject());
    return false;
}

}  // namespace pindrow
