# Stops the build when one of FILES (a ;-list) includes a header under the folder FORBIDDEN.
# Run as: cmake -DFILES=... -DFORBIDDEN=hosts/ -P forbid_includes.cmake
set(offenders)
foreach(file ${FILES})
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]${FORBIDDEN}")
  foreach(line ${lines})
    list(APPEND offenders "${file}: ${line}")
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " shown)
  message(FATAL_ERROR "The game includes a host's header (the game sees only the PC):\n  ${shown}")
endif()
