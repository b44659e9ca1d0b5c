# cmake -D FOLDER=dir -D NAME=folder -D ALLOWED=a,b [-D STAMP=file] -P CheckFolderIncludes.cmake
# Fails when a source of FOLDER includes a header of a project folder that is
# neither its own nor one of ALLOWED (the folders of the targets it links).
# Headers of the platform and of libraries (<...>) are not looked at.
cmake_minimum_required(VERSION 3.20)
file(GLOB_RECURSE sources "${FOLDER}/*.h" "${FOLDER}/*.cpp")
string(REPLACE "," ";" ALLOWED "${ALLOWED}")
set(offences "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" folder "${line}")
    if(NOT folder STREQUAL NAME AND NOT folder IN_LIST ALLOWED)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
      string(APPEND offences "\n  ${source} includes ${header}, but ${NAME} does not use ${folder}")
    endif()
  endforeach()
endforeach()
if(offences)
  message(FATAL_ERROR "A folder includes what its target does not link:${offences}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
