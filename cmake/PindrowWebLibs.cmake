# The libraries of the web build, compiled from the Debian source packages that
# scripts/fetch-web-sources unpacks (PINDROW_WEB_SOURCES), and the header-only libraries taken from
# the host's Debian packages. Each is offered under the target name the native build finds, so the
# src/ folders link the same names on both builds: SDL2::SDL2, PkgConfig::BULLET,
# PkgConfig::EPOXY (empty: WebGL2 needs no loader), PkgConfig::STB, glm::glm,
# nlohmann_json::nlohmann_json, CLI11::CLI11.

set(PINDROW_WEB_SOURCES "${PINDROW_ROOT}/build/web-deps/src" CACHE PATH "Unpacked Bullet and SDL2 sources")
set(sdl ${PINDROW_WEB_SOURCES}/SDL2)
set(bullet ${PINDROW_WEB_SOURCES}/bullet3)
foreach(dir ${sdl} ${bullet})
  if(NOT EXISTS ${dir})
    message(FATAL_ERROR "${dir} is missing: run scripts/fetch-web-sources first")
  endif()
endforeach()

# Host header folders are linked one by one into a private folder: /usr/include itself never
# goes on the path, since its C library headers are the host's, not the browser build's.
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(name glm nlohmann CLI stb)
  if(NOT EXISTS ${host_include}/${name})
    file(CREATE_LINK /usr/include/${name} ${host_include}/${name} SYMBOLIC)
  endif()
endforeach()
# SDL's headers under the SDL2/ prefix the game includes them by.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sdl-include)
if(NOT EXISTS ${CMAKE_BINARY_DIR}/sdl-include/SDL2)
  file(CREATE_LINK ${sdl}/include ${CMAKE_BINARY_DIR}/sdl-include/SDL2 SYMBOLIC)
endif()

function(pindrow_web_interface name)
  cmake_parse_arguments(ARG "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(ARG_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDE}")
  endif()
  if(ARG_LINK)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${ARG_LINK}")
  endif()
endfunction()

# Third-party code builds with its own warnings silenced: -Werror is for our code.
set(third_party_flags -w)

# Bullet: its three single-file builds of LinearMath, BulletCollision and BulletDynamics, with
# the single-precision scalar of Debian's native package.
add_library(pindrow_web_bullet STATIC
  ${bullet}/src/btLinearMathAll.cpp ${bullet}/src/btBulletCollisionAll.cpp ${bullet}/src/btBulletDynamicsAll.cpp)
target_include_directories(pindrow_web_bullet SYSTEM PUBLIC ${bullet}/src)
target_compile_options(pindrow_web_bullet PRIVATE ${third_party_flags})

# SDL2 with its emscripten configuration header (include/SDL_config.h picks it): the drivers
# the browser has (video, audio, joystick, filesystem, power, locale, URL), generic threads that
# never start one, and the dummy drivers SDL falls back to.
set(sdl_sources
  SDL.c SDL_assert.c SDL_dataqueue.c SDL_error.c SDL_guid.c SDL_hints.c SDL_list.c SDL_log.c SDL_utils.c
  atomic/SDL_atomic.c atomic/SDL_spinlock.c
  audio/SDL_audio.c audio/SDL_audiocvt.c audio/SDL_audiodev.c audio/SDL_audiotypecvt.c audio/SDL_mixer.c
  audio/SDL_wave.c audio/emscripten/SDL_emscriptenaudio.c audio/disk/SDL_diskaudio.c audio/dummy/SDL_dummyaudio.c
  cpuinfo/SDL_cpuinfo.c dynapi/SDL_dynapi.c
  events/SDL_clipboardevents.c events/SDL_displayevents.c events/SDL_dropevents.c events/SDL_events.c
  events/SDL_gesture.c events/SDL_keyboard.c events/SDL_keysym_to_scancode.c events/SDL_mouse.c events/SDL_quit.c
  events/SDL_scancode_tables.c events/SDL_touch.c events/SDL_windowevents.c
  file/SDL_rwops.c filesystem/emscripten/SDL_sysfilesystem.c
  haptic/SDL_haptic.c haptic/dummy/SDL_syshaptic.c
  joystick/SDL_gamecontroller.c joystick/SDL_joystick.c joystick/controller_type.c
  joystick/emscripten/SDL_sysjoystick.c
  loadso/dlopen/SDL_sysloadso.c locale/SDL_locale.c locale/emscripten/SDL_syslocale.c
  main/dummy/SDL_dummy_main.c misc/SDL_url.c misc/emscripten/SDL_sysurl.c
  power/SDL_power.c power/emscripten/SDL_syspower.c
  render/SDL_d3dmath.c render/SDL_render.c render/SDL_yuv_sw.c
  render/opengles2/SDL_render_gles2.c render/opengles2/SDL_shaders_gles2.c
  render/software/SDL_blendfillrect.c render/software/SDL_blendline.c render/software/SDL_blendpoint.c
  render/software/SDL_drawline.c render/software/SDL_drawpoint.c render/software/SDL_render_sw.c
  render/software/SDL_rotate.c render/software/SDL_triangle.c
  sensor/SDL_sensor.c sensor/dummy/SDL_dummysensor.c
  stdlib/SDL_crc16.c stdlib/SDL_crc32.c stdlib/SDL_getenv.c stdlib/SDL_iconv.c stdlib/SDL_malloc.c
  stdlib/SDL_qsort.c stdlib/SDL_stdlib.c stdlib/SDL_string.c stdlib/SDL_strtokr.c
  thread/SDL_thread.c thread/generic/SDL_syscond.c thread/generic/SDL_sysmutex.c thread/generic/SDL_syssem.c
  thread/generic/SDL_systhread.c thread/generic/SDL_systls.c
  timer/SDL_timer.c timer/unix/SDL_systimer.c
  video/SDL_RLEaccel.c video/SDL_blit.c video/SDL_blit_0.c video/SDL_blit_1.c video/SDL_blit_A.c
  video/SDL_blit_N.c video/SDL_blit_auto.c video/SDL_blit_copy.c video/SDL_blit_slow.c video/SDL_bmp.c
  video/SDL_clipboard.c video/SDL_egl.c video/SDL_fillrect.c video/SDL_pixels.c video/SDL_rect.c
  video/SDL_shape.c video/SDL_stretch.c video/SDL_surface.c video/SDL_video.c video/SDL_vulkan_utils.c
  video/SDL_yuv.c video/yuv2rgb/yuv_rgb.c
  video/dummy/SDL_nullevents.c video/dummy/SDL_nullframebuffer.c video/dummy/SDL_nullvideo.c
  video/emscripten/SDL_emscriptenevents.c video/emscripten/SDL_emscriptenframebuffer.c
  video/emscripten/SDL_emscriptenmouse.c video/emscripten/SDL_emscriptenopengles.c
  video/emscripten/SDL_emscriptenvideo.c)
list(TRANSFORM sdl_sources PREPEND ${sdl}/src/)
foreach(f ${sdl_sources})
  if(NOT EXISTS ${f})
    list(REMOVE_ITEM sdl_sources ${f})
  endif()
endforeach()
add_library(pindrow_web_sdl2 STATIC ${sdl_sources})
# Plain -I, not -isystem: emscripten's own system folders hold SDL 1 headers of the same names.
target_include_directories(pindrow_web_sdl2 PUBLIC ${sdl}/include)
target_compile_options(pindrow_web_sdl2 PRIVATE ${third_party_flags})
pindrow_web_interface(SDL2::SDL2 INCLUDE ${CMAKE_BINARY_DIR}/sdl-include LINK pindrow_web_sdl2)

pindrow_web_interface(PkgConfig::BULLET LINK pindrow_web_bullet)
pindrow_web_interface(PkgConfig::EPOXY)
pindrow_web_interface(glm::glm INCLUDE ${host_include})
pindrow_web_interface(nlohmann_json::nlohmann_json INCLUDE ${host_include})
pindrow_web_interface(CLI11::CLI11 INCLUDE ${host_include})
# Debian's libstb carries the stb implementations as a shared library; the browser build
# compiles the two it uses.
add_library(pindrow_web_stb STATIC ${PINDROW_ROOT}/web/stb_implementations.c)
target_include_directories(pindrow_web_stb SYSTEM PRIVATE ${host_include})
target_compile_options(pindrow_web_stb PRIVATE ${third_party_flags})
pindrow_web_interface(PkgConfig::STB INCLUDE ${host_include} LINK pindrow_web_stb)

# The fonts: the text library embeds the two DejaVu Sans files whole, 1.4 MB that a page must
# download. Its glyph atlas bakes printable ASCII only, so the browser build embeds copies cut
# to Latin-1 (outlines, metrics and kerning of those glyphs unchanged, hinting dropped: stb_truetype
# does not read it). Without fontTools (Debian python3-fonttools) the whole files are embedded.
set(pindrow_web_font_source /usr/share/fonts/truetype/dejavu)
# Debian's python, where its fontTools package lives (not a python found earlier on PATH).
find_program(PINDROW_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
set(have_fonttools 1)
if(PINDROW_PYTHON3)
  execute_process(COMMAND ${PINDROW_PYTHON3} -c "import fontTools.subset" RESULT_VARIABLE have_fonttools OUTPUT_QUIET ERROR_QUIET)
endif()
if(have_fonttools EQUAL 0)
  set(font_dir ${CMAKE_BINARY_DIR}/fonts)
  file(MAKE_DIRECTORY ${font_dir})
  foreach(name DejaVuSans.ttf DejaVuSans-Bold.ttf)
    if(NOT EXISTS ${font_dir}/${name} OR ${pindrow_web_font_source}/${name} IS_NEWER_THAN ${font_dir}/${name})
      execute_process(
        COMMAND ${PINDROW_PYTHON3} -m fontTools.subset ${pindrow_web_font_source}/${name} --unicodes=U+0020-007E,U+00A0-00FF
                --layout-features=* --no-hinting --output-file=${font_dir}/${name}
        RESULT_VARIABLE result)
      if(NOT result EQUAL 0)
        message(FATAL_ERROR "fontTools could not cut ${name}")
      endif()
    endif()
  endforeach()
  set(PINDROW_FONT_DIR ${font_dir} CACHE PATH "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf" FORCE)
else()
  message(STATUS "fontTools not found (python3-fonttools): the whole fonts are embedded")
  set(PINDROW_FONT_DIR ${pindrow_web_font_source} CACHE PATH "Folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf" FORCE)
endif()
