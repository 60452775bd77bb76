# Run by CTest once the tests are done (CTestCustom.cmake in the build
# folder): the tests that skipped in that run, with the reason each gave on
# its line "SKIP: reason", so that the end of a run says what it left out
# and not only its configure step. Says nothing when nothing skipped.
#   cmake -DTEMPORAIRE=BUILD/Testing/Temporary -P tests/sautes.cmake
# CTest writes the run's log under a temporary name until it is done.
set(JOURNAL "${TEMPORAIRE}/LastTest.log.tmp")
if(NOT EXISTS "${JOURNAL}")
  set(JOURNAL "${TEMPORAIRE}/LastTest.log")
endif()
if(NOT EXISTS "${JOURNAL}")
  return()
endif()
file(STRINGS "${JOURNAL}" lignes REGEX "^[0-9]+/[0-9]+ Test: |^SKIP: ")
set(raisons)
foreach(ligne IN LISTS lignes)
  if(ligne MATCHES "^[0-9]+/[0-9]+ Test: (.*)$")
    set(test "${CMAKE_MATCH_1}")
  elseif(ligne MATCHES "^SKIP: (.*)$")
    # One line for the tests that skipped for the same reason.
    string(MD5 cle "${CMAKE_MATCH_1}")
    if(NOT DEFINED "raison_${cle}")
      set("raison_${cle}" "${CMAKE_MATCH_1}")
      list(APPEND raisons ${cle})
    endif()
    list(APPEND "tests_${cle}" "${test}")
  endif()
endforeach()
if(NOT raisons)
  return()
endif()
set(texte "Skipped (the README's Checks names the switch that makes each a failure):")
foreach(cle IN LISTS raisons)
  list(SORT "tests_${cle}")
  list(JOIN "tests_${cle}" ", " noms)
  string(APPEND texte "\n  ${noms}: ${raison_${cle}}")
endforeach()
message(NOTICE "${texte}")
