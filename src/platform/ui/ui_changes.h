// UiChanges: change counters that let the UI system keep its lists of canvases, rectangles and
// graphics, and skip the layout pass, until something they depend on changes. What is hidden
// (disabled, or its object inactive) stays in the lists, so hiding or showing a graphic only
// asks for the shown ones to be picked out again (kShown); a canvas coming into view counts as a
// change of kCanvases, as the lists may not hold it. The counters are
// shared by every scene in the process: a change in one scene only makes another one rebuild
// needlessly, never miss a change. No dependencies.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace pindrow {

class UiChanges {
public:
    enum Kind : int {
        kCanvases = 0,  // a Canvas or CanvasScaler made, copied or destroyed, or a Canvas enabled
        kElements = 1,  // a Graphic or RectTransform made, copied or destroyed
        kLayout = 2,    // a rectangle's anchors, pivot or size changed
        kShown = 3,     // a Graphic enabled or disabled (shown or hidden)
    };

    // Records one change of `kind`.
    static void Note(Kind kind) { counters[kind].fetch_add(1, std::memory_order_relaxed); }
    // Changes of `kind` so far; compare with an earlier value to learn whether any happened.
    static uint64_t Count(Kind kind) { return counters[kind].load(std::memory_order_relaxed); }

    // A member of a UI component: constructing, copying and destroying the component counts as a
    // change of `K`, so lists holding raw pointers are rebuilt before a freed one is read. A
    // component that leaves the scene says so (Removed(), from its destroy hook): the lists drop
    // it then, so the freeing of its memory a few frames later counts no second change.
    template <Kind K>
    struct Mark {
        Mark() { Note(K); }
        Mark(const Mark&) { Note(K); }
        Mark& operator=(const Mark&) { return *this; }
        ~Mark() {
            if (!removed) Note(K);
        }
        void Removed() {
            Note(K);
            removed = true;
        }

    private:
        bool removed = false;
    };

private:
    static inline std::array<std::atomic<uint64_t>, 4> counters{};
};

}  // namespace pindrow
