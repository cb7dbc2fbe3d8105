# The platform layer's boundary, checked on the source tree (cmake -DROOT=<tree> -P this file):
# only the backend includes SDL, libepoxy or GL headers, and only physics includes
# Bullet's. Their tests and benchmarks may too (a benchmark measures its bare-library peer). Every
# other file under src/, tests/, bench/ and fuzz/ that includes one is listed and the check fails.
# Configuring runs it; so does a CTest test.
if(NOT ROOT)
  message(FATAL_ERROR "CheckPlatformLayer: pass -DROOT=<source tree>")
endif()

# <regex of an included name>|<folders, relative to ROOT, that may include it>
set(device_headers "^(SDL[A-Za-z0-9_]*\\.h|SDL2/.*|epoxy/.*|GL/.*|GLES[0-9]*/.*|EGL/.*)$")
set(device_owners src/platform/backend tests/platform/backend bench/platform/backend)
set(physics_headers "^(bt[A-Za-z0-9_]*\\.h|bullet/.*|BulletCollision/.*|BulletDynamics/.*|LinearMath/.*|BulletSoftBody/.*)$")
set(physics_owners src/platform/physics tests/platform/physics bench/platform/physics)

function(pindrow_owned_by file owners result)
  set(${result} FALSE PARENT_SCOPE)
  foreach(owner IN LISTS owners)
    if(file MATCHES "^${owner}/")
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(faults "")
foreach(top src tests bench fuzz)
  file(GLOB_RECURSE files ${ROOT}/${top}/*.h ${ROOT}/${top}/*.hpp ${ROOT}/${top}/*.cpp ${ROOT}/${top}/*.cc ${ROOT}/${top}/*.c)
  list(SORT files)
  foreach(path IN LISTS files)
    file(RELATIVE_PATH rel ${ROOT} ${path})
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" name "${line}")
      if(name MATCHES "${device_headers}")
        pindrow_owned_by(${rel} "${device_owners}" ok)
        if(NOT ok)
          list(APPEND faults "${rel}: includes <${name}>; only src/platform/backend may use SDL and GL")
        endif()
      elseif(name MATCHES "${physics_headers}")
        pindrow_owned_by(${rel} "${physics_owners}" ok)
        if(NOT ok)
          list(APPEND faults "${rel}: includes <${name}>; only src/platform/physics may use Bullet")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listing)
  message(FATAL_ERROR "The platform layer's boundary is crossed:\n  ${listing}")
endif()
