# The browser build's part of the web/ entry: adds the same src/ leaf folders as the native
# build (with binary folders of their own, since they lie outside web/), then links the game as
# pindrow.js + pindrow.wasm with the assets packed beside them, and places the page in
# PINDROW_WEB_OUT. No threads, no ASYNCIFY: the page's animation callback runs each frame.

# clang finds helpers that only development builds call unneeded in release builds; and clang 14
# warns that the coroutine names it finds (std's, declared as the library's experimental ones,
# see platform/core/compat/coroutine.h) will need a newer library.
target_compile_options(pindrow_options INTERFACE -Wno-unneeded-internal-declaration -Wno-deprecated-experimental-coroutine)

file(GLOB_RECURSE pindrow_web_lists CONFIGURE_DEPENDS ${PINDROW_ROOT}/src/*/CMakeLists.txt)
list(SORT pindrow_web_lists)
foreach(l IN LISTS pindrow_web_lists)
  get_filename_component(dir ${l} DIRECTORY)
  file(RELATIVE_PATH rel ${PINDROW_ROOT} ${dir})
  add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${rel})
endforeach()

# The save-file tool is a desktop program.
if(TARGET pindrow-save)
  set_target_properties(pindrow-save PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()

set_target_properties(pindrow PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PINDROW_WEB_OUT} SUFFIX ".js")
target_link_options(pindrow PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  --js-library ${PINDROW_ROOT}/web/pindrow_library.js -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[pindrow_sdl_runtime]
  "-sEXPORTED_RUNTIME_METHODS=[callMain]"
  -lidbfs.js
  --pre-js ${PINDROW_ROOT}/web/pindrow_pre.js
  --preload-file ${PINDROW_ROOT}/assets@/assets)
file(GLOB_RECURSE pindrow_web_assets CONFIGURE_DEPENDS ${PINDROW_ROOT}/assets/*)
set_property(TARGET pindrow APPEND PROPERTY LINK_DEPENDS ${PINDROW_ROOT}/web/pindrow_pre.js ${PINDROW_ROOT}/web/pindrow_library.js ${pindrow_web_assets})

# The page and its script beside the program: `pindrow_page` is the target that builds it all.
set(pindrow_web_page_files)
foreach(name index.html pindrow_page.js)
  add_custom_command(OUTPUT ${PINDROW_WEB_OUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${PINDROW_ROOT}/web/${name} ${PINDROW_WEB_OUT}/${name}
    DEPENDS ${PINDROW_ROOT}/web/${name} VERBATIM)
  list(APPEND pindrow_web_page_files ${PINDROW_WEB_OUT}/${name})
endforeach()
add_custom_target(pindrow_page ALL DEPENDS pindrow ${pindrow_web_page_files})
