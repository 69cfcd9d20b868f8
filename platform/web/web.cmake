# The page: the program for the browser (pimu.js, pimu.wasm), the game folder's files packed into
# pimu.data, the files of web/ and Pimu's face as the icons, all in one folder that any web server
# can serve (lay_out_page.cmake names them by their content and lists them for the worker).
set(PIMU_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set(PIMU_PAGE_BUILT ${CMAKE_BINARY_DIR}/page-built)
set_target_properties(pimu PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PIMU_PAGE_BUILT})
target_link_options(pimu PRIVATE
  -fexceptions
  # The game's waiting loops pause the program so that the page goes on meanwhile.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # The files that outlast a visit live in the browser's IndexedDB.
  -lidbfs.js
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/game"
  # Notes for the developers, not read by the game.
  "SHELL:--exclude-file *README.md" "SHELL:--exclude-file *MANIFEST.txt")
set_property(TARGET pimu APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/data)

# The icons are drawn by the game's own routines, so the tool runs on this computer: a small build
# of it for the host beside this one (only the icon tool and what it needs).
include(ExternalProject)
set(PIMU_HOST_DIR ${CMAKE_BINARY_DIR}/host-tools)
set(PIMU_PAGE_ICONS "")
foreach(icon 48 192 512 maskable-512)
  list(APPEND PIMU_PAGE_ICONS ${PIMU_HOST_DIR}/icons/pimu-${icon}.png)
endforeach()
# Make shares its job slots with the inner build; other generators build it on their own.
if(CMAKE_GENERATOR MATCHES "Make")
  set(PIMU_HOST_BUILD $(MAKE) pimu_icons)
else()
  set(PIMU_HOST_BUILD ${CMAKE_COMMAND} --build ${PIMU_HOST_DIR} --target pimu_icons)
endif()
ExternalProject_Add(pimu_host_icons
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${PIMU_HOST_DIR}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DPIMU_SDL=OFF -DPIMU_TESTS=OFF -DPIMU_BENCH=OFF
             -DPIMU_TOOLS=OFF
  BUILD_COMMAND ${PIMU_HOST_BUILD}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${PIMU_PAGE_ICONS})

file(GLOB PIMU_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set(PIMU_LAY_OUT ${CMAKE_CURRENT_LIST_DIR}/lay_out_page.cmake)
add_custom_command(OUTPUT ${PIMU_PAGE_DIR}/pimu-worker.js ${PIMU_PAGE_DIR}/index.html
  COMMAND ${CMAKE_COMMAND} -DBUILT=${PIMU_PAGE_BUILT} -DSOURCES=${CMAKE_SOURCE_DIR}/web
          -DICONS=${PIMU_HOST_DIR}/icons -DPAGE=${PIMU_PAGE_DIR} -P ${PIMU_LAY_OUT}
  DEPENDS pimu ${PIMU_PAGE_FILES} ${PIMU_PAGE_ICONS} ${PIMU_LAY_OUT}
  COMMENT "Laying out the page" VERBATIM)
add_custom_target(pimu_page ALL DEPENDS ${PIMU_PAGE_DIR}/pimu-worker.js)
add_dependencies(pimu_page pimu_host_icons)
