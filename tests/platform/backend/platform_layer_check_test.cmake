# The boundary check refuses a tree where game code includes SDL or physics-free code includes
# Bullet, names each such file, and passes the backend's and physics' own includes
# (cmake -DCHECK=<CheckPlatformLayer.cmake> -DWORK=<scratch folder> -P this file).
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/platform/backend/window.cpp "#include <SDL2/SDL.h>\n#include <epoxy/gl.h>\n")
file(WRITE ${WORK}/src/platform/physics/world.cpp "#include <btBulletDynamicsCommon.h>\n")
file(WRITE ${WORK}/src/flow/menu.cpp "#include <vector>\n  #  include <SDL.h>\n")
file(WRITE ${WORK}/src/app/pindrow/runner.cpp "#include \"SDL_mixer.h\"\n")
file(WRITE ${WORK}/src/content/scene/scene.h "#include <BulletCollision/btBulletCollisionCommon.h>\n")
file(WRITE ${WORK}/src/platform/render/mesh.cpp "#include <GL/gl.h>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK} RESULT_VARIABLE result ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the check passed a tree whose game code includes SDL")
endif()
foreach(expected "src/flow/menu.cpp: includes <SDL.h>" "src/app/pindrow/runner.cpp: includes <SDL_mixer.h>"
                 "src/content/scene/scene.h: includes <BulletCollision/btBulletCollisionCommon.h>"
                 "src/platform/render/mesh.cpp: includes <GL/gl.h>")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check did not name \"${expected}\":\n${out}")
  endif()
endforeach()
foreach(allowed "src/platform/backend/window.cpp" "src/platform/physics/world.cpp")
  string(FIND "${out}" "${allowed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check refused ${allowed}, which may include its library:\n${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
