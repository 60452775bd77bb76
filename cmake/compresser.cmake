# `sortie` made from `entree` by the build, compressed as Debian's policy
# asks (-n: the same bytes on every build), for a target to depend on.
function(sudoku_compresser entree sortie)
  get_filename_component(dossier ${sortie} DIRECTORY)
  add_custom_command(OUTPUT ${sortie}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dossier}
    COMMAND ${SUDOKU_GZIP} -9nc ${entree} > ${sortie}
    DEPENDS ${entree} VERBATIM)
endfunction()
