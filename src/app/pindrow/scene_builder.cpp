// Where the game scene plugs in. To plug it in: include "content/<its header>.h", return
// &BuildGameScene below, and add the content library to DEPS in this folder's CMakeLists.txt.
#include "app/pindrow/scene_builder.h"

namespace pindrow {

SceneBuilder GameSceneBuilder() { return nullptr; }

}  // namespace pindrow
