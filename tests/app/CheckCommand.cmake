# cmake -DCOMMAND=<exe> -DARGS=<a|b|c> -DEXIT=<zero|nonzero> -DOUTPUT=<regex> -P CheckCommand.cmake
# Runs the command once and checks its exit status and its whole output (stdout then stderr).
# An argument written <empty> is passed as an empty argument (a CMake list drops those).
string(REPLACE "|" ";" args "${ARGS}")
set(line "exec '${COMMAND}'")
foreach(arg IN LISTS args)
  if(arg STREQUAL "<empty>")
    set(arg "")
  endif()
  string(REPLACE "'" "'\\''" arg "${arg}")
  string(APPEND line " '${arg}'")
endforeach()
execute_process(COMMAND sh -c "${line}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(output "${out}${err}")
if(EXIT STREQUAL "zero" AND NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0; output:\n${output}")
endif()
if(EXIT STREQUAL "nonzero" AND status EQUAL 0)
  message(FATAL_ERROR "exit status 0, expected a failure; output:\n${output}")
endif()
if(NOT output MATCHES "${OUTPUT}")
  message(FATAL_ERROR "output does not match \"${OUTPUT}\":\n${output}")
endif()
