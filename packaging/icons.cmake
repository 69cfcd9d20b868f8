# Pimu's face as the program's icons, drawn at build time by the title page's own routines
# (tools/icon): the menu's PNG sizes, the window's icon compiled into the desktop backend and the
# Windows icon. A cross build cannot run the tool: it takes the icons of a native build
# (PIMU_ICON_DIR, see packaging/windows/windows.cmake).
if(NOT CMAKE_CROSSCOMPILING)
  set(PIMU_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
  set(PIMU_ICON_SIZES 48 64 128 192 256 512)
  add_library(pimu_icon STATIC ${CMAKE_SOURCE_DIR}/tools/icon/face_icon.cpp
    ${CMAKE_SOURCE_DIR}/tools/icon/windows_icon.cpp)
  target_compile_options(pimu_icon PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(pimu_icon PUBLIC pimu_game pimu_hosts)
  add_executable(pimu_make_icon ${CMAKE_SOURCE_DIR}/tools/icon/make_icon_main.cpp)
  target_compile_options(pimu_make_icon PRIVATE ${PIMU_WARNINGS})
  target_link_libraries(pimu_make_icon PRIVATE pimu_icon)

  set(PIMU_ICON_FILES ${PIMU_ICON_DIR}/window_icon.inc ${PIMU_ICON_DIR}/pimu.ico
    ${PIMU_ICON_DIR}/pimu-maskable-512.png)
  foreach(size ${PIMU_ICON_SIZES})
    list(APPEND PIMU_ICON_FILES ${PIMU_ICON_DIR}/pimu-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${PIMU_ICON_FILES}
    COMMAND pimu_make_icon ${PIMU_ICON_DIR}
    DEPENDS pimu_make_icon
    COMMENT "Drawing Pimu's face as the icons" VERBATIM)
  add_custom_target(pimu_icons ALL DEPENDS ${PIMU_ICON_FILES})
endif()
