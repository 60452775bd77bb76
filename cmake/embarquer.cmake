# Writes files into a C++ header as raw string literals, so that a program
# carries them whole; run by the build whenever one of them changes. The
# files named in COMPACTER lose the indentation of their lines, their
# blank lines, their comment lines ("//" alone on a line), their "/* ... */"
# comments and the comments after a statement's "; ", which a reader of the
# source needs and a page does not; they must hold no multi-line string,
# nor "/*" or "; // " in a string.
# The files named in NON_VIDES must hold something: an empty one stops the
# build, where it would leave its part of the program silently out.
# A name may stand for several files, "name=a|b|...", joined in that order;
# those named in ENVELOPPER are wrapped in one function, so that their
# top-level names are shared among them and with nothing else.
#   cmake -DSORTIE=header -DESPACE=namespace -DFICHIERS="name=file|...;..." [-DCOMPACTER="name;..."] [-DNON_VIDES="name;..."] [-DENVELOPPER="name;..."] -P embarquer.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
set(fin ")FICHIER\"")
set(texte "// Written by the build from ${FICHIERS}; edit those files instead.\n")
string(APPEND texte "#pragma once\n\n#include <string_view>\n\nnamespace ${ESPACE} {\n\n")
foreach(entree IN LISTS FICHIERS)
  string(FIND "${entree}" "=" egal)
  string(SUBSTRING "${entree}" 0 ${egal} nom)
  math(EXPR apres "${egal} + 1")
  string(SUBSTRING "${entree}" ${apres} -1 fichiers)
  string(REPLACE "|" ";" fichiers "${fichiers}")
  set(contenu "")
  foreach(fichier IN LISTS fichiers)
    file(READ "${fichier}" partie)
    string(APPEND contenu "${partie}")
  endforeach()
  if(nom IN_LIST NON_VIDES AND contenu STREQUAL "")
    message(FATAL_ERROR "${fichier} is empty, but ${nom} was to be built: its build failed")
  endif()
  if(nom IN_LIST COMPACTER)
    string(REGEX REPLACE "\n[ \t]+" "\n" contenu "${contenu}")
    string(REGEX REPLACE "\n//[^\n]*" "" contenu "${contenu}")
    string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" contenu "${contenu}")
    string(REGEX REPLACE "; // [^\n]*" ";" contenu "${contenu}")
    string(REGEX REPLACE "\n\n+" "\n" contenu "${contenu}")
  endif()
  if(nom IN_LIST ENVELOPPER)
    set(contenu "(function () {\n${contenu}})();\n")
  endif()
  string(FIND "${contenu}" "${fin}" dedans)
  if(NOT dedans EQUAL -1)
    message(FATAL_ERROR "${fichiers} hold ${fin}, which would end its literal")
  endif()
  string(APPEND texte "inline constexpr std::string_view ${nom} = R\"FICHIER(${contenu}${fin};\n\n")
endforeach()
string(APPEND texte "}  // namespace ${ESPACE}\n")
file(WRITE "${SORTIE}.tmp" "${texte}")
file(RENAME "${SORTIE}.tmp" "${SORTIE}")
