# What an install puts beside the binary, and the Debian package made of it: the menu entry, the
# software centre's description, the icon and the manual page. `cmake --install --strip` and the
# package both leave the debug symbols behind.
include(GNUInstallDirs)
set(app_id io.github.voxtrench.voxtrench)
install(FILES ${PROJECT_SOURCE_DIR}/data/${app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/voxtrench.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/voxtrench.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME voxtrench)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minesweeper on a cube")
set(CPACK_PACKAGE_CONTACT "Voxtrench maintainers <maintainers@users.noreply.c-seed-3b825ad0.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps, but for libcurl, which is loaded only for an online
# ranking and so is named here; the fonts are found at run time through fontconfig.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, fonts-dejavu-core, fonts-ipafont-gothic")
include(CPack)
