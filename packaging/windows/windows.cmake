# The Windows program and its two packages, built with the windows preset:
#   cmake --build build-windows --target pimu_windows_packages
# gives Pimu-Setup-VERSION.exe (NSIS: Start-menu entry, optional desktop entry, uninstaller) and
# Pimu-VERSION-portable.zip (unpack anywhere, the game is kept beside pimu.exe).
# Pimu's icon comes from a native build's icon tool (PIMU_ICON_DIR), which a cross build cannot
# run.
set(PIMU_WINDOWS_ICON ${PIMU_ICON_DIR}/pimu.ico)
if(NOT EXISTS ${PIMU_WINDOWS_ICON})
  message(FATAL_ERROR "Windows icon ${PIMU_WINDOWS_ICON} not found: build the dev preset first "
                      "(cmake --preset dev && cmake --build build), it draws the icons.")
endif()
set(PIMU_WINDOWS_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/pimu.manifest)
configure_file(${CMAKE_CURRENT_LIST_DIR}/pimu.rc.in ${CMAKE_BINARY_DIR}/pimu.rc @ONLY)
target_sources(pimu PRIVATE ${CMAKE_BINARY_DIR}/pimu.rc)
# A window program: no console window opens behind the game (a console it was started from is
# attached again for its messages).
set_target_properties(pimu PROPERTIES WIN32_EXECUTABLE ON)

set(PIMU_WINDOWS_STAGE ${CMAKE_BINARY_DIR}/windows-stage)
set(PIMU_WINDOWS_INSTALLER ${CMAKE_BINARY_DIR}/Pimu-Setup-${PROJECT_VERSION}.exe)
set(PIMU_WINDOWS_ZIP ${CMAKE_BINARY_DIR}/Pimu-${PROJECT_VERSION}-portable.zip)
find_program(PIMU_MAKENSIS makensis)
find_program(PIMU_STRIP ${PIMU_MINGW_TRIPLE}-strip)

# The staged program: pimu.exe stripped, the game's files, the licence texts.
add_custom_command(OUTPUT ${PIMU_WINDOWS_STAGE}/pimu.exe
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PIMU_WINDOWS_STAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIMU_WINDOWS_STAGE}/game
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data ${PIMU_WINDOWS_STAGE}/game
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PIMU_WINDOWS_STAGE}/game/README.md
          ${PIMU_WINDOWS_STAGE}/game/MANIFEST.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${PIMU_PACKAGING_DIR}/copyright
          ${PIMU_WINDOWS_STAGE}/Lizenz.txt
  COMMAND ${PIMU_STRIP} -o ${PIMU_WINDOWS_STAGE}/pimu.exe $<TARGET_FILE:pimu>
  DEPENDS pimu ${PIMU_PACKAGING_DIR}/copyright
  COMMENT "Staging the Windows program" VERBATIM)

add_custom_command(OUTPUT ${PIMU_WINDOWS_INSTALLER}
  COMMAND ${PIMU_MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION}
          -DSTAGE=${PIMU_WINDOWS_STAGE} -DICON=${PIMU_WINDOWS_ICON}
          -DOUTFILE=${PIMU_WINDOWS_INSTALLER} ${CMAKE_CURRENT_LIST_DIR}/pimu.nsi
  DEPENDS ${PIMU_WINDOWS_STAGE}/pimu.exe ${CMAKE_CURRENT_LIST_DIR}/pimu.nsi ${PIMU_WINDOWS_ICON}
  COMMENT "Building the Windows installer" VERBATIM)

# The portable copy: pimu.exe with the game beside it, in one folder Pimu/.
set(PIMU_WINDOWS_PORTABLE ${CMAKE_BINARY_DIR}/windows-portable)
add_custom_command(OUTPUT ${PIMU_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${PIMU_WINDOWS_PORTABLE} ${PIMU_WINDOWS_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PIMU_WINDOWS_PORTABLE}/Pimu
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${PIMU_WINDOWS_STAGE}/game
          ${PIMU_WINDOWS_PORTABLE}/Pimu
  COMMAND ${CMAKE_COMMAND} -E copy ${PIMU_WINDOWS_STAGE}/pimu.exe ${PIMU_WINDOWS_STAGE}/Lizenz.txt
          ${PIMU_WINDOWS_PORTABLE}/Pimu
  COMMAND ${CMAKE_COMMAND} -E chdir ${PIMU_WINDOWS_PORTABLE}
          ${CMAKE_COMMAND} -E tar cf ${PIMU_WINDOWS_ZIP} --format=zip --mtime=${PIMU_RELEASE_DATE}
          Pimu
  DEPENDS ${PIMU_WINDOWS_STAGE}/pimu.exe
  COMMENT "Packing the portable Windows copy" VERBATIM)

add_custom_target(pimu_windows_packages DEPENDS ${PIMU_WINDOWS_INSTALLER} ${PIMU_WINDOWS_ZIP})
