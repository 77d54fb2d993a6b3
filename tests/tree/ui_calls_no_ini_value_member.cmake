# Fails when a source of ui/ names a value member of clsINI: the windows reach the settings
# file only through the functions of settings/, so that every key has one reader and one
# writer. Run as cmake -DUI_DIR=<folder> -P <this file>.
cmake_minimum_required(VERSION 3.25)
set(members GetValue WriteValue GetAllKeys DeleteKey DeleteSection)
list(JOIN members "|" alternatives)

file(GLOB sources ${UI_DIR}/*.cpp ${UI_DIR}/*.h)
if(NOT sources)
  message(FATAL_ERROR "no sources in ${UI_DIR}")
endif()
set(found "")
foreach(source IN LISTS sources)
  file(READ ${source} text)
  # Every identifier holding a member's name, kept when it is that name: the call is found
  # however the object is reached (".", "->", "::", a reference or a member pointer).
  string(REGEX MATCHALL "[A-Za-z0-9_]*(${alternatives})[A-Za-z0-9_]*" hits "${text}")
  list(FILTER hits INCLUDE REGEX "^(${alternatives})$")
  if(hits)
    list(REMOVE_DUPLICATES hits)
    list(JOIN hits ", " names)
    cmake_path(GET source FILENAME name)
    string(APPEND found "\n  ${name}: ${names}")
  endif()
endforeach()
if(found)
  message(FATAL_ERROR "ui/ calls clsINI directly; add a function to settings/ instead:${found}")
endif()
