# cmake -DOVERTAKE=<overtake> -DWORK=<scratch folder> -P PlayCommandTest.cmake
# Two seeded runs with fresh saves end in the same state; bad options, content and data folders
# fail with a one-line reason.
file(REMOVE_RECURSE "${WORK}")

function(play out_var rc_var err_var)
  execute_process(COMMAND "${OVERTAKE}" play ${ARGN}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${rc_var} "${rc}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

set(result "(Game over|Time limit)\\.  distance [0-9.]+ km  score [0-9]+  earnings [0-9]+  money [0-9]+  saved")
foreach(run 1 2)
  play(out rc err --headless --seconds 30 --seed 1 --fast --data-dir "${WORK}/save${run}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} failed (${rc}):\n${out}\n${err}")
  endif()
  if(NOT err STREQUAL "")
    message(FATAL_ERROR "run ${run} wrote to stderr (the framework's thread probe?):\n${err}")
  endif()
  string(STRIP "${out}" out)
  # Piped: a progress line every 10 game seconds, at a game over why, then the hash, then the
  # result.
  if(NOT out MATCHES "^Overtake: Highway, Day, seed 1\n(  *[123]0\\.0 s  distance [^\n]*\n)*(The car [^\n]*\\.\n)?hash [0-9a-f]+\n${result}$")
    message(FATAL_ERROR "run ${run} printed other lines:\n${out}")
  endif()
  string(REGEX MATCH "hash [0-9a-f]+" hash "${out}")
  set(hash${run} "${hash}")
endforeach()
if(NOT hash1 STREQUAL hash2)
  message(FATAL_ERROR "the same seed gave ${hash1} and ${hash2}")
endif()

foreach(bad "--map;Nowhere" "--variant;Dusk" "--seconds;0" "--seconds;nan" "--seed;-3" "--bogus")
  play(out rc err ${bad} --headless --fast --data-dir "${WORK}/bad")
  string(STRIP "${err}" err)
  string(REGEX MATCHALL "\n" lines "${err}")
  if(rc EQUAL 0 OR err STREQUAL "")
    message(FATAL_ERROR "play ${bad} succeeded or said nothing (${rc}):\n${out}")
  endif()
endforeach()

# Data folders that cannot hold the save: nothing plays, one line says why. Each case: a label,
# the folder, and the end of the line after "cannot be used: ".
file(MAKE_DIRECTORY "${WORK}/unreadable")
file(CREATE_LINK /proc/self/mem "${WORK}/unreadable/save.json" SYMBOLIC)
set(cases "unreadable save|${WORK}/unreadable|cannot read \"${WORK}/unreadable/save.json\": Input/output error")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT uid STREQUAL "0")
  # Root writes anywhere.
  file(MAKE_DIRECTORY "${WORK}/readonly")
  file(CHMOD "${WORK}/readonly" PERMISSIONS OWNER_READ OWNER_EXECUTE)
  list(APPEND cases "unwritable|${WORK}/readonly|cannot write in it (.*)")
endif()
find_program(FLOCK flock)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 label)
  list(GET case 1 folder)
  list(GET case 2 why)
  play(out rc err --headless --fast --seconds 1 --data-dir "${folder}")
  if(rc EQUAL 0 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^overtake: the data folder \"[^\"]*\" cannot be used: ${why}\n$")
    message(FATAL_ERROR "${label}: status ${rc}, output:\n${out}${err}")
  endif()
endforeach()
if(EXISTS "${WORK}/readonly")
  file(CHMOD "${WORK}/readonly" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()

# A second game on a folder in use: flock(1) holds the folder's lock while the game starts.
if(FLOCK)
  execute_process(COMMAND "${FLOCK}" "${WORK}/save1" "${OVERTAKE}" play --headless --fast
      --seconds 1 --data-dir "${WORK}/save1"
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(rc EQUAL 0 OR NOT out STREQUAL ""
     OR NOT err MATCHES "^overtake: the data folder \"[^\"]*/save1\" cannot be used: another game of Overtake is using it\n$")
    message(FATAL_ERROR "a folder in use: status ${rc}, output:\n${out}${err}")
  endif()
  # Released: the next game plays.
  play(out rc err --headless --fast --seconds 1 --data-dir "${WORK}/save1")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "after the lock: status ${rc}:\n${out}${err}")
  endif()
else()
  message(STATUS "no flock(1): the folder-in-use case is covered by the store tests only")
endif()
message(STATUS "same seed, same end: ${hash1}")
