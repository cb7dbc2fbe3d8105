# An installed game runs from its prefix and reads the assets installed with it, not the source
# tree's (cmake -DBUILD=<build tree> -DPREFIX=<scratch prefix> -P this file).
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
foreach(f bin/pindrow bin/pindrow-save share/pindrow/assets/catalogue.json share/pindrow/assets/tuning.json)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "the installation lacks ${f}")
  endif()
endforeach()

set(run ${CMAKE_COMMAND} -E env SDL_AUDIODRIVER=dummy ${PREFIX}/bin/pindrow --headless --frames 5 --data-dir ${PREFIX}/data)
execute_process(COMMAND ${run} WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game did not run (exit ${result}):\n${out}")
endif()

# A broken installed tuning file must stop the installed game: it read the prefix's assets (the
# source tree's tuning file is intact, so a content fault naming it can only come from the prefix).
file(WRITE ${PREFIX}/share/pindrow/assets/tuning.json "{")
execute_process(COMMAND ${run} WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 2 OR NOT out MATCHES "tuning.json: ")
  message(FATAL_ERROR "the installed game did not read the installed assets (exit ${result}):\n${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
