# Links the engine again with a wasm-opt first on PATH that fails whenever
# it runs: the link must not call it, and must give the built module's
# bytes, so that they owe nothing to whether binaryen is installed.
#   cmake -DDOSSIER=SCRATCH -DMODULE=WASM -P moteur_sans_wasm_opt.cmake -- LINK...
set(lien)
set(apres OFF)
math(EXPR dernier "${CMAKE_ARGC} - 1")
foreach(i RANGE ${dernier})
  if(apres)
    list(APPEND lien "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(apres ON)
  endif()
endforeach()

file(REMOVE_RECURSE ${DOSSIER})
file(MAKE_DIRECTORY ${DOSSIER}/bin)
file(WRITE ${DOSSIER}/bin/wasm-opt "#!/bin/sh\necho 'wasm-opt was run on the engine' >&2\nexit 1\n")
file(CHMOD ${DOSSIER}/bin/wasm-opt PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{PATH} "${DOSSIER}/bin:$ENV{PATH}")
execute_process(COMMAND ${lien} -o ${DOSSIER}/moteur.wasm RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
  message(FATAL_ERROR "the engine's link failed with a wasm-opt on PATH")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MODULE} ${DOSSIER}/moteur.wasm
                RESULT_VARIABLE difference)
if(NOT difference EQUAL 0)
  message(FATAL_ERROR "the engine linked with a wasm-opt on PATH differs from ${MODULE}")
endif()
