# What an install puts beside the binary, and the Debian package made of it: the game in games'
# own folder, the menu entry, the software centre's description, the icon, the manual page, the
# copyright and the changelog. `cmake --install --strip` and the package both leave the debug
# symbols behind.
include(GNUInstallDirs)
set(app_id io.github.voxtrench.voxtrench)
install(TARGETS voxtrench RUNTIME DESTINATION games)
install(FILES ${PROJECT_SOURCE_DIR}/data/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/voxtrench.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The changelog's newest entry names the version the package is made with.
file(STRINGS ${PROJECT_SOURCE_DIR}/data/debian/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^voxtrench \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "data/debian/changelog begins \"${changelog_head}\", not with version ${PROJECT_VERSION}")
endif()

# Debian keeps manual pages and changelogs compressed, without the name and time gzip would store.
set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed)
set(compressed_files)
foreach(pair "docs/voxtrench.6|voxtrench.6" "data/debian/changelog|changelog")
  string(REPLACE "|" ";" pair ${pair})
  list(GET pair 0 source)
  list(GET pair 1 name)
  add_custom_command(
    OUTPUT ${compressed}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/${source} ${compressed}/${name}
    COMMAND gzip -9nf ${compressed}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND compressed_files ${compressed}/${name}.gz)
endforeach()
add_custom_target(voxtrench_package_files ALL DEPENDS ${compressed_files})
install(FILES ${compressed}/voxtrench.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${compressed}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtrench)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minesweeper on a cube")
# Debian shows the description as it stands, so its lines are broken here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Every cell of a cube from 2x2x2 to 5x5x5 may hide a mine; a dug cell counts the"
       "mines among the six cells that share a face with it. Move a cursor through the"
       "cube, dig, plant flags and turn the cube a quarter turn to reach its hidden"
       "faces."
       ""
       "Four levels, statistics per level that survive restarts, an online ranking,"
       "sharing, music and sound. The rules show in English or Japanese.")
set(CPACK_PACKAGE_CONTACT "Voxtrench maintainers <maintainers@users.noreply.c-seed-3b825ad0.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps, but for libcurl, which is loaded only for an online
# ranking and so is named here; the fonts are found at run time through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-dejavu-core, fonts-ipafont-gothic")
# xdg-user-dir names the pictures folder a shared screenshot is copied to; Noto's fonts draw the
# scripts and the colour emoji players type in their names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-user-dirs, fonts-noto-core, fonts-noto-color-emoji")
include(CPack)
