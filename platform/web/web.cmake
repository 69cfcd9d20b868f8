# The page: the program for the browser (pimu.js, pimu.wasm), the game folder's files packed into
# pimu.data, and the files of web/, all in one folder that any web server can serve.
set(PIMU_PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(pimu PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PIMU_PAGE_DIR})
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
file(GLOB PIMU_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js)
add_custom_command(TARGET pimu POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PIMU_PAGE_FILES} ${PIMU_PAGE_DIR}
  COMMENT "Laying out the page")
