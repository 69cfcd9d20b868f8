# Installing the game like a desktop game (cmake --install, cpack -G DEB): the program in bin/,
# the game folder's read-only files in share/pimu/, the menu entry, the icons, the AppStream
# entry, the man page. The installed program finds share/pimu beside its bin/ wherever it lies.
include(GNUInstallDirs)

# The reverse domain name of the menu entry and the AppStream entry.
set(PIMU_APP_ID "org.pimu.Pimu" CACHE STRING "Reverse domain name of the desktop entry")
set(PIMU_MAINTAINER "Pimu-Entwickler <pimu@example.org>" CACHE STRING "Package maintainer")
# The menu entry's command: found on the PATH, or (the package) the program's full name, since
# not every desktop session has /usr/games on its PATH.
set(PIMU_DESKTOP_EXEC "pimu" CACHE STRING "Command of the desktop entry")
set(PIMU_RELEASE_DATE "2026-12-22")
set(PIMU_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)

configure_file(${CMAKE_SOURCE_DIR}/packaging/pimu.desktop.in
               ${PIMU_PACKAGING_DIR}/${PIMU_APP_ID}.desktop @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/pimu.metainfo.xml.in
               ${PIMU_PACKAGING_DIR}/${PIMU_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/pimu.6 ${PIMU_PACKAGING_DIR}/pimu.6 @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${PIMU_PACKAGING_DIR}/changelog @ONLY)
# The copyright file in Debian's machine-readable form, the font's notice as its last licence:
# each line indented by one blank, an empty line written as " .".
file(READ ${CMAKE_SOURCE_DIR}/packaging/copyright PIMU_COPYRIGHT)
file(STRINGS ${CMAKE_SOURCE_DIR}/pc/FONT-LICENSE.txt PIMU_FONT_LINES)
set(PIMU_FONT_LICENSE "\nLicense: OFL-1.1\n")
foreach(line IN LISTS PIMU_FONT_LINES)
  string(STRIP "${line}" stripped)
  if(stripped STREQUAL "")
    string(APPEND PIMU_FONT_LICENSE " .\n")
  else()
    string(APPEND PIMU_FONT_LICENSE " ${line}\n")
  endif()
endforeach()
file(WRITE ${PIMU_PACKAGING_DIR}/copyright "${PIMU_COPYRIGHT}${PIMU_FONT_LICENSE}")

# Man page and changelog compressed the way Debian wants them (no name or time stamp inside).
find_program(PIMU_GZIP gzip REQUIRED)
foreach(doc pimu.6 changelog)
  add_custom_command(OUTPUT ${PIMU_PACKAGING_DIR}/${doc}.gz
    COMMAND ${PIMU_GZIP} -9nkf ${PIMU_PACKAGING_DIR}/${doc}
    DEPENDS ${PIMU_PACKAGING_DIR}/${doc} VERBATIM)
  list(APPEND PIMU_COMPRESSED_DOCS ${PIMU_PACKAGING_DIR}/${doc}.gz)
endforeach()
add_custom_target(pimu_docs ALL DEPENDS ${PIMU_COMPRESSED_DOCS})

install(TARGETS pimu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pimu
        PATTERN README.md EXCLUDE PATTERN MANIFEST.txt EXCLUDE)
install(FILES ${PIMU_PACKAGING_DIR}/${PIMU_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PIMU_PACKAGING_DIR}/${PIMU_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PIMU_PACKAGING_DIR}/pimu.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PIMU_PACKAGING_DIR}/changelog.gz ${PIMU_PACKAGING_DIR}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(TARGET pimu_icons)
  foreach(size ${PIMU_ICON_SIZES})
    install(FILES ${PIMU_ICON_DIR}/pimu-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME pimu.png)
  endforeach()
endif()

# The Debian package: its dependencies are read off the program by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pimu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PIMU_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four-in-a-row with Pimu the monkey, for young children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One child plays a series of games against Pimu, a cartoon monkey who greets
the child, explains the rules with demonstration moves, comments on the moves
and speaks every line aloud. Questions are answered with the two mouse
buttons. The best series go into a high-score list that each user keeps in a
folder of their own. The game is in German.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
