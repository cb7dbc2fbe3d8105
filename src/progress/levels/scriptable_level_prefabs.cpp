// Keeping a catalogue entry's two looks consistent after an edit.
#include "progress/levels/scriptable_level_prefabs.h"

namespace pindrow {

void ScriptableLevelPrefabs::OnValuesEdited() {
    CharacterStats::CheckStats(startStats);
    if (targetStats) CharacterStats::CheckStats(*targetStats);
}

}  // namespace pindrow
