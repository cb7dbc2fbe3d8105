// The one message for every dead dereference, so that it always says what to do.
#include "platform/core/ref.h"

#include <string>

namespace pindrow {

void RefBase::DeadDereference(std::string_view typeName) {
    MisuseFatal("dereferenced a Ref<" + std::string(typeName) +
                "> whose target is empty or destroyed; test it first (if (ref) ...) or use ref.Get()");
}

}  // namespace pindrow
