// A component that appends "<id>.<hook>" to a shared list for every hook the scene calls, so
// that tests can assert the exact order of callbacks.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace pindrow::testing {

using Calls = std::vector<std::string>;

class Recorder : public Behaviour<Recorder> {
public:
    Recorder(Calls* calls, std::string id) : calls(calls), id(std::move(id)) {}
    void OnCreate() override { Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnStart() override { Add("start"); }
    void OnPhysicsStep() override { Add("physics"); }
    void OnFrame() override { Add("frame"); }
    void OnLateFrame() override { Add("late"); }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }

    Calls* calls;
    std::string id;
    Ref<GameObject> target;
    Ref<Recorder> peer;
    void VisitRefs(RefVisitor& v) override {
        v(target);
        v(peer);
    }

private:
    void Add(const char* hook) { calls->push_back(id + "." + hook); }
};

// Only a creation hook: never on the per-frame lists.
class Quiet : public Behaviour<Quiet> {
public:
    void OnCreate() override { ++created; }
    int created = 0;
};

}  // namespace pindrow::testing
